#include "app/App.h"

#include <QScrollBar>
#include <QTextEdit>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

TEST(AppHelpers, TooltipsShowUnlessSwitchedOff) {
    App& app = App::instance();
    for (bool hide : {true, false}) {
        QToolTip::hideText();
        app.settings().prefsHideTooltips = hide;
        app.MyShowToolTip(QStringLiteral("Input audio gain"));
        EXPECT_EQ(QToolTip::isVisible(), !hide) << hide;
        EXPECT_EQ(QToolTip::text(), hide ? QString() : QStringLiteral("Input audio gain")) << hide;
    }
    QToolTip::hideText();
    app.settings().prefsHideTooltips = false;
}

TEST(AppHelpers, ScrollingToTheEndStaysAtTheEnd) {
    QTextEdit area;
    area.resize(200, 100);
    area.setPlainText(QString(QStringLiteral("line\n")).repeated(100));
    area.show();
    for (int i = 0; i < 2; ++i) {
        App::instance().ScrollTextAreaToEnd(&area);
        EXPECT_GT(area.verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(area.verticalScrollBar()->value(), area.verticalScrollBar()->maximum());
    }
}

}  // namespace
