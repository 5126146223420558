/*
 * Checks that TextColorStateMachine takes decoded text one poll at a time and appends it to the
 * pane with colours. It also expands ZCZC start codes and adds timestamps as each character
 * arrives. One table-driven test feeds each case's polls in order through the same window string,
 * so a header split across polls is still found. Two marker strings put a periodic stamp or a pane
 * clear between polls. The pane's text and colour letters are then compared: t is the text colour,
 * d the date colour, s start codes and e end codes. Further tests look at the nine-character
 * window itself, at logging and at settings read per call.
 */
#include "TestOutput.h"

#include "messages/TextColorStateMachine.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using messages::TextColorStateMachine;

// A poll of decoded text; kPeriodicStamp stands for a periodic timestamp
// written between two polls, kClear for the pane being cleared.
const QString kPeriodicStamp = QStringLiteral("@stamp");
const QString kClear = QStringLiteral("@clear");

// One parameter set: the polls in feeding order, the decode and timestamp start-code settings, and
// the pane text and colour letters expected once every poll has been fed.
struct Case {
    const char* name;
    QStringList polls;
    bool decodeStartCode;
    bool timestampStartCode;
    QString paneText;
    QString colours;
};

// The expansion written after the header ZCZC EA12 is 40 characters long, which is why header
// cases expect 9 + 40 start-code letters.
const QString kExpansionEA12 = QStringLiteral(" Station: E - Navigational warning 12   ");
// The stamp the test output writes at the fixed clock time 07:08:09 is six characters long, so
// each stamp adds six d letters.
const QString kStamp = QStringLiteral("<0708>");

QString repeat(QChar c, qsizetype n) { return QString(n, c); }

class TextColorStateMachineTest : public ::testing::TestWithParam<Case> {};

// The window starts empty for each case and carries the last received characters from one poll to
// the next.
TEST_P(TextColorStateMachineTest, ColoursExpandsAndStampsAsTheCharactersArrive) {
    const Case& c = GetParam();
    SettingsStore settings = colouredSettings();
    settings.prefsDecodeStartCode = c.decodeStartCode;
    settings.prefsTimestampStartCode = c.timestampStartCode;
    // The fixed clock makes every stamp in these cases read the same.
    const FixedUtcClock clock(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), QTimeZone::utc()));
    TestOutput output(settings, clock);
    QString window;

    // Markers are handled between state machine calls, so the window keeps what was received. In
    // PeriodicStampInsideHeader the header is still found across the stamp. Its nine recoloured
    // characters are then "<0708>A12" rather than "ZCZC E", because the stamp was written to the
    // pane but never entered the window.
    for (const QString& poll : c.polls) {
        if (poll == kPeriodicStamp)
            output.appendTimeStamp();
        else if (poll == kClear)
            output.memoryPane.clear();
        else
            TextColorStateMachine(window, poll, settings, output);
    }

    EXPECT_EQ(output.memoryPane.text(), c.paneText);
    EXPECT_EQ(colourCodes(output.memoryPane), c.colours);
}

// Worked cases: ZCZC EA1 has only four characters after ZCZC, one short of a header, so it stays
// in text colour. After a clear, only the three characters A12 left in the pane get recoloured,
// plus the expansion: 3 + 40.
INSTANTIATE_TEST_SUITE_P(
    Polls, TextColorStateMachineTest,
    ::testing::Values(
        Case{"PlainText", {"HELLO"}, true, true, "HELLO", "ttttt"},
        Case{"HeaderInOnePoll", {"ZCZC EA12"}, false, false, "ZCZC EA12", "sssssssss"},
        Case{"HeaderWithExpansion", {"ZCZC EA12\r\n"}, true, false,
             "ZCZC EA12" + kExpansionEA12 + "\r\n", repeat('s', 9 + 40) + "tt"},
        Case{"HeaderWithExpansionAndStamp", {"ZCZC EA12"}, true, true, "ZCZC EA12" + kExpansionEA12 + kStamp,
             repeat('s', 9 + 40) + "dddddd"},
        Case{"HeaderSplitOverTwoPolls", {"ZCZC E", "A12"}, true, true, "ZCZC EA12" + kExpansionEA12 + kStamp,
             repeat('s', 9 + 40) + "dddddd"},
        Case{"StartCodeWithFourFollowers", {"ZCZC EA1"}, true, true, "ZCZC EA1", "tttttttt"},
        Case{"FourNWithStamp", {"NNNN"}, false, true, "NNNN" + kStamp, "eeeedddddd"},
        // The fifth N recolours the last three characters of the first stamp.
        Case{"FiveNWithStamps", {"NNNNN"}, false, true, "NNNN" + kStamp + "N" + kStamp,
             "eeeedddeeeedddddd"},
        Case{"FourZ", {"ZZZZ"}, false, false, "ZZZZ", "eeee"},
        Case{"LowerCaseIsNoCode", {"zczc ea12nnnn"}, true, true, "zczc ea12nnnn", repeat('t', 13)},
        // The start-code test holds at the blank, at the B and at the 2.
        Case{"StartCodeTwice", {"ZCZCZCZC AB12"}, true, false,
             "ZCZCZCZC  Station: C - No message on hand (QRU) C    "
             "AB Station: C - Special services AB   "
             "12 Station: A - Meteorological warning 12   ",
             repeat('s', 9 + 44 + 2 + 36 + 2 + 42)},
        // "ZZZZ" completes the end code and then the start code's five followers.
        Case{"EndCodeInsideHeader", {"ZCZCXZZZZ"}, true, false,
             "ZCZCXZZZZ Station: Z - No message on hand (QRU) ZZ   ", repeat('s', 9 + 44)},
        Case{"PeriodicStampInsideHeader", {"ZCZC E", kPeriodicStamp, "A12"}, false, false,
             "ZCZC E" + kStamp + "A12", "tttttt" + repeat('s', 9)},
        Case{"ClearBetweenEAndA", {"ZCZC E", kClear, "A12"}, true, false, "A12" + kExpansionEA12,
             repeat('s', 3 + 40)},
        Case{"MultiByteCharactersCountAsOne", {QString::fromUtf8("ZCZC \xF0\x9F\x98\x80" "A\xC3\xA9" "2")},
             true, false,
             QString::fromUtf8("ZCZC \xF0\x9F\x98\x80" "A\xC3\xA9" "2 Station: \xF0\x9F\x98\x80"
                               " - Navigational warning \xC3\xA9" "2   "),
             repeat('s', 9 + 40)}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Fixture for single calls whose window string or log is inspected directly.
class TextColorStateMachineWindowTest : public ::testing::Test {
protected:
    SettingsStore settings = colouredSettings();
    FixedUtcClock clock{QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), QTimeZone::utc())};
    TestOutput output{settings, clock};
    QString window;
};

