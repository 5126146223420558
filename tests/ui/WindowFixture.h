#pragma once

#include "TestLibrary.h"
#include "app/App.h"
#include "common/UtcClock.h"
#include "decoding/SignalLibrary.h"
#include "settings/PrefsFile.h"
#include "ui/Window1.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include <memory>

// A main window that talks to the scriptable test library, with the
// settings of a first start and a clock that stands still.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testlib_Reset();
        App& app = App::instance();
        app.settings() = SettingsStore{};
        applyPrefsDefaults(app.settings());
    }

    void TearDown() override { window.reset(); }

    static App& app() { return App::instance(); }

    Window1& openWindow(int decoders) {
        app().settings().prefsNumDecoders = decoders;
        window = std::make_unique<Window1>(library, clock, app().settings(), app().dialogs.pickColour);
        window->Event_Open();
        return *window;
    }

    // Gives the decoder an input device, so that it gets timestamps.
    static void selectDevice(Window1& w, int decoder) {
        QComboBox* menu = w.tab(decoder).controls().SoundInputPopupMenu;
        const QSignalBlocker blocker(menu);
        menu->insertItem(0, QStringLiteral("USB Audio"));
        menu->setCurrentIndex(0);
    }

    SignalLibrary library{QStringLiteral(KESTRUN_TESTLIB_PATH)};
    FixedUtcClock clock{QDateTime(QDate(2026, 12, 12), QTime(12, 0, 40), Qt::UTC)};
    std::unique_ptr<Window1> window;
};
