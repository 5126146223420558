#include "reference/SkedList.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

SkedEntryClass mf(double kHz, std::int64_t time, const char* id, const char* navarea) {
    SkedEntryClass e;
    e.frequency = kHz;
    e.time = time;
    e.callsign = QStringLiteral("CALL");
    e.country = QStringLiteral("Country");
    e.location = QStringLiteral("Place");
    e.id = QString::fromLatin1(id);
    e.navarea = QString::fromLatin1(navarea);
    return e;
}

QStringList ids(const std::vector<SkedRow>& rows) {
    QStringList out;
    for (const SkedRow& row : rows)
        out << row[3];
    return out;
}

const std::vector<SkedEntryClass> kMf = {
    mf(518.0, 0, "A", "1  I"),    mf(518.5, 10, "B", "1  I"),  mf(490.0, 20, "C", "2  II"),
    mf(517.9, 30, "D", "4  IV"),  mf(518.0, 40, "E", "4  IV"), mf(518.0, 50, "F", ""),
    mf(518.0, 60, "G", "1 I"),
};

TEST(SkedListRows, BandsSplitOnExactly518AndTheFilterHidesItsAreas) {
    struct Case {
        bool on518;
        QStringList ignored;
        QStringList expected;
    };
    const Case cases[] = {
        {true, {}, {"A", "E", "F", "G"}},
        {false, {}, {"B", "C", "D"}},
        {true, {"1  I"}, {"E", "F", "G"}},  // an empty or odd NAVAREA stays visible
        {false, {"1  I", "4  IV"}, {"C"}},
        {true, {"1  i", " 4  IV"}, {"A", "E", "F", "G"}},  // whole labels, exactly as written
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(mfRows(kMf, c.on518, c.ignored)), c.expected) << c.on518 << c.ignored.join('|').toStdString();
}

TEST(SkedListRows, CellsFollowTheColumnOrderAndPatterns) {
    const SkedRow mfRow = mfRows({mf(518.0, 30, "A", "1  I")}, true, {})[0];
    EXPECT_EQ(mfRow, (SkedRow{"518", "0030", "CALL", "A", "Place", "Country", "1  I"}));

    SkedEntryClass hf = mf(8416.5, 930, "", "");
    const SkedRow hfRow = hfRows({hf})[0];
    EXPECT_EQ(hfRow, (SkedRow{"8416.5", "0930", "CALL", "", "Place", "Country", ""}));
    hf.frequency = 12579.0;
    hf.time = 1405;
    EXPECT_EQ(hfRows({hf})[0][0], "12579.0");
    EXPECT_EQ(hfRows({hf})[0][1], "1405");
}

TEST(SkedListRows, HfIgnoresTheFilterAndNoBandListsNothing) {
    const std::vector<SkedEntryClass> hf = {mf(6314, 30, "", "1  I")};
    EXPECT_EQ(bandRows(kBandHf, kMf, hf, {"1  I"}).size(), 1u);
    EXPECT_EQ(bandRows(-1, kMf, hf, {}).size(), 0u);
    EXPECT_EQ(bandRows(3, kMf, hf, {}).size(), 0u);
    EXPECT_EQ(bandRows(kBand518, kMf, hf, {}).size(), 4u);
    EXPECT_EQ(bandRows(kBandOtherMf, kMf, hf, {}).size(), 3u);
}

TEST(SkedListColumns, WidthsPerBandAndTheirShares) {
    EXPECT_EQ(columnWidthsFor(kBand518), "55,50,75,40,*,*,80");
    EXPECT_EQ(columnWidthsFor(kBandOtherMf), "55,50,75,40,*,*,80");
    EXPECT_EQ(columnWidthsFor(-1), "55,50,75,40,*,*,80");
    EXPECT_EQ(columnWidthsFor(kBandHf), "80,50,75,0,*,*,0");
    EXPECT_EQ(resolveColumnWidths("55,50,75,40,*,*,80", 560), (std::vector<int>{55, 50, 75, 40, 130, 130, 80}));
    EXPECT_EQ(resolveColumnWidths("80,50,75,0,*,*,0", 305), (std::vector<int>{80, 50, 75, 0, 50, 50, 0}));
    EXPECT_EQ(resolveColumnWidths("55,50,75,40,*,*,80", 100), (std::vector<int>{55, 50, 75, 40, 0, 0, 80}));
}

