#pragma once

#include "app/NavAreas.h"
#include "common/UtcClock.h"
#include "reference/SkedText.h"
#include "reference/WindowSked.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A schedule window over schedule files in a scratch folder, its own
// settings and a clock that stands still.
class SkedFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        settings.navAreas = navAreaLabels();
        settings.prefsCenterFreq = 2000;
    }

    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    WindowSked& openWindow() {
        window = std::make_unique<WindowSked>(clock, settings, hfText, mfText);
        window->Event_Open();
        return *window;
    }

    static QDateTime utc(int hour, int minute, int second) {
        return QDateTime(QDate(2026, 12, 12), QTime(hour, minute, second), Qt::UTC);
    }

    QTemporaryDir folder;
    SettingsStore settings;
    FixedUtcClock clock{utc(12, 0, 40)};
    SkedTextCache hfText{QStringLiteral("hf-sked.txt"), [this] { return folder.path(); }};
    SkedTextCache mfText{QStringLiteral("mf-sked.txt"), [this] { return folder.path(); }};
    std::unique_ptr<WindowSked> window;
};
