/*
 * Drives the Setup page on its own, on an anchored page inside a bare widget, against a settings
 * store filled with the defaults. Each table row changes one control, checks that its setting
 * changed in the store, and counts the tuningChanged signals the change caused.
 */
#include "settings/PrefsFile.h"
#include "settings/SettingsStore.h"
#include "ui/AnchoredPage.h"
#include "ui/SetupPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The Setup page on a page of its own, without the main window: each control
// stores its setting, and only the five tuning settings are announced.
TEST(SetupPage, EachControlStoresItsSettingAndOnlyTheTuningIsAnnounced) {
    SettingsStore settings;
    applyPrefsDefaults(settings);
    // A colour picker that returns no colour for any request.
    const ColourPicker noColour = [](Colour, const QString&) { return std::optional<Colour>(); };
    QWidget area;
    AnchoredPage page(&area, QSize(890, 496));
    SetupPage setup(page, settings, noColour);
    int announced = 0;
    QObject::connect(&setup, &SetupPage::tuningChanged, [&] { ++announced; });
    // The timestamp settings are shown and the controls are filled from the store before the
    // snapshot is taken, so every row starts from controls that hold the stored values.
    setup.ShowTimestampSettings();
    setup.SetControlsFromPrefs();
    // A snapshot of the values shown: each check box row sets the opposite of what it showed, so
    // its state is certain to change.
    const SettingsStore shown = settings;

    const SetupPage::Controls& c = setup.controls();
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<bool()> stored;
        bool tuning;
    } cases[] = {
        {"centre", [&] { c.TextFieldCenterFrequency->setText(QStringLiteral("1500")); },
         [&] { return settings.prefsCenterFreq == 1500; }, true},
        {"invert", [&] { c.CheckBoxInvert->setChecked(!shown.prefsInvert); },
         [&] { return settings.prefsInvert != shown.prefsInvert; }, true},
        {"unshift", [&] { c.CheckBoxUnshiftOnSpace->setChecked(!shown.prefsUnshiftOnSpace); },
         [&] { return settings.prefsUnshiftOnSpace != shown.prefsUnshiftOnSpace; }, true},
        {"re-lock wait", [&] { c.TextFieldRelockWaitTime->setText(QStringLiteral("12")); },
         [&] { return settings.prefsMaxSecsSinceMinError == 12; }, true},
        {"re-lock noise", [&] { c.PopupMenuRequiredMinErrorForSecs->setCurrentIndex(3); },
         [&] { return settings.prefsRequiredMinErrorForSecs == 3; }, true},
        {"AFC", [&] { c.CheckBoxAFC->setChecked(!shown.prefsUseAFC); },
         [&] { return settings.prefsUseAFC != shown.prefsUseAFC; }, false},
        {"auto clear", [&] { c.TextFieldAutoClearTextLength->setText(QStringLiteral("700")); },
         [&] { return settings.prefsAutoClearLength == 700; }, false},
        {"decoders", [&] { c.PopupMenuNumDecoders->setCurrentIndex(4); },
         [&] { return settings.prefsNumDecoders == 5; }, false},
        {"timestamp string", [&] { c.TextFieldTimestampString->setText(QStringLiteral("HH:mm")); },
         [&] { return settings.prefsDateFormatString == QStringLiteral("HH:mm"); }, false},
        {"decode start code", [&] { c.CheckBoxDecodeStartCode->setChecked(!shown.prefsDecodeStartCode); },
         [&] { return settings.prefsDecodeStartCode != shown.prefsDecodeStartCode; }, false},
    };
    // The rows run in order on one page and one store, and each changes a different setting, so
    // earlier rows do not upset later checks. The decoders menu at index 4 stores 5 decoders,
    // while the re-lock noise menu stores its index, 3.
    for (const auto& row : cases) {
        const int before = announced;
        row.change();
        EXPECT_TRUE(row.stored()) << row.name;
        EXPECT_EQ(announced - before, row.tuning ? 1 : 0) << row.name;
    }
}

}  // namespace
