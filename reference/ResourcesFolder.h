#pragma once

#include <QString>

// The application folder's "Resources": the executable's folder's parent's
// child of that name.
QString resourcesFolder();
