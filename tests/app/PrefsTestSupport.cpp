#include "PrefsTestSupport.h"

SettingsStore storeWithEmptyTexts() {
    SettingsStore s;
    s.prefsGraphBackgroundColor = Colour(0x01, 0x02, 0x03);
    s.prefsGraphColor = Colour(0x04, 0x05, 0x06);
    s.prefsBackgroundColor = Colour(0x44, 0x55, 0x66);
    s.prefsCenterFreq = 1234;
    s.prefsTextColor = Colour(0x11, 0x22, 0x33);
    s.prefsTextSize = 0x0102;
    s.noUpdateCheck = true;
    s.prefsHideTooltips = true;
    s.lastUpdateCheckVersion = 0xDEADBEEF;
    s.debugSavedHeight = 12;
    s.debugSavedWidth = 11;
    s.debugSavedXPos = -13;
    s.debugSavedYPos = 14;
    for (std::size_t i = 0; i < SettingsStore::kDecoderSlots; ++i) {
        s.prefsGraphing[i] = SettingsStore::Integer(i % 2);
        s.prefsInputGain[i] = SettingsStore::Integer(i);
        s.prefsSoundChannel[i] = SettingsStore::Integer(1 - i % 2);
    }
    s.prefsInvertScrollWheelPolarity = true;
    s.prefsDisplayDecodingFileText = true;
    s.prefsAutoClearLength = 123456;
    s.savedHeight = 480;
    s.savedWidth = 640;
    s.savedXPos = -2;
    s.savedYPos = 0x10;
    s.prefsNumDecoders = 5;
    s.prefsInvert = true;
    s.prefsAutoScrollMessagesWindows = false;
    s.prefsLockControls = true;
    s.prefsLastDecoderOpen = 3;
    s.prefsDontUseCustomColors = true;
    s.prefsUnshiftOnSpace = true;
    s.prefsMaxSecsSinceMinError = 45;
    s.prefsRequiredMinErrorForSecs = 12;
    s.prefsDatePrintInterval = 1.5;
    s.prefsDateColor = Colour(0x0A, 0x0B, 0x0C);
    s.prefsStartCodeColor = Colour(0x0D, 0x0E, 0x0F);
    s.prefsEndCodeColor = Colour(0x10, 0x11, 0x12);
    s.prefsTimestampStartCode = true;
    s.prefsDecodeStartCode = true;
    s.skedSavedYPos = 60;
    s.skedSavedHeight = 200;
    s.skedSavedWidth = 300;
    s.skedSavedXPos = -50;
    s.prefsSkedWasOpen = true;
    s.prefsUseAFC = true;
    s.mapSavedWidth = 800;
    s.mapSavedHeight = 600;
    s.mapSavedXPos = -1920;
    s.mapSavedYPos = -5;
    s.prefsMapWasOpen = true;
    return s;
}

SettingsStore storeWithTexts() {
    SettingsStore s = storeWithEmptyTexts();
    s.prefsTextFont = QStringLiteral("Menlo Ünïcode");
    for (std::size_t i = 0; i < SettingsStore::kDecoderSlots; ++i)
        s.defaultSoundInputDevice[i] = QStringLiteral("USB Audio CODEC %1").arg(i);
    s.prefsDateFormatString = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    s.prefsDateLocalString = QStringLiteral("en_GB");
    s.prefsNavAreasIgnore = {QStringLiteral("3  III"), QStringLiteral("17  XVII"),
                             QStringLiteral("1  I")};
    s.prefsLoggingDirectoryPath = QStringLiteral("/home/ßkipper/NAVTEX Logs");
    for (std::size_t i = 0; i < SettingsStore::kFrequencySlots; ++i)
        s.prefsDecoderFrequency[i] = QStringLiteral("%1 kHz").arg(490 + i);
    return s;
}

