#include "app/NavAreas.h"
#include "reference/SkedCommands.h"

#include <gtest/gtest.h>

namespace {

TEST(SkedCellClick, CopiesTheCellOrWithShiftOnKhzTheDialFrequency) {
    struct Case {
        const char* cell;
        int column;
        bool shift;
        std::int64_t centreHz;
        const char* expected;
    };
    const Case cases[] = {
        {"518", 0, false, 2000, "518"},
        {"518", 0, true, 2000, "516"},
        {"518", 0, true, 1700, "516.3"},
        {"8416.5", 0, true, 1700, "8414.8"},
        {"4209.5", 0, true, 2000, "4207.5"},
        {"12579.0", 0, true, 1234, "12577.766"},
        {"", 0, true, 2000, "-2"},
        {"abc", 0, true, 1700, "-1.7"},
        {"518", 0, true, 0, "518"},
        {"0930", 1, true, 2000, "0930"},
        {"Svalbard", 4, true, 2000, "Svalbard"},
        {"1  I", 6, false, 2000, "1  I"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellClickClipboardText(c.cell, c.column, c.shift, c.centreHz), c.expected)
            << c.cell << " column " << c.column << " shift " << c.shift << " at " << c.centreHz;
}

TEST(SkedAreaMenu, OneCheckedItemPerShownAreaThenSelectAndDeselectAll) {
    const QStringList areas = navAreaLabels();
    std::vector<NavAreaMenuItem> items = navAreaMenuItems(areas, {});
    ASSERT_EQ(items.size(), 23u);
    for (int k = 0; k < 21; ++k) {
        EXPECT_EQ(items[k].text, areas[k]);
        EXPECT_EQ(items[k].tag, k);
        EXPECT_TRUE(items[k].checked);
    }
    EXPECT_EQ(items[21].text, "Select All");
    EXPECT_EQ(items[21].tag, 200);
    EXPECT_EQ(items[22].text, "Deselect All");
    EXPECT_EQ(items[22].tag, 201);

    items = navAreaMenuItems(areas, {"4  IV"});
    EXPECT_FALSE(items[3].checked);
    EXPECT_TRUE(items[0].checked);
}

TEST(SkedAreaMenu, ChoicesEditTheHiddenAreas) {
    const QStringList areas = navAreaLabels();
    struct Case {
        const char* name;
        QStringList before;
        std::vector<int> tags;
        QStringList after;
    };
    const Case cases[] = {
        {"new labels go to the end", {}, {3, 0}, {"4  IV", "1  I"}},
        {"a hidden area is shown again", {"4  IV", "1  I"}, {3}, {"1  I"}},
        {"a toggle removes one copy only", {"1  I", "2  II", "1  I"}, {0}, {"2  II", "1  I"}},
        {"select all clears every copy", {"1  I", "1  I", "9  IX"}, {200}, {}},
        {"deselect all hides all in order", {"9  IX"}, {201}, areas},
        {"a tag that names no item changes nothing", {"9  IX"}, {21, -1, 199, 202}, {"9  IX"}},
    };
    for (const Case& c : cases) {
        QStringList ignored = c.before;
        for (int tag : c.tags)
            applyNavAreaChoice(tag, areas, ignored);
        EXPECT_EQ(ignored, c.after) << c.name;
    }
}

TEST(SkedAreaMenu, AfterDeselectAllNoItemIsChecked) {
    const QStringList areas = navAreaLabels();
    QStringList ignored;
    applyNavAreaChoice(kDeselectAllTag, areas, ignored);
    for (const NavAreaMenuItem& item : navAreaMenuItems(areas, ignored))
        EXPECT_FALSE(item.checked) << item.text.toStdString();
}

}  // namespace
