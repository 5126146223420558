/*
 * Checks that BuildNavAreas fills the store's navAreas with 21 labels, each a number, two spaces
 * and its Roman numeral.
 */
#include "TestApp.h"
#include "app/App.h"

#include <gtest/gtest.h>

TEST(NavAreas, BuildsTwentyOneLabelsWithTwoBlanks) {
    App& app = testApp();
    app.BuildNavAreas();
    // Called twice: a list that grew on each call would hold 42 entries.
    app.BuildNavAreas();
    ASSERT_EQ(app.settings().navAreas.size(), 21);
    EXPECT_EQ(app.settings().navAreas.front(), QStringLiteral("1  I"));
    EXPECT_EQ(app.settings().navAreas.at(3), QStringLiteral("4  IV"));
    EXPECT_EQ(app.settings().navAreas.at(8), QStringLiteral("9  IX"));
    EXPECT_EQ(app.settings().navAreas.at(17), QStringLiteral("18  XVIII"));
    EXPECT_EQ(app.settings().navAreas.back(), QStringLiteral("21  XXI"));
}
