#pragma once

#include "TestLibrary.h"
#include "app/AppDialogs.h"
#include "common/UtcClock.h"
#include "decoding/SignalLibrary.h"
#include "settings/PrefsFile.h"
#include "ui/Window1.h"


#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A main window that talks to the scriptable test library, with settings of
// its own, those of a first start, and a clock that stands still.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testlib_Reset();
        applyPrefsDefaults(settings_);
    }

    void TearDown() override { window.reset(); }

    // The settings the window reads and writes.
    SettingsStore& settings() { return settings_; }

    Window1& openWindow(int decoders) {
        settings_.prefsNumDecoders = decoders;
        window = std::make_unique<Window1>(library, clock, settings_, pickColour);
        window->Event_Open();
        return *window;
    }

    // Gives the decoder an input device row, without starting it, so that it gets timestamps.
    static void selectDevice(Window1& w, int decoder) {
        DecoderChannel& channel = w.receiver().channel(decoder);
        QStringList rows = channel.InputRows();
        rows.prepend(QStringLiteral("USB Audio"));
        channel.ShowDeviceRows(rows, 0, false, {});
    }

    // Runs the event loop until the library receives a call of that name,
    // as the receiver's timers make by themselves; false after a minute.
    static bool waitForCall(const std::string& name) {
        const std::int64_t mark = testlib_CallCount();
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            for (std::int64_t i = mark; i < testlib_CallCount(); ++i)
                if (std::string(testlib_Call(i)).rfind(name + "(", 0) == 0)
                    return true;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return false;
    }

    SignalLibrary library{QStringLiteral(KESTRUN_TESTLIB_PATH)};
    FixedUtcClock clock{QDateTime(QDate(2026, 12, 12), QTime(12, 0, 40), Qt::UTC)};
    ColourPicker pickColour = desktopDialogs().pickColour;
    std::unique_ptr<Window1> window;

private:
    SettingsStore settings_;
};
