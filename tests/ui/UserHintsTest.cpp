/*
 * Checks two helpers for the text panes: showToolTip shows its text only while the hide tooltips
 * setting is off, and scrollTextAreaToEnd leaves the scroll bar at its maximum, also when called
 * again.
 */
#include "settings/SettingsStore.h"
#include "ui/UserHints.h"

#include <QScrollBar>
#include <QTextEdit>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

TEST(UserHints, TooltipsShowUnlessSwitchedOff) {
    SettingsStore settings;
    for (bool hide : {true, false}) {
        // Hides any earlier tooltip first, so the check sees only this round's call.
        QToolTip::hideText();
        settings.prefsHideTooltips = hide;
        showToolTip(settings, QStringLiteral("Input audio gain"));
        EXPECT_EQ(QToolTip::isVisible(), !hide) << hide;
        EXPECT_EQ(QToolTip::text(), hide ? QString() : QStringLiteral("Input audio gain")) << hide;
    }
    QToolTip::hideText();
}

TEST(UserHints, ScrollingToTheEndStaysAtTheEnd) {
    QTextEdit area;
    area.resize(200, 100);
    area.setPlainText(QString(QStringLiteral("line\n")).repeated(100));
    area.show();
    for (int i = 0; i < 2; ++i) {
        scrollTextAreaToEnd(&area);
        EXPECT_GT(area.verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(area.verticalScrollBar()->value(), area.verticalScrollBar()->maximum());
    }
}

}  // namespace
