#include "ui/SetupPage.h"

#include "decoding/NearestRow.h"
#include "settings/SettingsStore.h"
#include "ui/AnchoredPage.h"
#include "ui/Canvas.h"
#include "ui/DesignControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "vuzozedeverizi.h"

// The Setup page's controls, made in this order, and their filling from the settings.

namespace {

// Rows for the values first … last, appended without raising the popup's
// change handling and left with no row selected, so that selecting the row
// to show afterwards always stores what it shows.
void AppendNumberRows(QComboBox* popup, int first, int last) {
    const QSignalBlocker quiet(popup);
    for (int value = first; value <= last; ++value)
        popup->addItem(QString::number(value));
    popup->setCurrentIndex(-1);
}

}  // namespace

SetupPage::SetupPage(AnchoredPage& page, SettingsStore& settings, const ColourPicker& pickColour)
    : page_(page), settings_(settings), pickColour_(pickColour) {
    CreateControlsUpToSwatch();
    CreateRemainingControls();
}

void SetupPage::CreateControlsUpToSwatch() {
    Controls& c = controls_;
    AnchoredPage& page = page_;
    const auto label = [&page](const QString& text, QRect frame) {
        QLabel* control = newLabel(text, LabelBackground::Opaque);
        page.place(control, frame);
        return control;
    };
    const auto field = [&page](QRect frame) {
        QLineEdit* control = newTextField();
        page.place(control, frame);
        return control;
    };
    const auto box = [&page](const QString& caption, QRect frame) {
        QCheckBox* control = newCheckBox(caption);
        page.place(control, frame);
        return control;
    };
    const auto popup = [&page](QRect frame) {
        QComboBox* control = newPopupMenu({});
        page.place(control, frame);
        return control;
    };

    c.Label1 = label(QStringLiteral("Center Frequency:"), {20, 38, 125, 20});
    c.TextFieldCenterFrequency = field({157, 37, 60, 22});
    connect(c.TextFieldCenterFrequency, &QLineEdit::textChanged, this,
            [this] { TextFieldCenterFrequency_TextChange(); });
    c.Label2 = label(QStringLiteral("Hz"), {229, 38, 39, 20});
    c.CheckBoxInvert = box(QStringLiteral("Invert"), {20, 70, 100, 20});
    connect(c.CheckBoxInvert, &QCheckBox::toggled, this, [this] { CheckBoxInvert_Action(); });
    c.CheckBoxUnshiftOnSpace = box(QStringLiteral("Unshift on space"), {20, 102, 139, 20});
    connect(c.CheckBoxUnshiftOnSpace, &QCheckBox::toggled, this, [this] { CheckBoxUnshiftOnSpace_Action(); });
    c.Label3 = label(QStringLiteral("Re-lock wait time:"), {20, 134, 125, 20});
    c.Label4 = label(QStringLiteral("Re-lock max noise:"), {20, 166, 125, 20});
    c.TextFieldRelockWaitTime = field({157, 133, 60, 22});
    connect(c.TextFieldRelockWaitTime, &QLineEdit::textChanged, this,
            [this] { TextFieldRelockWaitTime_TextChange(); });
    c.PopupMenuRequiredMinErrorForSecs = popup({157, 165, 80, 20});
    connect(c.PopupMenuRequiredMinErrorForSecs, &QComboBox::currentIndexChanged, this,
            [this] { PopupMenuRequiredMinErrorForSecs_Change(); });
    c.Label5 = label(QStringLiteral("seconds"), {229, 134, 100, 20});
    c.Label6 = label(QStringLiteral("Auto clear text:"), {20, 198, 112, 20});
    c.TextFieldAutoClearTextLength = field({157, 197, 80, 22});
    connect(c.TextFieldAutoClearTextLength, &QLineEdit::textChanged, this,
            [this] { TextFieldAutoClearTextLength_TextChange(); });
    c.Label7 = label(QStringLiteral("characters"), {249, 198, 100, 20});
    c.CheckBoxPrintDecodeFileInformation = box(QStringLiteral("Print decode file information"), {20, 230, 197, 20});
    connect(c.CheckBoxPrintDecodeFileInformation, &QCheckBox::toggled, this,
            [this] { CheckBoxPrintDecodeFileInformation_Action(); });
    c.Label8 = label(QStringLiteral("Number of decoders:"), {20, 262, 125, 20});
    c.PopupMenuNumDecoders = popup({157, 261, 80, 20});
    connect(c.PopupMenuNumDecoders, &QComboBox::currentIndexChanged, this, [this] { PopupMenuNumDecoders_Change(); });
    c.Label9 = label(QStringLiteral("Restart to take effect"), {249, 262, 150, 20});
    c.Label10 = label(QStringLiteral("Timestamp Period:"), {20, 294, 122, 20});
    c.Label11 = label(QStringLiteral("Timestamp String:"), {20, 326, 122, 20});
    c.Label12 = label(QStringLiteral("Timestamp Locale:"), {20, 357, 125, 20});
    c.TextFieldTimestampPeriod = field({157, 293, 60, 22});
    connect(c.TextFieldTimestampPeriod, &QLineEdit::textChanged, this,
            [this] { TextFieldTimestampPeriod_TextChange(); });
    c.Label13 = label(QStringLiteral("minutes"), {229, 294, 100, 20});
    c.TextFieldTimestampString = field({157, 325, 713, 22});
    connect(c.TextFieldTimestampString, &QLineEdit::textChanged, this,
            [this] { TextFieldTimestampString_TextChange(); });
    c.TextFieldTimestampLocale = field({157, 356, 713, 22});
    connect(c.TextFieldTimestampLocale, &QLineEdit::textChanged, this,
            [this] { TextFieldTimestampLocale_TextChange(); });
    c.Label14 = label(QStringLiteral("Color:"), {330, 294, 46, 20});
    c.CanvasDateTimestampColor = new Canvas;
    page.place(c.CanvasDateTimestampColor, {388, 294, 100, 20});
    c.CanvasDateTimestampColor->setPaintHandler([this](QPainter& g) { CanvasDateTimestampColor_Paint(g); });
    c.CanvasDateTimestampColor->setMouseDownHandler(
        [this](int x, int y) { return CanvasDateTimestampColor_MouseDown(x, y); });
}

