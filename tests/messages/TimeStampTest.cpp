/*
 * Checks FormatTimeStamp, which turns a time, a pattern and a locale into stamp text shown in UTC.
 * It then checks AddTimeStamp, which appends that text for one decoder in the date colour and logs
 * it. Last come the notice for a pattern the formatter refuses and the watch that decides when to
 * show that notice. The format suite is table-driven over patterns and locales, while the
 * AddTimeStamp tests share a fixed clock and test output. A refused pattern prints nothing, and
 * TimeStampPatternNotice proposes a quoted pattern that the formatter accepts.
 */
#include "TestOutput.h"

#include "messages/TimeStamp.h"
#include "messages/TimeStampPattern.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <string>

namespace {

using messages::FormatTimeStamp;

// 5 March 2024 01:30:00 UTC.
const QDateTime kTime(QDate(2024, 3, 5), QTime(1, 30, 0), QTimeZone::utc());

// One formatting case; with an empty locale, these cases get English day and month names.
struct FormatCase {
    const char* name;
    const char* pattern;
    const char* locale;
    QDateTime time;
    const char* text;
};

// Parameterised over FormatCase so each pattern shows up as its own named test.
class FormatTimeStampTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTimeStampTest, FormatsInUtcWithThePatternAndLocale) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatTimeStamp(c.time, QString::fromUtf8(c.pattern), QString::fromUtf8(c.locale)),
              QString::fromUtf8(c.text));
}