void expectSavedPropertiesEqual(const SettingsStore& e, const SettingsStore& a) {
    EXPECT_EQ(e.prefsGraphBackgroundColor, a.prefsGraphBackgroundColor);
    EXPECT_EQ(e.prefsGraphColor, a.prefsGraphColor);
    EXPECT_EQ(e.prefsBackgroundColor, a.prefsBackgroundColor);
    EXPECT_EQ(e.prefsCenterFreq, a.prefsCenterFreq);
    EXPECT_EQ(e.prefsTextColor, a.prefsTextColor);
    EXPECT_EQ(e.prefsTextFont, a.prefsTextFont);
    EXPECT_EQ(e.prefsTextSize, a.prefsTextSize);
    EXPECT_EQ(e.noUpdateCheck, a.noUpdateCheck);
    EXPECT_EQ(e.prefsHideTooltips, a.prefsHideTooltips);
    EXPECT_EQ(e.lastUpdateCheckVersion, a.lastUpdateCheckVersion);
    EXPECT_EQ(e.debugSavedHeight, a.debugSavedHeight);
    EXPECT_EQ(e.debugSavedWidth, a.debugSavedWidth);
    EXPECT_EQ(e.debugSavedXPos, a.debugSavedXPos);
    EXPECT_EQ(e.debugSavedYPos, a.debugSavedYPos);
    for (std::size_t i = 0; i < 100; ++i) {
        SCOPED_TRACE(testing::Message() << "decoder " << i);
        EXPECT_EQ(e.prefsGraphing[i], a.prefsGraphing[i]);
        EXPECT_EQ(e.prefsInputGain[i], a.prefsInputGain[i]);
        EXPECT_EQ(e.prefsSoundChannel[i], a.prefsSoundChannel[i]);
        EXPECT_EQ(e.defaultSoundInputDevice[i], a.defaultSoundInputDevice[i]);
    }
    EXPECT_EQ(e.prefsInvertScrollWheelPolarity, a.prefsInvertScrollWheelPolarity);
    EXPECT_EQ(e.prefsDisplayDecodingFileText, a.prefsDisplayDecodingFileText);
    EXPECT_EQ(e.prefsAutoClearLength, a.prefsAutoClearLength);
    EXPECT_EQ(e.savedHeight, a.savedHeight);
    EXPECT_EQ(e.savedWidth, a.savedWidth);
    EXPECT_EQ(e.savedXPos, a.savedXPos);
    EXPECT_EQ(e.savedYPos, a.savedYPos);
    EXPECT_EQ(e.prefsNumDecoders, a.prefsNumDecoders);
    EXPECT_EQ(e.prefsInvert, a.prefsInvert);
    EXPECT_EQ(e.prefsAutoScrollMessagesWindows, a.prefsAutoScrollMessagesWindows);
    EXPECT_EQ(e.prefsLockControls, a.prefsLockControls);
    EXPECT_EQ(e.prefsLastDecoderOpen, a.prefsLastDecoderOpen);
    EXPECT_EQ(e.prefsDontUseCustomColors, a.prefsDontUseCustomColors);
    EXPECT_EQ(e.prefsUnshiftOnSpace, a.prefsUnshiftOnSpace);
    EXPECT_EQ(e.prefsMaxSecsSinceMinError, a.prefsMaxSecsSinceMinError);
    EXPECT_EQ(e.prefsRequiredMinErrorForSecs, a.prefsRequiredMinErrorForSecs);
    EXPECT_EQ(e.prefsDateFormatString, a.prefsDateFormatString);
    EXPECT_EQ(e.prefsDateLocalString, a.prefsDateLocalString);
    EXPECT_EQ(e.prefsDatePrintInterval, a.prefsDatePrintInterval);
    EXPECT_EQ(e.prefsDateColor, a.prefsDateColor);
    EXPECT_EQ(e.prefsNavAreasIgnore, a.prefsNavAreasIgnore);
    EXPECT_EQ(e.prefsLoggingDirectoryPath, a.prefsLoggingDirectoryPath);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(e.prefsDecoderFrequency[i], a.prefsDecoderFrequency[i]) << "frequency " << i;
    EXPECT_EQ(e.prefsStartCodeColor, a.prefsStartCodeColor);
    EXPECT_EQ(e.prefsEndCodeColor, a.prefsEndCodeColor);
    EXPECT_EQ(e.prefsTimestampStartCode, a.prefsTimestampStartCode);
    EXPECT_EQ(e.prefsDecodeStartCode, a.prefsDecodeStartCode);
    EXPECT_EQ(e.skedSavedYPos, a.skedSavedYPos);
    EXPECT_EQ(e.skedSavedHeight, a.skedSavedHeight);
    EXPECT_EQ(e.skedSavedWidth, a.skedSavedWidth);
    EXPECT_EQ(e.skedSavedXPos, a.skedSavedXPos);
    EXPECT_EQ(e.prefsSkedWasOpen, a.prefsSkedWasOpen);
    EXPECT_EQ(e.prefsUseAFC, a.prefsUseAFC);
    EXPECT_EQ(e.mapSavedWidth, a.mapSavedWidth);
    EXPECT_EQ(e.mapSavedHeight, a.mapSavedHeight);
    EXPECT_EQ(e.mapSavedXPos, a.mapSavedXPos);
    EXPECT_EQ(e.mapSavedYPos, a.mapSavedYPos);
    EXPECT_EQ(e.prefsMapWasOpen, a.prefsMapWasOpen);
}
