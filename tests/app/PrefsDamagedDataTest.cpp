/*
 * Feeds readPrefsBytes data that is cut short, altered or random, and checks where each setting
 * ends up. The offsets follow the item layout for a store whose texts are empty, so each text
 * takes only its length byte. The 4000-byte reserved block comes first, then the leading items up
 * to 4036, then 100 decoder records of 13 bytes.
 */
#include "PrefsTestSupport.h"

#include "settings/CentreFrequencyLimits.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// A short file: the items read keep their values, everything later keeps its
// first-start default (or, without one, the value it had).
TEST(PrefsDamagedData, FileCutShortKeepsWhatWasReadAndDefaultsTheRest) {
    struct Case {
        const char* name;
        qsizetype cut;
        std::function<void(const SettingsStore&)> expect;
    };
    const Case cases[] = {
        {"empty file", 0,
         [](const SettingsStore& s) {
             EXPECT_EQ(s.prefsNumDecoders, 1);
             EXPECT_EQ(s.prefsCenterFreq, 2000);
             EXPECT_EQ(s.prefsTextSize, 14);
             EXPECT_TRUE(s.prefsAutoScrollMessagesWindows);
             EXPECT_EQ(s.prefsInputGain[0], 100);
         }},
        {"inside the leading block", 3999,
         [](const SettingsStore& s) { EXPECT_EQ(s.prefsAutoClearLength, 50000); }},
        {"inside the number of decoders", 4004,
         [](const SettingsStore& s) {
             // 4004 falls inside numDecoders, at bytes 4002 to 4005, so the two booleans before it
             // are read and the count keeps its first-start 1.
             EXPECT_TRUE(s.prefsInvertScrollWheelPolarity);
             EXPECT_TRUE(s.prefsHideTooltips);
             EXPECT_EQ(s.prefsNumDecoders, 1);
         }},
        {"inside decoder record 50", 4036 + 50 * 13 + 3,
         [](const SettingsStore& s) {
             // Each record is an empty text byte, then graphing, channel and gain. The cut lands 3
             // bytes into record 50's graphing item, so record 49 is whole and records 50 onward
             // keep their first-start values.
             EXPECT_EQ(s.prefsInputGain[49], 49);
             EXPECT_EQ(s.prefsSoundChannel[49], 0);
             EXPECT_EQ(s.prefsGraphing[50], 1);
             EXPECT_EQ(s.prefsInputGain[50], 100);
             EXPECT_EQ(s.prefsInputGain[99], 100);
             EXPECT_EQ(s.savedWidth, 0);
         }},
        {"inside the centre frequency", 5409,
         [](const SettingsStore& s) {
             // The centre frequency takes bytes 5407 to 5410, and cutting at 5409 leaves it at
             // 2000 while the item before it holds the written 12.
             EXPECT_EQ(s.prefsRequiredMinErrorForSecs, 12);
             EXPECT_EQ(s.prefsCenterFreq, 2000);
             EXPECT_FALSE(s.prefsInvert);
             EXPECT_EQ(s.prefsAutoClearLength, 50000);
         }},
        {"one byte short", 5529,
         [](const SettingsStore& s) {
             // The whole file is 5530 bytes, and 5529 drops only the last byte of mapSavedYPos,
             // which has no first-start value and keeps the 0 of a fresh store.
             EXPECT_EQ(s.mapSavedXPos, -1920);
             EXPECT_EQ(s.mapSavedYPos, 0);
         }},
    };
    // One file is cut to each case's length, and each case reads it into a fresh store.
    const QByteArray file = writePrefsBytes(storeWithEmptyTexts());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore loaded;
        const PrefsReadResult result = readPrefsBytes(file.left(c.cut), loaded);
        EXPECT_FALSE(result.complete);
        // A failed take does not move the position, so the bytes used never pass the cut.
        EXPECT_LE(result.bytesUsed, c.cut);
        c.expect(loaded);
    }
}

