#include "messages/TextAreaPane.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

const Colour kRed(255, 0, 0);
const Colour kBlue(0, 0, 255);

// The colours of the document's characters, one letter per UTF-16 unit:
// r red, b blue, ? anything else.
QString colourLetters(QTextDocument& document) {
    QString letters;
    QTextCursor cursor(&document);
    for (int pos = 1; pos < document.characterCount(); ++pos) {
        cursor.setPosition(pos);
        const QColor c = cursor.charFormat().foreground().color();
        letters += c == QColor(255, 0, 0) ? u'r' : c == QColor(0, 0, 255) ? u'b' : u'?';
    }
    return letters;
}

TEST(TextAreaPaneTest, AppendsAtTheEndInTheColour) {
    QTextDocument document;
    TextAreaPane pane(document);
    pane.append(QStringLiteral("AB"), kRed);
    pane.append(QStringLiteral("C\nD"), kBlue);
    EXPECT_EQ(pane.text(), QStringLiteral("ABC\nD"));
    EXPECT_EQ(pane.length(), 5);
    EXPECT_EQ(colourLetters(document), QStringLiteral("rrbbb"));
}

// A notice goes before the line it would cut, which goes on whole after it:
// "WARN", a notice, "ING" reads as the notice, then "WARNING".
TEST(TextAreaPaneTest, ANoticeNeverCutsADecodedLine) {
    const struct {
        const char* before;
        int at;  // -1: the end
        const char* after;
        // Per position after "ING" was appended in red; at the start of a
        // line the letter is that of the line's first character.
        const char* letters;
    } cases[] = {
        {"", -1, "Note\nING", "????rrrr"},
        {"GALE\nWARN", -1, "GALE\nNote\nWARNING", "rrrr?????rrrrrrrr"},
        {"ZCZC ", -1, "Note\nZCZC ING", "????rrrrrrrrr"},
        {"NNNN\n", -1, "NNNN\nNote\nING", "rrrr?????rrrr"},
        {"NNNN\r", -1, "NNNN\nNote\nING", "rrrr?????rrrr"},
        // Before the line that holds an earlier position, also at its start.
        {"GALE\nWARN", 2, "Note\nGALE\nWARNING", "????rrrrrrrrrrrrr"},
        {"GALE\nWARN", 5, "GALE\nNote\nWARNING", "rrrr?????rrrrrrrr"},
        {"GALE\nWARN", 99, "GALE\nNote\nWARNING", "rrrr?????rrrrrrrr"},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        TextAreaPane pane(document);
        pane.append(QString::fromUtf8(c.before), kRed);
        pane.insertNotice(QStringLiteral("Note"), c.at < 0 ? pane.endPosition() : c.at);
        pane.append(QStringLiteral("ING"), kRed);
        EXPECT_EQ(pane.text(), QString::fromUtf8(c.after)) << c.before << " at " << c.at;
        EXPECT_EQ(colourLetters(document), QString::fromUtf8(c.letters)) << c.before << " at " << c.at;
    }
}

struct RecolourCase {
    const char* name;
    const char* text;
    qsizetype count;
    const char* letters;  // per UTF-16 unit
};

class TextAreaPaneRecolourTest : public ::testing::TestWithParam<RecolourCase> {};

TEST_P(TextAreaPaneRecolourTest, RecoloursTheLastCharacters) {
    QTextDocument document;
    TextAreaPane pane(document);
    pane.append(QString::fromUtf8(GetParam().text), kRed);
    pane.colourLast(GetParam().count, kBlue);
    EXPECT_EQ(colourLetters(document), QString::fromUtf8(GetParam().letters));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, TextAreaPaneRecolourTest,
    ::testing::Values(RecolourCase{"Plain", "ZCZC EA12", 4, "rrrrrbbbb"},
                      // A character outside the basic plane is one character of two units.
                      RecolourCase{"SurrogatePair", "AB\xF0\x9F\x98\x80" "C", 2, "rrbbb"},
                      RecolourCase{"LineEndsCount", "AB\r\nC", 3, "rrbbb"},
                      RecolourCase{"ClippedToThePane", "A12", 9, "bbb"},
                      RecolourCase{"Nothing", "ABC", 0, "rrr"}),
    [](const ::testing::TestParamInfo<RecolourCase>& info) { return std::string(info.param.name); });

TEST(TextAreaPaneTest, LengthCountsCharactersNotUnits) {
    QTextDocument document;
    TextAreaPane pane(document);
    pane.append(QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80" "A"), kRed);
    EXPECT_EQ(pane.length(), 3);
}

TEST(TextAreaPaneTest, LongerThanCountsCharactersNotUnits) {
    QTextDocument document;
    TextAreaPane pane(document);
    pane.append(QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80" "A"), kRed);  // 3 characters, 4 units
    const struct {
        qsizetype limit;
        bool longer;
    } cases[] = {{2, true}, {3, false}, {4, false}, {0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(pane.longerThan(c.limit), c.longer) << c.limit;
}

// A view's selection is a cursor on the document, like this one.
TEST(TextAreaPaneTest, RecolouringLeavesTheUsersSelectionAlone) {
    QTextDocument document;
    TextAreaPane pane(document);
    pane.append(QStringLiteral("HELLO WORLD"), kRed);
    QTextCursor selection(&document);
    selection.setPosition(0);
    selection.setPosition(5, QTextCursor::KeepAnchor);

    pane.append(QStringLiteral("NNNN"), kRed);
    pane.colourLast(4, kBlue);

    EXPECT_EQ(selection.selectedText(), QStringLiteral("HELLO"));
}

TEST(TextAreaPaneTest, ClearEmptiesThePaneAndLaterTextIsAppended) {
    QTextDocument document;
    TextAreaPane pane(document);
    pane.append(QStringLiteral("OLD"), kRed);
    pane.clear();
    EXPECT_EQ(pane.length(), 0);
    pane.append(QStringLiteral("NEW"), kBlue);
    EXPECT_EQ(pane.text(), QStringLiteral("NEW"));
    EXPECT_EQ(colourLetters(document), QStringLiteral("bbb"));
}

}  // namespace