// Worked cases: 01:30 at UTC+2 (an offset of 7200 seconds) is 23:30 on the 4th in UTC. An empty
// pattern gives empty text under any locale. An unclosed quote prints the rest of the pattern as
// literal text, whereas the unknown letters of "hello" give nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatTimeStampTest,
    ::testing::Values(
        FormatCase{"EmptyPattern", "", "", kTime, ""},
        FormatCase{"EmptyPatternWithLocale", "", "de_DE", kTime, ""},
        FormatCase{"DateAndTime", "yyyy-MM-dd HH:mm:ss", "", kTime, "2024-03-05 01:30:00"},
        FormatCase{"QuotedBlanksAndText", "' 'HHmm' UTC '", "", kTime, " 0130 UTC "},
        FormatCase{"ZoneName", "HH:mm z", "", kTime, "01:30 UTC"},
        // A time given in another zone still shows as UTC.
        FormatCase{"OtherZoneShownInUtc", "dd HH:mm", "", QDateTime(QDate(2024, 3, 5), QTime(1, 30), QTimeZone(7200)),
                   "04 23:30"},
        FormatCase{"DayAndMonthNames", "EEEE d MMMM", "", kTime, "Tuesday 5 March"},
        FormatCase{"GermanNames", "EEEE d MMMM", "de_DE", kTime, "Dienstag 5 M\xC3\xA4rz"},
        FormatCase{"FrenchNames", "EEEE d MMMM", "fr_FR", kTime, "mardi 5 mars"},
        // Letters that the pattern language does not know make no timestamp.
        FormatCase{"UnknownLettersGiveNothing", "hello", "", kTime, ""},
        FormatCase{"UnclosedQuote", "'unclosed", "", kTime, "unclosed"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fixture whose clock starts at kTime, 01:30:00 UTC.
class AddTimeStampTest : public ::testing::Test {
protected:
    SettingsStore settings = colouredSettings();
    FixedUtcClock clock{kTime};
    TestOutput output{settings, clock};
};

// The pane already holds AB in text colour; the stamp follows it in date colour.
TEST_F(AddTimeStampTest, AppendsInTheDateColourAndLogsTheSameText) {
    output.memoryPane.append(QStringLiteral("AB"), kTextColour);
    settings.prefsDateFormatString = QStringLiteral("HH:mm");
    // A decoder whose input is named USB Audio gets the stamp.
    messages::AddTimeStamp(QStringLiteral("USB Audio"), clock, settings, output);
    EXPECT_EQ(output.memoryPane.text(), QStringLiteral("AB01:30"));
    EXPECT_EQ(colourCodes(output.memoryPane), QStringLiteral("ttddddd"));
    // Only the stamp is logged; the AB written straight to the pane is not.
    EXPECT_EQ(output.logged, QStringLiteral("01:30"));
}

TEST_F(AddTimeStampTest, DecoderWithoutInputGetsNothing) {
    // kNotUsedInput suppresses the stamp in both the pane and the log, even with a usable pattern.
    messages::AddTimeStamp(messages::kNotUsedInput, clock, settings, output);
    EXPECT_EQ(output.memoryPane.length(), 0);
    EXPECT_TRUE(output.logged.isEmpty());
}

TEST_F(AddTimeStampTest, EmptyPatternAppendsAndLogsNothing) {
    // An empty pattern formats to empty text, and nothing is appended or logged.
    settings.prefsDateFormatString.clear();
    messages::AddTimeStamp(QStringLiteral("USB Audio"), clock, settings, output);
    EXPECT_EQ(output.memoryPane.length(), 0);
    EXPECT_TRUE(output.logged.isEmpty());
}

// With the pattern "ss", 01:30:00 gives "00" and, seven seconds later, "07", so the log holds
// "0007". A null input name still gets stamps.
TEST_F(AddTimeStampTest, EachCallReadsTheClock) {
    settings.prefsDateFormatString = QStringLiteral("ss");
    messages::AddTimeStamp(QString(), clock, settings, output);
    clock.advanceSeconds(7);
    messages::AddTimeStamp(QString(), clock, settings, output);
    EXPECT_EQ(output.logged, QStringLiteral("0007"));
}

}  // namespace

namespace {

using messages::TimeStampPatternNotice;

// A pattern the formatter refuses prints no timestamp: the notice says so and
// what to put in quotes, with the pattern quoted so where that makes it valid.
TEST(TimeStampPatternNoticeTest, NamesTheRefusedPatternAndWhatToQuote) {
    // The expected notice is start + refused pattern + middle + suggested pattern + a closing
    // double quote.
    const QString start = QStringLiteral("No timestamps: the Timestamp String \"");
    const QString middle = QStringLiteral("\" is not a valid pattern. Put text in single quotes: \"");
    const struct {
        const char* pattern;
        const char* locale;
        // A null suggestion means the pattern is accepted or empty, so the notice must be empty.
        const char* quoted;  // nullptr: no notice
    } cases[] = {
        {" HH:mm:ss UTC", "", " HH:mm:ss 'UTC'"},
        {" HH:mm:ss UTC", "de_DE", " HH:mm:ss 'UTC'"},
        {"hello", "", "'hello'"},
        // Among date fields run together only the text is quoted.
        {"yyyy-MM-ddTHH:mm", "", "yyyy-MM-dd'T'HH:mm"},
        // What is quoted stays; text right after a quote joins it.
        {"'at' HH 'h' Time", "", "'at' HH 'h' 'Time'"},
        {"'at'T HH", "", "'atT' HH"},
        {"HH''T", "", "HH'''T'"},
        {"'it''s' T", "", "'it''s' 'T'"},
        {"%1 T", "", "%1 'T'"},
        {" HH:mm:ss 'UTC'", "", nullptr},
        {"HH:mm z", "", nullptr},
        {"'unclosed", "", nullptr},
        {"", "", nullptr},
    };
    // Each case builds the expected notice; accepted patterns are only checked for an empty
    // notice.
    for (const auto& c : cases) {
        const QString pattern = QString::fromUtf8(c.pattern);
        const QString notice = TimeStampPatternNotice(pattern, QString::fromUtf8(c.locale));
        if (c.quoted == nullptr) {
            EXPECT_TRUE(notice.isEmpty()) << c.pattern << ": " << notice.toStdString();
            continue;
        }
        EXPECT_EQ(notice.toStdString(),
                  (start + pattern + middle + QString::fromUtf8(c.quoted) + QLatin1Char('"')).toStdString());
        // Each suggestion must format kTime to non-empty text, which proves the advice in the
        // notice really works.
        EXPECT_FALSE(messages::FormatTimeStamp(kTime, QString::fromUtf8(c.quoted), QString()).isEmpty()) << c.quoted;
    }
}

// The watch remembers the last outcome, so check returns true only when there is something new to
// say. That happens on a different refused pattern, or on a fine pattern after a refused one.
// Repeating the pattern or changing only the locale says nothing.
TEST(TimeStampPatternWatchTest, TellsOfEachRefusedPatternOnceAndWhenItIsFineAgain) {
    messages::TimeStampPatternWatch watch;
    const struct {
        const char* pattern;
        const char* locale;
        bool told;
    } steps[] = {
        {"HH:mm", "", false},             // fine from the start: nothing to say
        {" HH:mm:ss UTC", "", true},      // refused: told
        {" HH:mm:ss UTC", "", false},     // the same again: not told again
        {" HH:mm:ss UTC", "fr_FR", false},
        {" HH:mm:ss UT", "", true},       // another refused pattern: told
        {" HH:mm:ss 'UTC'", "", true},    // fine again: the notice goes
        {" HH:mm:ss 'UTC'", "", false},
        {"", "", false},
    };
    for (const auto& step : steps) {
        const QString pattern = QString::fromUtf8(step.pattern);
        const QString locale = QString::fromUtf8(step.locale);
        EXPECT_EQ(watch.check(pattern, locale), step.told) << step.pattern << " " << step.locale;
        // notice() always matches the notice for the current pattern, even when check returned
        // false.
        EXPECT_EQ(watch.notice(), TimeStampPatternNotice(pattern, locale)) << step.pattern;
    }
}

}  // namespace
