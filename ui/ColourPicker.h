#pragma once

#include "common/Colour.h"

#include <QString>

#include <functional>
#include <optional>

// The colour picker at the given colour with a prompt; none on Cancel.
using ColourPicker = std::function<std::optional<Colour>(Colour current, const QString& prompt)>;
