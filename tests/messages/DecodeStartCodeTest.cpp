#include "TestOutput.h"

#include "messages/DecodeStartCode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using messages::StartCodeExpansion;
using messages::StartCodeSubject;

struct SubjectRow {
    const char* letter;
    const char* subject;
};

class StartCodeSubjectTest : public ::testing::TestWithParam<SubjectRow> {};

// A case is named after its letter; the blank and the non-ASCII letter by what they are.
std::string subjectRowName(const ::testing::TestParamInfo<SubjectRow>& info) {
    const std::string letter = info.param.letter;
    if (letter == " ")
        return "Blank";
    if (letter == "*")
        return "Undecided";
    if (letter.size() == 1 && std::isalnum(static_cast<unsigned char>(letter[0])))
        return "Letter" + letter;
    return "NonAscii";
}

TEST_P(StartCodeSubjectTest, LetterSelectsItsSubject) {
    EXPECT_EQ(StartCodeSubject(QString::fromUtf8(GetParam().letter)), QString::fromUtf8(GetParam().subject));
}

INSTANTIATE_TEST_SUITE_P(
    EveryRow, StartCodeSubjectTest,
    ::testing::Values(SubjectRow{"A", "Navigational warning"}, SubjectRow{"B", "Meteorological warning"},
                      SubjectRow{"C", "Ice report"}, SubjectRow{"D", "Search and rescue information"},
                      SubjectRow{"E", "Meteorological forecast"}, SubjectRow{"F", "Pilot service message"},
                      SubjectRow{"G", "Decca message"}, SubjectRow{"H", "Loran message"},
                      SubjectRow{"I", "Omega message"}, SubjectRow{"J", "Satnav message"},
                      SubjectRow{"K", "Other electronic navaid message"},
                      SubjectRow{"L", "Additional navigational message"},
                      SubjectRow{"V", "Notice to fishermen"}, SubjectRow{"W", "Special services"},
                      SubjectRow{"X", "Special services"}, SubjectRow{"Y", "Special services"},
                      SubjectRow{"Z", "No message on hand (QRU)"}, SubjectRow{"T", "Special services"},
                      SubjectRow{"M", "Special services"}, SubjectRow{"a", "Special services"},
                      SubjectRow{"1", "Special services"}, SubjectRow{" ", "Special services"},
                      SubjectRow{"*", "unknown subject"},
                      SubjectRow{"\xC3\x84", "Special services"}),
    subjectRowName);

struct ExpansionCase {
    const char* name;
    const char* window;
    const char* expansion;
};

class StartCodeExpansionTest : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(StartCodeExpansionTest, BuildsTheReadableHeader) {
    EXPECT_EQ(StartCodeExpansion(QString::fromUtf8(GetParam().window)), QString::fromUtf8(GetParam().expansion));
}

INSTANTIATE_TEST_SUITE_P(
    Headers, StartCodeExpansionTest,
    ::testing::Values(ExpansionCase{"Navigational", "ZCZC EA12", " Station: E - Navigational warning 12   "},
                      ExpansionCase{"IceReport", "ZCZC IC05", " Station: I - Ice report 05   "},
                      ExpansionCase{"NoMessageOnHand", "ZCZC QZ99", " Station: Q - No message on hand (QRU) 99   "},
                      // Serial characters are copied whatever they are.
                      ExpansionCase{"SerialCopiedAsItIs", "ZCZC EB?x", " Station: E - Meteorological warning ?x   "},
                      // The character after "ZCZC" is not looked at.
                      ExpansionCase{"FifthCharacterIgnored", "ZCZC#EA12", " Station: E - Navigational warning 12   "},
                      // "*", a character the decoder could not decide, names
                      // nothing: no station, no subject; the serial shows it.
                      ExpansionCase{"UndecidedSubject", "ZCZC E*48", " Station: E - unknown subject 48   "},
                      ExpansionCase{"UndecidedStation", "ZCZC *A12", " Station: ? - Navigational warning 12   "},
                      ExpansionCase{"UndecidedSerial", "ZCZC EA*2", " Station: E - Navigational warning *2   "},
                      ExpansionCase{"UndecidedSerialEnd", "ZCZC EA1*", " Station: E - Navigational warning 1*   "},
                      ExpansionCase{"AllUndecided", "ZCZC ****", " Station: ? - unknown subject **   "},
                      ExpansionCase{"NonAsciiCharacters", "ZCZC \xE2\x82\xAC" "D\xF0\x9F\x98\x80" "7",
                                    " Station: \xE2\x82\xAC - Search and rescue information \xF0\x9F\x98\x80" "7   "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeStartCodeTest, AppendsInTheStartCodeColourAndLogsTheSameText) {
    SettingsStore settings = colouredSettings();
    const FixedUtcClock clock(QDateTime::fromSecsSinceEpoch(0));
    TestOutput output(settings, clock);
    output.memoryPane.append(QStringLiteral("X"), kTextColour);

    messages::DecodeStartCode(QStringLiteral("ZCZC EA12"), settings, output);

    const QString expansion = QStringLiteral(" Station: E - Navigational warning 12   ");
    EXPECT_EQ(output.memoryPane.text(), "X" + expansion);
    EXPECT_EQ(colourCodes(output.memoryPane), "t" + QString(expansion.size(), u's'));
    EXPECT_EQ(output.logged, expansion);
}

}  // namespace