// A file that ends between the two colours of a pair must not leave text or
// graph invisible against the default of the colour not read.
TEST(PrefsDamagedData, FileEndingInsideAColourPairKeepsThePairVisible) {
    SettingsStore written = storeWithEmptyTexts();
    written.prefsTextColor = Colour(255, 255, 255);
    written.prefsGraphColor = Colour(0, 0, 0);
    const QByteArray file = writePrefsBytes(written);

    SettingsStore text;
    // 4030 lands in the background, at 4024 to 4035. The white text colour read equals the
    // first-start white background, so the pair falls back to black on white.
    readPrefsBytes(file.left(4030), text);
    EXPECT_EQ(text.prefsTextColor, Colour(0, 0, 0));
    EXPECT_EQ(text.prefsBackgroundColor, Colour(255, 255, 255));

    SettingsStore graph;
    // 5390 lands in the graph background, at 5385 to 5396. The black graph colour read equals the
    // first-start black background, so the pair resets to green on black.
    readPrefsBytes(file.left(5390), graph);
    EXPECT_EQ(graph.prefsGraphColor, Colour(0, 255, 0));
    EXPECT_EQ(graph.prefsGraphBackgroundColor, Colour(0, 0, 0));
}

TEST(PrefsDamagedData, NavAreaCountBeyondTheDataTakesOnlyTheLabelsPresent) {
    SettingsStore written = storeWithEmptyTexts();
    written.prefsNavAreasIgnore = {QStringLiteral("3  III"), QStringLiteral("17  XVII")};
    QByteArray file = writePrefsBytes(written);
    // The list's count follows the date colour. The two labels behind it take 7 and 9 bytes with
    // their length bytes, and nothing is left after them.
    const qsizetype countOffset = 5444;
    const qsizetype afterLabels = countOffset + 4 + 7 + 9;
    file.truncate(afterLabels);
    // A count far beyond the two labels present: the reader stops at the first label it cannot
    // take.
    file.replace(countOffset, 4, le32(0xFFFFFFFF));

    SettingsStore loaded;
    loaded.prefsLoggingDirectoryPath = QStringLiteral("/kept");
    const PrefsReadResult result = readPrefsBytes(file, loaded);
    EXPECT_FALSE(result.complete);
    // The third label fails without taking a byte, so the bytes used end right after the second
    // label.
    EXPECT_EQ(result.bytesUsed, afterLabels);
    EXPECT_EQ(loaded.prefsNavAreasIgnore, written.prefsNavAreasIgnore);
    // The logging path has no first-start value, so, left unread, it keeps the value set before
    // the read.
    EXPECT_EQ(loaded.prefsLoggingDirectoryPath, QStringLiteral("/kept"));
    EXPECT_EQ(loaded.prefsDateColor, written.prefsDateColor);
}

// Whatever the bytes, the reader stops at their end and every corrected
// setting is inside its range; writing and reading again changes nothing.
TEST(PrefsDamagedData, RandomBytesLoadWithinRangesAndSettle) {
    // 4000 is exactly the reserved block, 4013 reaches one byte into the text colour pair, 5530 is
    // a whole file, and 70000 is more than any file holds.
    const qsizetype sizes[] = {1, 4000, 4013, 5530, 6000, 70000};
    // A fixed seed makes any failing round repeatable.
    std::mt19937 random(20261212);
    for (qsizetype size : sizes) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(testing::Message() << size << " bytes, round " << round);
            QByteArray file(size, '\0');
            for (char& byte : file)
                byte = char(random() & 0xFF);
            SettingsStore loaded;
            const PrefsReadResult result = readPrefsBytes(file, loaded);
            EXPECT_LE(result.bytesUsed, size);
            EXPECT_GE(loaded.prefsNumDecoders, 1);
            EXPECT_LE(loaded.prefsNumDecoders, 8);
            EXPECT_GE(loaded.prefsCenterFreq, kMinCentreFrequencyHz);
            EXPECT_LE(loaded.prefsCenterFreq, kMaxCentreFrequencyHz);
            EXPECT_GE(loaded.prefsTextSize, 6);
            EXPECT_NE(loaded.prefsTextColor, loaded.prefsBackgroundColor);
            EXPECT_NE(loaded.prefsGraphColor, loaded.prefsGraphBackgroundColor);
            // Each label takes at least its length byte, so no count, however large, yields more
            // labels than there are bytes.
            EXPECT_LE(loaded.prefsNavAreasIgnore.size(), size);

            // A loaded store writes a file that reads whole and writes back to the same bytes, so
            // the load rules settle after one pass.
            const QByteArray rewritten = writePrefsBytes(loaded);
            SettingsStore reloaded;
            EXPECT_TRUE(readPrefsBytes(rewritten, reloaded).complete);
            EXPECT_EQ(writePrefsBytes(reloaded), rewritten);
        }
    }
}

} // namespace
