#pragma once

#include "settings/PrefsFile.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

inline void PrintTo(const Colour& c, std::ostream* os) {
    *os << '(' << c.red() << ", " << c.green() << ", " << c.blue() << ')';
}

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// The four little-endian bytes of a 32-bit item.
inline QByteArray le32(std::uint32_t value) {
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

inline QByteArray colourBytes(int red, int green, int blue) {
    return le32(std::uint32_t(red)) + le32(std::uint32_t(green)) + le32(std::uint32_t(blue));
}

// Every saved property away from its default and initial value, with empty
// texts and no hidden NAVAREA, so the file has its fixed 5530-byte layout.
SettingsStore storeWithEmptyTexts();

// As storeWithEmptyTexts, with every text and the NAVAREA list filled in.
SettingsStore storeWithTexts();

// Compares every saved property of two stores.
void expectSavedPropertiesEqual(const SettingsStore& expected, const SettingsStore& actual);
