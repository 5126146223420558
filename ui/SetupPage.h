#pragma once

#include "ui/ColourPicker.h"

#include <QObject>

#include <cstdint>

class AnchoredPage;
class Canvas;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
struct SettingsStore;

// The main window's "Setup" page: the settings that are not tied to one
// decoder. Its handlers store what the user enters in the settings; the
// five tuning settings are sent to the library by whoever listens to
// tuningChanged (the receiver). The page makes its controls and connects them
// to its own handlers, which carry the names the Setup page's handlers are
// known by.
// Positions are window coordinates in the design window.
class SetupPage final : public QObject {
    Q_OBJECT
public:
    // The page's controls, by the names the handlers carry.
    struct Controls {
        QLabel* Label1 = nullptr;
        QLineEdit* TextFieldCenterFrequency = nullptr;
        QLabel* Label2 = nullptr;
        QCheckBox* CheckBoxInvert = nullptr;
        QCheckBox* CheckBoxUnshiftOnSpace = nullptr;
        QLabel* Label3 = nullptr;
        QLabel* Label4 = nullptr;
        QLineEdit* TextFieldRelockWaitTime = nullptr;
        QComboBox* PopupMenuRequiredMinErrorForSecs = nullptr;
        QLabel* Label5 = nullptr;
        QLabel* Label6 = nullptr;
        QLineEdit* TextFieldAutoClearTextLength = nullptr;
        QLabel* Label7 = nullptr;
        QCheckBox* CheckBoxPrintDecodeFileInformation = nullptr;
        QLabel* Label8 = nullptr;
        QComboBox* PopupMenuNumDecoders = nullptr;
        QLabel* Label9 = nullptr;
        QLabel* Label10 = nullptr;
        QLabel* Label11 = nullptr;
        QLabel* Label12 = nullptr;
        QLineEdit* TextFieldTimestampPeriod = nullptr;
        QLabel* Label13 = nullptr;
        QLineEdit* TextFieldTimestampString = nullptr;
        QLineEdit* TextFieldTimestampLocale = nullptr;
        QLabel* Label14 = nullptr;
        Canvas* CanvasDateTimestampColor = nullptr;
        QCheckBox* CheckBoxTimestampStartCode = nullptr;
        QCheckBox* CheckBoxDecodeStartCode = nullptr;
        QCheckBox* CheckBoxAFC = nullptr;
    };

    // Makes the controls on the page with their design values, each with its
    // handler attached after them, so that building the page stores no
    // setting. The swatch asks pickColour for a colour.
    SetupPage(AnchoredPage& page, SettingsStore& settings, const ColourPicker& pickColour);
    SetupPage(const SetupPage&) = delete;
    SetupPage& operator=(const SetupPage&) = delete;

    const Controls& controls() const { return controls_; }

    // ---- SetupPage.cpp ----
    // The timestamp controls show the stored settings (the window's start-up, first step).
    void ShowTimestampSettings();
    // The remaining controls show the stored settings (the window's start-up, last step).
    void SetControlsFromPrefs();
    // Selects the row whose number is nearest to the value; the first of equal distances wins.
    static void SetPopupToNearestValue(QComboBox* popup, std::int64_t value);

    // ---- SetupPageHandlers.cpp: the handlers of the controls ----
    void TextFieldCenterFrequency_TextChange();
    void CheckBoxInvert_Action();
    void CheckBoxUnshiftOnSpace_Action();
    void TextFieldRelockWaitTime_TextChange();
    void PopupMenuRequiredMinErrorForSecs_Change();
    void CheckBoxAFC_Action();
    void TextFieldAutoClearTextLength_TextChange();
    void CheckBoxPrintDecodeFileInformation_Action();
    void PopupMenuNumDecoders_Change();
    void TextFieldTimestampPeriod_TextChange();
    void TextFieldTimestampString_TextChange();
    void TextFieldTimestampLocale_TextChange();
    void CanvasDateTimestampColor_Paint(QPainter& g) const;
    bool CanvasDateTimestampColor_MouseDown(int x, int y);
    void CheckBoxTimestampStartCode_Action();
    void CheckBoxDecodeStartCode_Action();

signals:
    // One of the five tuning settings was stored.
    void tuningChanged();

private:
    void CreateControlsUpToSwatch();
    void CreateRemainingControls();

    AnchoredPage& page_;
    SettingsStore& settings_;
    const ColourPicker& pickColour_;
    Controls controls_;
};
