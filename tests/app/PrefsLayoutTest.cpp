#include "PrefsTestSupport.h"

#include <gtest/gtest.h>

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

QByteArray writtenWithEmptyTexts() {
    SettingsStore s = storeWithEmptyTexts();
    s.prefsNumDecoders = 0x0A0B0C0D;
    s.prefsMaxSecsSinceMinError = -1;
    return writePrefsBytes(s);
}

TEST(PrefsLayout, FileWithEmptyTextsIs5530BytesAndStartsWithAZeroBlock) {
    const QByteArray file = writtenWithEmptyTexts();
    ASSERT_EQ(file.size(), 5530);
    EXPECT_EQ(file.left(4000), QByteArray(4000, '\0'));
}

TEST(PrefsLayout, ItemsStandAtTheirOffsetsInLittleEndian) {
    struct Case {
        const char* item;
        qsizetype offset;
        QByteArray expected;
    };
    const Case cases[] = {
        {"prefsInvertScrollWheelPolarity", 4000, bytes({1})},
        {"prefsHideTooltips", 4001, bytes({1})},
        {"prefsNumDecoders", 4002, bytes({0x0D, 0x0C, 0x0B, 0x0A})},
        {"prefsAutoScrollMessagesWindows", 4006, bytes({0})},
        {"prefsTextSize", 4007, bytes({0x02, 0x01, 0, 0})},
        {"empty prefsTextFont", 4011, bytes({0})},
        {"prefsTextColor", 4012, colourBytes(0x11, 0x22, 0x33)},
        {"prefsBackgroundColor", 4024, colourBytes(0x44, 0x55, 0x66)},
        {"decoder record 0", 4036, bytes({0}) + le32(0) + le32(1) + le32(0)},
        {"decoder record 99", 4036 + 99 * 13, bytes({0}) + le32(1) + le32(0) + le32(99)},
        {"saved main frame", 5336, le32(640) + le32(480) + le32(0xFFFFFFFE) + le32(0x10)},
        {"noUpdateCheck", 5352, bytes({1})},
        {"lastUpdateCheckVersion", 5353, bytes({0xEF, 0xBE, 0xAD, 0xDE})},
        {"debug frame", 5357, le32(11) + le32(12) + le32(0xFFFFFFF3) + le32(14)},
        {"prefsGraphColor", 5373, colourBytes(4, 5, 6)},
        {"prefsGraphBackgroundColor", 5385, colourBytes(1, 2, 3)},
        {"prefsMaxSecsSinceMinError", 5399, bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"prefsRequiredMinErrorForSecs", 5403, le32(12)},
        {"prefsCenterFreq", 5407, le32(1234)},
        {"prefsAutoClearLength", 5412, le32(123456)},
        {"prefsLastDecoderOpen", 5417, le32(3)},
        {"empty date texts", 5422, bytes({0, 0})},
        {"prefsDatePrintInterval", 5424, bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F})},
        {"prefsDateColor", 5432, colourBytes(0x0A, 0x0B, 0x0C)},
        {"NAVAREA count and empty logging path", 5444, le32(0) + bytes({0})},
        {"20 empty frequency labels", 5449, QByteArray(20, '\0')},
        {"prefsStartCodeColor", 5469, colourBytes(0x0D, 0x0E, 0x0F)},
        {"prefsEndCodeColor", 5481, colourBytes(0x10, 0x11, 0x12)},
        {"four flags", 5493, bytes({1, 1, 1, 1})},
        {"schedule frame", 5497, le32(300) + le32(200) + le32(0xFFFFFFCE) + le32(60)},
        {"prefsMapWasOpen", 5513, bytes({1})},
        {"map frame", 5514, le32(800) + le32(600) + le32(0xFFFFF880) + le32(0xFFFFFFFB)},
    };
    const QByteArray file = writtenWithEmptyTexts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(file.mid(c.offset, c.expected.size()).toHex(' '), c.expected.toHex(' '));
    }
}

TEST(PrefsLayout, ElementOneHundredIsNotSaved) {
    SettingsStore s = storeWithEmptyTexts();
    s.prefsInputGain[100] = 77;
    s.defaultSoundInputDevice[100] = QStringLiteral("spare");
    s.prefsDecoderFrequency[20] = QStringLiteral("spare");
    EXPECT_EQ(writePrefsBytes(s), writePrefsBytes(storeWithEmptyTexts()));

    SettingsStore loaded;
    readPrefsBytes(writePrefsBytes(s), loaded);
    EXPECT_EQ(loaded.prefsInputGain[100], 0);
    EXPECT_TRUE(loaded.defaultSoundInputDevice[100].isEmpty());
    EXPECT_TRUE(loaded.prefsDecoderFrequency[20].isEmpty());
}

} // namespace
