#include "PrefsTestSupport.h"

#include <gtest/gtest.h>

namespace {

SettingsStore roundTrip(const SettingsStore& written) {
    SettingsStore loaded;
    const QByteArray file = writePrefsBytes(written);
    const PrefsReadResult result = readPrefsBytes(file, loaded);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.bytesUsed, file.size());
    return loaded;
}

TEST(PrefsRoundTrip, EverySavedPropertyWithTextsReadsBack) {
    const SettingsStore written = storeWithTexts();
    expectSavedPropertiesEqual(written, roundTrip(written));
}

TEST(PrefsRoundTrip, NegativeAndExtremeWindowEdgesReadBack) {
    SettingsStore written = storeWithEmptyTexts();
    written.savedXPos = -1;
    written.savedYPos = -2147483648LL;
    written.skedSavedXPos = -3000;
    written.mapSavedYPos = 2147483647;
    expectSavedPropertiesEqual(written, roundTrip(written));
}

TEST(PrefsRoundTrip, HiddenNavAreaListsReplaceWhatTheListHeld) {
    const QStringList lists[] = {
        {},
        {QStringLiteral("4  IV")},
        {QStringLiteral("21  XXI"), QStringLiteral("1  I"), QStringLiteral("9  IX")},
        {QStringLiteral("2  II"), QStringLiteral("2  II")},
    };
    for (const QStringList& list : lists) {
        SCOPED_TRACE(list.join(QLatin1Char('|')).toStdString());
        SettingsStore written = storeWithEmptyTexts();
        written.prefsNavAreasIgnore = list;
        SettingsStore loaded;
        loaded.prefsNavAreasIgnore = {QStringLiteral("stale"), QStringLiteral("5  V")};
        readPrefsBytes(writePrefsBytes(written), loaded);
        EXPECT_EQ(loaded.prefsNavAreasIgnore, list);
    }
}

// Int32 and UInt32 items keep the low 32 bits; the reader sign- or
// zero-extends by the item's read kind.
TEST(PrefsRoundTrip, IntegersKeepLow32BitsAndTakeTheReadKindsSign) {
    struct Case {
        const char* property;
        SettingsStore::Integer SettingsStore::*field;
        SettingsStore::Integer written;
        SettingsStore::Integer loaded;
    };
    const Case cases[] = {
        {"re-lock wait -1 reads as UInt32", &SettingsStore::prefsMaxSecsSinceMinError, -1, 4294967295LL},
        {"re-lock noise -2 reads as UInt32", &SettingsStore::prefsRequiredMinErrorForSecs, -2, 4294967294LL},
        {"skipped version -1", &SettingsStore::lastUpdateCheckVersion, -1, 4294967295LL},
        {"auto-clear length above Int32", &SettingsStore::prefsAutoClearLength, 3000000000LL, 3000000000LL},
        {"last tab written as UInt32 reads as Int32", &SettingsStore::prefsLastDecoderOpen, 4294967295LL, -1},
        {"width above 32 bits keeps its low bits", &SettingsStore::savedWidth, 0x100000005LL, 5},
        {"edge 2^31 wraps negative", &SettingsStore::debugSavedXPos, 2147483648LL, -2147483648LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        SettingsStore written = storeWithEmptyTexts();
        written.*c.field = c.written;
        EXPECT_EQ(roundTrip(written).*c.field, c.loaded);
    }
}

TEST(PrefsRoundTrip, TextsLongerThan255BytesAreCutOnACharacterBoundary) {
    const QString a254(254, QLatin1Char('a'));
    struct Case {
        const char* name;
        QString written;
        QString loaded;
    };
    const Case cases[] = {
        {"empty", QString(), QString()},
        {"non-ASCII", QStringLiteral("Zürich Ω ✓"), QStringLiteral("Zürich Ω ✓")},
        {"exactly 255 bytes", a254 + QLatin1Char('b'), a254 + QLatin1Char('b')},
        {"300 ASCII bytes", QString(300, QLatin1Char('x')), QString(255, QLatin1Char('x'))},
        {"two-byte character across the limit", a254 + QStringLiteral("é"), a254},
        {"three-byte character across the limit", a254.left(253) + QStringLiteral("€"), a254.left(253)},
        {"four-byte character across the limit", a254.left(252) + QStringLiteral("😀"), a254.left(252)},
        {"four-byte character ending at the limit", a254.left(251) + QStringLiteral("😀z"),
         a254.left(251) + QStringLiteral("😀")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore written = storeWithEmptyTexts();
        written.prefsTextFont = c.written;
        written.prefsLoggingDirectoryPath = c.written;
        written.prefsNavAreasIgnore = {c.written};
        const SettingsStore loaded = roundTrip(written);
        EXPECT_EQ(loaded.prefsTextFont, c.loaded);
        EXPECT_EQ(loaded.prefsLoggingDirectoryPath, c.loaded);
        EXPECT_EQ(loaded.prefsNavAreasIgnore, QStringList{c.loaded});
        EXPECT_EQ(loaded.prefsMapWasOpen, true);  // the items after the texts still line up
    }
}

} // namespace
