#include "PrefsTestSupport.h"

#include "settings/CentreFrequencyLimits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

SettingsStore writeAndRead(const SettingsStore& written) {
    SettingsStore loaded;
    readPrefsBytes(writePrefsBytes(written), loaded);
    return loaded;
}

TEST(PrefsLoadRules, OutOfRangeNumbersAreCorrectedOnLoad) {
    struct Case {
        const char* property;
        SettingsStore::Integer SettingsStore::*field;
        SettingsStore::Integer stored;
        SettingsStore::Integer loaded;
    };
    constexpr SettingsStore::Integer kMinCentre = kMinCentreFrequencyHz;
    constexpr SettingsStore::Integer kMaxCentre = kMaxCentreFrequencyHz;
    const Case cases[] = {
        {"decoders 0", &SettingsStore::prefsNumDecoders, 0, 1},
        {"decoders -4", &SettingsStore::prefsNumDecoders, -4, 1},
        {"decoders 1", &SettingsStore::prefsNumDecoders, 1, 1},
        {"decoders 8", &SettingsStore::prefsNumDecoders, 8, 8},
        {"decoders 9", &SettingsStore::prefsNumDecoders, 9, 8},
        {"decoders Int32 max", &SettingsStore::prefsNumDecoders, 2147483647, 8},
        {"text size 5", &SettingsStore::prefsTextSize, 5, 14},
        {"text size 0", &SettingsStore::prefsTextSize, 0, 14},
        {"text size -20", &SettingsStore::prefsTextSize, -20, 14},
        {"text size 6", &SettingsStore::prefsTextSize, 6, 6},
        {"text size 200", &SettingsStore::prefsTextSize, 200, 200},
        {"centre 100", &SettingsStore::prefsCenterFreq, 100, kMinCentre},
        {"centre just below the lowest", &SettingsStore::prefsCenterFreq, kMinCentre - 1, kMinCentre},
        {"centre the lowest", &SettingsStore::prefsCenterFreq, kMinCentre, kMinCentre},
        {"centre the highest", &SettingsStore::prefsCenterFreq, kMaxCentre, kMaxCentre},
        {"centre just above the highest", &SettingsStore::prefsCenterFreq, kMaxCentre + 1, kMaxCentre},
        {"centre -1", &SettingsStore::prefsCenterFreq, -1, kMinCentre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        SettingsStore written = storeWithEmptyTexts();
        written.*c.field = c.stored;
        EXPECT_EQ(writeAndRead(written).*c.field, c.loaded);
    }
}

// A colour pair that the reader sets back to its defaults when both colours
// are equal.
struct ColourPair {
    const char* name;
    Colour SettingsStore::*foreground;
    Colour SettingsStore::*background;
    Colour defaultForeground, defaultBackground;
};

TEST(PrefsLoadRules, EqualColourPairsFallBackToTheirDefaults) {
    const ColourPair pairs[] = {
        {"text on background", &SettingsStore::prefsTextColor, &SettingsStore::prefsBackgroundColor, {0, 0, 0},
         {255, 255, 255}},
        {"graph on graph background", &SettingsStore::prefsGraphColor, &SettingsStore::prefsGraphBackgroundColor,
         {0, 255, 0}, {0, 0, 0}},
    };
    struct Case {
        const char* name;
        Colour foreground, background;
        bool fallsBack;
    };
    for (const ColourPair& pair : pairs) {
        const Case cases[] = {
            {"equal", {10, 20, 30}, {10, 20, 30}, true},
            {"both the default background", pair.defaultBackground, pair.defaultBackground, true},
            {"red differs", {11, 20, 30}, {10, 20, 30}, false},
            {"green differs", {10, 21, 30}, {10, 20, 30}, false},
            {"blue differs", {10, 20, 31}, {10, 20, 30}, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pair.name) + ": " + c.name);
            SettingsStore written = storeWithEmptyTexts();
            written.*pair.foreground = c.foreground;
            written.*pair.background = c.background;
            const SettingsStore loaded = writeAndRead(written);
            EXPECT_EQ(loaded.*pair.foreground, c.fallsBack ? pair.defaultForeground : c.foreground);
            EXPECT_EQ(loaded.*pair.background, c.fallsBack ? pair.defaultBackground : c.background);
        }
    }
}

// Bytes the writer never produces but a damaged or hand-edited file may hold.
TEST(PrefsLoadRules, OddBooleanAndColourBytesAreTakenLeniently) {
    struct Case {
        const char* name;
        qsizetype offset;
        QByteArray bytes;
        std::function<void(const SettingsStore&)> expect;
    };
    const Case cases[] = {
        {"Boolean byte 2 is True", 4000, QByteArray(1, '\x02'),
         [](const SettingsStore& s) { EXPECT_TRUE(s.prefsInvertScrollWheelPolarity); }},
        {"Boolean byte 0xFF is True", 4006, QByteArray(1, '\xFF'),
         [](const SettingsStore& s) { EXPECT_TRUE(s.prefsAutoScrollMessagesWindows); }},
        {"red 300 keeps its low 8 bits", 4012, le32(300),
         [](const SettingsStore& s) { EXPECT_EQ(s.prefsTextColor, Colour(44, 0x22, 0x33)); }},
        {"green -1 keeps its low 8 bits", 5436, le32(0xFFFFFFFF),
         [](const SettingsStore& s) { EXPECT_EQ(s.prefsDateColor, Colour(0x0A, 255, 0x0C)); }},
        {"blue 256 keeps its low 8 bits", 5477, le32(256),
         [](const SettingsStore& s) { EXPECT_EQ(s.prefsStartCodeColor, Colour(0x0D, 0x0E, 0)); }},
        {"any content of the leading block", 0, QByteArray(4000, '\xA5'),
         [](const SettingsStore& s) { expectSavedPropertiesEqual(storeWithEmptyTexts(), s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray file = writePrefsBytes(storeWithEmptyTexts());
        file.replace(c.offset, c.bytes.size(), c.bytes);
        SettingsStore loaded;
        EXPECT_TRUE(readPrefsBytes(file, loaded).complete);
        c.expect(loaded);
    }
}

} // namespace