void SetupPage::CreateRemainingControls() {
    Controls& c = controls_;
    const auto box = [this](const QString& caption, QRect frame) {
        QCheckBox* control = newCheckBox(caption);
        page_.place(control, frame);
        return control;
    };
    c.CheckBoxTimestampStartCode = box(QStringLiteral("Timestamp Start Code"), {510, 294, 168, 20});
    connect(c.CheckBoxTimestampStartCode, &QCheckBox::toggled, this, [this] { CheckBoxTimestampStartCode_Action(); });
    c.CheckBoxDecodeStartCode = box(QStringLiteral("Decode Start Code"), {712, 294, 158, 20});
    connect(c.CheckBoxDecodeStartCode, &QCheckBox::toggled, this, [this] { CheckBoxDecodeStartCode_Action(); });
    c.CheckBoxAFC = box(QStringLiteral("Automatic Frequency Control (AFC)"), {299, 38, 249, 20});
    connect(c.CheckBoxAFC, &QCheckBox::toggled, this, [this] { CheckBoxAFC_Action(); });
}

void SetupPage::ShowTimestampSettings() {
    controls_.TextFieldTimestampString->setText(settings_.prefsDateFormatString);
    controls_.TextFieldTimestampLocale->setText(settings_.prefsDateLocalString);
    controls_.TextFieldTimestampPeriod->setText(QString::number(settings_.prefsDatePrintInterval));
    controls_.CheckBoxTimestampStartCode->setChecked(settings_.prefsTimestampStartCode);
    controls_.CheckBoxDecodeStartCode->setChecked(settings_.prefsDecodeStartCode);
}

// Setting a control raises its handler, which stores the value shown: the
// stored one, except where a popup shows the nearest row to a value it lacks.
void SetupPage::SetControlsFromPrefs() {
    const Controls& c = controls_;
    c.TextFieldCenterFrequency->setText(QString::number(settings_.prefsCenterFreq));
    c.CheckBoxInvert->setChecked(settings_.prefsInvert);
    c.CheckBoxUnshiftOnSpace->setChecked(settings_.prefsUnshiftOnSpace);
    c.CheckBoxAFC->setChecked(settings_.prefsUseAFC);
    c.TextFieldRelockWaitTime->setText(QString::number(settings_.prefsMaxSecsSinceMinError));
    AppendNumberRows(c.PopupMenuRequiredMinErrorForSecs, 0, 15);
    SetPopupToNearestValue(c.PopupMenuRequiredMinErrorForSecs, settings_.prefsRequiredMinErrorForSecs);
    c.TextFieldAutoClearTextLength->setText(QString::number(settings_.prefsAutoClearLength));
    c.CheckBoxPrintDecodeFileInformation->setChecked(settings_.prefsDisplayDecodingFileText);
    AppendNumberRows(c.PopupMenuNumDecoders, 1, VZ_MAX_DECODERS);
    SetPopupToNearestValue(c.PopupMenuNumDecoders, settings_.prefsNumDecoders);
}

void SetupPage::SetPopupToNearestValue(QComboBox* popup, std::int64_t value) {
    QStringList rows;
    for (int i = 0; i < popup->count(); ++i)
        rows.append(popup->itemText(i));
    popup->setCurrentIndex(nearestRow(rows, value));
}
