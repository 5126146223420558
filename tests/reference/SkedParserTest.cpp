#include "reference/SkedParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ParseCase {
    const char* name;
    std::string text;  // std::string keeps embedded NUL bytes
    std::size_t entries;
    std::size_t skipped;
};

class HfParse : public ::testing::TestWithParam<ParseCase> {};
class MfParse : public ::testing::TestWithParam<ParseCase> {};

QByteArray bytes(const std::string& text) { return QByteArray(text.data(), qsizetype(text.size())); }

TEST_P(HfParse, CountsEntriesAndSkippedRecords) {
    std::vector<SkedEntryClass> entries;
    const SkedReadOutcome outcome = appendHfEntries(bytes(GetParam().text), entries);
    EXPECT_EQ(entries.size(), GetParam().entries);
    EXPECT_EQ(outcome.accepted, GetParam().entries);
    EXPECT_EQ(outcome.skipped, GetParam().skipped);
}

TEST_P(MfParse, CountsEntriesAndSkippedRecords) {
    std::vector<SkedEntryClass> entries;
    const SkedReadOutcome outcome = appendMfEntries(bytes(GetParam().text), entries);
    EXPECT_EQ(entries.size(), GetParam().entries);
    EXPECT_EQ(outcome.accepted, GetParam().entries);
    EXPECT_EQ(outcome.skipped, GetParam().skipped);
}

INSTANTIATE_TEST_SUITE_P(
    Records, HfParse,
    ::testing::Values(ParseCase{"Empty", "", 0, 0}, ParseCase{"OneWithoutFinalLf", "518\t0000\tA\tB\tC", 1, 0},
                      ParseCase{"FinalLfGivesNoEntry", "518\t0000\tA\tB\tC\n", 1, 1},
                      ParseCase{"BlankRecordInTheMiddle", "1\t2\t3\t4\t5\n\n1\t2\t3\t4\t5", 2, 1},
                      ParseCase{"TrailingTabIsOneFieldTooMany", "518\t0000\tA\tB\tC\t\n518\t0010\tA\tB\tC", 1, 1},
                      ParseCase{"TooFewFields", "518\t0000\tA\tB", 0, 1},
                      ParseCase{"MfRecordIsNoHfEntry", "518\t0000\tA\tB\tC\tD\t1  I", 0, 1},
                      ParseCase{"CrOnlyEndsAreOneRecordOfFiveFields", "518\t0000\tA\r518\t0010\tB", 1, 0},
                      ParseCase{"CrOnlyEndsWithOtherCounts", "518\t0000\tA\tB\tC\r518\t0010\tA\tB\tC", 0, 1},
                      ParseCase{"OddBytes", std::string("\xff\xfe\t\x00\x01\t\x80\tB\tC\n\x00\n", 14), 1, 2},
                      ParseCase{"OnlyTabs", "\t\t\t\t", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Records, MfParse,
    ::testing::Values(ParseCase{"Empty", "", 0, 0}, ParseCase{"FinalLfGivesNoEntry", "518\t0000\tA\tB\tC\tD\t1  I\n", 1, 1},
                      ParseCase{"HfRecordIsNoMfEntry", "518\t0000\tA\tB\tC", 0, 1},
                      ParseCase{"EightFields", "518\t0000\tA\tB\tC\tD\t1  I\t", 0, 1},
                      ParseCase{"EmptyFieldsThreeToSeven", "518\t0000\t\t\t\t\t", 1, 0},
                      ParseCase{"DamagedLineAmongGoodOnes", "518\t0000\tA\tB\tC\tD\t1  I\n518\t00\n490\t0010\tA\tB\tC\tD\t2  II",
                                2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* name;
    const char* frequency;
    const char* time;
    double expectedFrequency;
    std::int64_t expectedTime;
};

class NumberFields : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFields, ConvertTheNumberAtTheStartOfTheField) {
    std::vector<SkedEntryClass> entries;
    appendHfEntries(QByteArray(GetParam().frequency) + '\t' + GetParam().time + "\tA\tB\tC", entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_DOUBLE_EQ(entries[0].frequency, GetParam().expectedFrequency);
    EXPECT_EQ(entries[0].time, GetParam().expectedTime);
}

INSTANTIATE_TEST_SUITE_P(Fields, NumberFields,
                         ::testing::Values(NumberCase{"Whole", "518", "0030", 518.0, 30},
                                           NumberCase{"Fraction", "4209.5", "2359", 4209.5, 2359},
                                           NumberCase{"Letters", "abc", "abc", 0.0, 0},
                                           NumberCase{"Empty", "", "", 0.0, 0},
                                           NumberCase{"UnitAfterTheNumber", "8416.5kHz", "12.9", 8416.5, 12},
                                           NumberCase{"CommaOrTextAfterTheNumber", "518,5", "0930 UTC", 518.0, 930}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkedParser, TextFieldsOfAnMfRecordGoToTheirPlaces) {
    std::vector<SkedEntryClass> entries;
    appendMfEntries("490\t0015\tFFS\tFrance\tCorsen\tE\t 2  II \n", entries);
    ASSERT_EQ(entries.size(), 1u);
    const SkedEntryClass& e = entries[0];
    EXPECT_EQ(e.callsign, "FFS");
    EXPECT_EQ(e.country, "France");
    EXPECT_EQ(e.location, "Corsen");
    EXPECT_EQ(e.id, "E");
    EXPECT_EQ(e.navarea, "2  II");  // outer blanks go, the two inner ones stay
}

TEST(SkedParser, CrLfEndsStayOnTheHfLocationButNotOnTheMfNavArea) {
    std::vector<SkedEntryClass> hf;
    appendHfEntries("6314\t0030\tNIK\tUnited States\tBoston\r\n", hf);
    ASSERT_EQ(hf.size(), 1u);
    EXPECT_EQ(hf[0].location, "Boston\r");

    std::vector<SkedEntryClass> mf;
    appendMfEntries("518\t0000\tLGS\tNorway\tSvalbard\tA\t1  I\r\n", mf);
    ASSERT_EQ(mf.size(), 1u);
    EXPECT_EQ(mf[0].navarea, "1  I");
    EXPECT_EQ(mf[0].id, "A");
    EXPECT_EQ(mf[0].location, "Svalbard");
}

TEST(SkedParser, UnreadableBytesBecomeReplacementCharacters) {
    std::vector<SkedEntryClass> entries;
    static const char record[] = "518\t0000\t\xff\tB\xc3\xa9\tC";
    appendHfEntries(QByteArray(record, sizeof record - 1), entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].callsign, QString(QChar::ReplacementCharacter));
    EXPECT_EQ(entries[0].country, QString::fromUtf8("B\xc3\xa9"));
}

TEST(SkedParser, AppendsAfterTheEntriesAlreadyThere) {
    std::vector<SkedEntryClass> entries;
    appendHfEntries("1\t0100\tA\tB\tC\n", entries);
    appendHfEntries("2\t0200\tD\tE\tF\n", entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].callsign, "A");
    EXPECT_EQ(entries[1].callsign, "D");
}

}  // namespace
