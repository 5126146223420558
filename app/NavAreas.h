#pragma once

#include <QStringList>

// The 21 NAVAREA labels "1  I" .. "21  XXI": number, two blanks, Roman numeral.
QStringList navAreaLabels();