// Empty input does not even seed the window with blanks, and it writes nothing.
TEST_F(TextColorStateMachineWindowTest, EmptyTextLeavesTheWindowEmpty) {
    TextColorStateMachine(window, QString(), settings, output);
    EXPECT_TRUE(window.isEmpty());
    EXPECT_EQ(output.memoryPane.length(), 0);
}

// The first call fills the window with nine blanks and pushes A in, so one blank drops out and
// eight remain.
TEST_F(TextColorStateMachineWindowTest, FirstCharacterIsPushedIntoNineBlanks) {
    TextColorStateMachine(window, QStringLiteral("A"), settings, output);
    EXPECT_EQ(window, QStringLiteral("        A"));
}

TEST_F(TextColorStateMachineWindowTest, WindowHoldsNineReceivedCharactersOnly) {
    settings.prefsDecodeStartCode = true;
    settings.prefsTimestampStartCode = true;
    // Ten characters arrive, and the emoji counts as one of them, so only the first Z drops out of
    // the nine.
    TextColorStateMachine(window, QString::fromUtf8("ZCZC EA1\xF0\x9F\x98\x80X"), settings, output);
    EXPECT_EQ(window, QString::fromUtf8("CZC EA1\xF0\x9F\x98\x80X"));
}

TEST_F(TextColorStateMachineWindowTest, EveryCharacterIsLoggedBeforeWhatItTriggers) {
    settings.prefsDecodeStartCode = true;
    settings.prefsTimestampStartCode = true;
    TextColorStateMachine(window, QStringLiteral("ZCZC EA12\nTEXT\nNNNN\n"), settings, output);
    // The log receives exactly what the pane shows, expansion and stamps included, in the same
    // order.
    EXPECT_EQ(output.logged, output.memoryPane.text());
    EXPECT_EQ(output.logged,
              "ZCZC EA12" + kExpansionEA12 + kStamp + "\nTEXT\nNNNN" + kStamp + "\n");
}

TEST_F(TextColorStateMachineWindowTest, SettingChangedBetweenPollsReachesOnlyLaterText) {
    TextColorStateMachine(window, QStringLiteral("AB"), settings, output);
    // Settings are read on each call, so AB keeps the text colour and only C takes the new one.
    settings.prefsTextColor = kDateColour;
    TextColorStateMachine(window, QStringLiteral("C"), settings, output);
    EXPECT_EQ(colourCodes(output.memoryPane), QStringLiteral("ttd"));
}

TEST_F(TextColorStateMachineWindowTest, DecoderWhoseInputIsNotUsedGetsNoStamps) {
    settings.prefsTimestampStartCode = true;
    // With the input marked as not used, neither the header nor the end code gets a stamp, even
    // though timestamps are enabled.
    output.inputRow = messages::kNotUsedInput;
    TextColorStateMachine(window, QStringLiteral("ZCZC EA12 NNNN"), settings, output);
    EXPECT_EQ(output.memoryPane.text(), QStringLiteral("ZCZC EA12 NNNN"));
}

}  // namespace