std::vector<QString> utcCells(std::initializer_list<const char*> cells) {
    std::vector<QString> out;
    for (const char* c : cells)
        out.push_back(QString::fromLatin1(c));
    return out;
}

std::vector<QString> evenRows(int count) {
    std::vector<QString> out;
    for (int i = 0; i < count; ++i)
        out.push_back(QString::number(i * 10).rightJustified(4, '0'));
    return out;
}

TEST(SkedListCurrent, SelectsTheRowBeforeTheFirstAtOrAfterTheTime) {
    struct Case {
        const char* name;
        std::vector<QString> cells;
        std::int64_t time;
        int visible;
        std::optional<ListPosition> expected;
    };
    const auto at = [](int row, int scroll) { return std::optional<ListPosition>(ListPosition{row, scroll}); };
    const Case cases[] = {
        {"row 40, 16 visible", evenRows(60), 400, 16, at(39, 32)},
        {"row 40, 15 visible", evenRows(60), 400, 15, at(39, 32)},
        {"row 3, near the top", evenRows(60), 30, 16, at(2, 0)},
        {"between rows", evenRows(60), 395, 16, at(39, 32)},
        {"at or before the first row", evenRows(60), 0, 16, at(0, 0)},
        {"later than every row", evenRows(60), 2359, 16, std::nullopt},
        {"empty list", {}, 1200, 16, std::nullopt},
        {"short list, last row qualifies", evenRows(12), 110, 16, at(10, 3)},
        {"rows out of order: list order decides", utcCells({"1200", "0300", "1300"}), 1000, 16, at(0, 0)},
        {"unreadable cells read as 0", utcCells({"abc", "", "0500"}), 100, 16, at(1, 0)},
        {"just past midnight", utcCells({"0000", "0010", "2350"}), 0, 16, at(0, 0)},
        {"last minute of the day", utcCells({"0000", "0010", "2350"}), 2359, 16, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<ListPosition> got = currentPosition(c.cells, c.time, c.visible);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got) {
            EXPECT_EQ(got->selectedRow, c.expected->selectedRow) << c.name;
            EXPECT_EQ(got->scrollPosition, c.expected->scrollPosition) << c.name;
        }
    }
}

TEST(SkedListCurrent, VisibleRowsAreWholeRowsOfTheListHeight) {
    EXPECT_EQ(visibleRowCount(328, 20), 16);
    EXPECT_EQ(visibleRowCount(319, 20), 15);
    EXPECT_EQ(visibleRowCount(10, 20), 0);
    EXPECT_EQ(visibleRowCount(328, 0), 0);
}

TEST(SkedListClock, TimeOfDayAndTitleAreUtcWhateverTheZone) {
    const QDateTime inParis(QDate(2026, 12, 12), QTime(10, 5, 7), QTimeZone("Europe/Paris"));
    EXPECT_EQ(timeOfDay(inParis), 905);
    EXPECT_EQ(skedWindowTitle(57, 12, inParis), "Number of Schedules: 57 MF and 12 HF / 09:05:07 UTC");
    const QDateTime midnight(QDate(2026, 12, 13), QTime(0, 0, 0), Qt::UTC);
    EXPECT_EQ(timeOfDay(midnight), 0);
    EXPECT_EQ(skedWindowTitle(0, 0, midnight), "Number of Schedules: 0 MF and 0 HF / 00:00:00 UTC");
}

}  // namespace
