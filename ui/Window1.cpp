#include "ui/Window1.h"

#include "decoding/SignalLibrary.h"
#include "settings/SettingsStore.h"
#include "ui/AnchoredPage.h"
#include "ui/Canvas.h"
#include "ui/DesignControls.h"
#include "ui/QuitWatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

Window1::Window1(SignalLibrary& library, const UtcClock& utcClock, SettingsStore& settings,
                 const ColourPicker& pickColour, QWidget* parent)
    : QMainWindow(parent), library_(library), clock_(utcClock), logs_(utcClock), settings_(settings),
      pickColour_(pickColour), recordings_(library, utcClock, settings, *this, *this) {
    watchForQuit();  // a close request must tell the quit's own close from the user's
    Layout();
    InstallMenuBar();
    AddMenuHandlers();
    CreateControls();
}

Window1::~Window1() { ReleaseMenuBar(); }

void Window1::Layout() {
    // A document window without a close button: only quitting ends it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setWindowTitle(QStringLiteral("Untitled"));
}

void Window1::CreateControls() {
    TabPanel1 = new QTabWidget;
    TabPanel1->setMinimumSize(1, 1);  // the window, not the tabs, decides how small it gets
    TabPanel1->setGeometry(0, 0, kDesignWidth, kDesignHeight);
    setCentralWidget(TabPanel1);
    AddTab();
    setupPage_ = NewPage(1, QStringLiteral("Setup"));
    TabPanel1->setCurrentIndex(0);
    CreateSetupControlsUpToSwatch();
    CreateRemainingSetupControls();

    Timer1Second = new QTimer(this);
    Timer1Second->setInterval(1000);
    connect(Timer1Second, &QTimer::timeout, this, [this] { Timer1Second_Action(); });
    Timer1Second->start();

    Timer1 = new QTimer(this);
    Timer1->setInterval(250);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Action(); });
}

void Window1::CreateSetupControlsUpToSwatch() {
    AnchoredPage* page = setupPage_;
    const auto label = [page](const QString& text, QRect frame) {
        QLabel* control = newLabel(text, LabelBackground::Opaque);
        page->place(control, frame);
        return control;
    };
    const auto field = [page](QRect frame) {
        QLineEdit* control = newTextField();
        page->place(control, frame);
        return control;
    };
    const auto box = [page](const QString& caption, QRect frame) {
        QCheckBox* control = newCheckBox(caption);
        page->place(control, frame);
        return control;
    };
    const auto popup = [page](QRect frame) {
        QComboBox* control = newPopupMenu({});
        page->place(control, frame);
        return control;
    };

    Label1 = label(QStringLiteral("Center Frequency:"), {20, 38, 125, 20});
    TextFieldCenterFrequency = field({157, 37, 60, 22});
    connect(TextFieldCenterFrequency, &QLineEdit::textChanged, this,
            [this] { TextFieldCenterFrequency_TextChange(); });
    Label2 = label(QStringLiteral("Hz"), {229, 38, 39, 20});
    CheckBoxInvert = box(QStringLiteral("Invert"), {20, 70, 100, 20});
    connect(CheckBoxInvert, &QCheckBox::toggled, this, [this] { CheckBoxInvert_Action(); });
    CheckBoxUnshiftOnSpace = box(QStringLiteral("Unshift on space"), {20, 102, 139, 20});
    connect(CheckBoxUnshiftOnSpace, &QCheckBox::toggled, this, [this] { CheckBoxUnshiftOnSpace_Action(); });
    Label3 = label(QStringLiteral("Re-lock wait time:"), {20, 134, 125, 20});
    Label4 = label(QStringLiteral("Re-lock max noise:"), {20, 166, 125, 20});
    TextFieldRelockWaitTime = field({157, 133, 60, 22});
    connect(TextFieldRelockWaitTime, &QLineEdit::textChanged, this,
            [this] { TextFieldRelockWaitTime_TextChange(); });
    PopupMenuRequiredMinErrorForSecs = popup({157, 165, 80, 20});
    connect(PopupMenuRequiredMinErrorForSecs, &QComboBox::currentIndexChanged, this,
            [this] { PopupMenuRequiredMinErrorForSecs_Change(); });
    Label5 = label(QStringLiteral("seconds"), {229, 134, 100, 20});
    Label6 = label(QStringLiteral("Auto clear text:"), {20, 198, 112, 20});
    TextFieldAutoClearTextLength = field({157, 197, 80, 22});
    connect(TextFieldAutoClearTextLength, &QLineEdit::textChanged, this,
            [this] { TextFieldAutoClearTextLength_TextChange(); });
    Label7 = label(QStringLiteral("characters"), {249, 198, 100, 20});
    CheckBoxPrintDecodeFileInformation = box(QStringLiteral("Print decode file information"), {20, 230, 197, 20});
    connect(CheckBoxPrintDecodeFileInformation, &QCheckBox::toggled, this,
            [this] { CheckBoxPrintDecodeFileInformation_Action(); });
    Label8 = label(QStringLiteral("Number of decoders:"), {20, 262, 125, 20});
    PopupMenuNumDecoders = popup({157, 261, 80, 20});
    connect(PopupMenuNumDecoders, &QComboBox::currentIndexChanged, this, [this] { PopupMenuNumDecoders_Change(); });
    Label9 = label(QStringLiteral("Restart to take effect"), {249, 262, 150, 20});
    Label10 = label(QStringLiteral("Timestamp Period:"), {20, 294, 122, 20});
    Label11 = label(QStringLiteral("Timestamp String:"), {20, 326, 122, 20});
    Label12 = label(QStringLiteral("Timestamp Locale:"), {20, 357, 125, 20});
    TextFieldTimestampPeriod = field({157, 293, 60, 22});
    connect(TextFieldTimestampPeriod, &QLineEdit::textChanged, this,
            [this] { TextFieldTimestampPeriod_TextChange(); });
    Label13 = label(QStringLiteral("minutes"), {229, 294, 100, 20});
    TextFieldTimestampString = field({157, 325, 713, 22});
    connect(TextFieldTimestampString, &QLineEdit::textChanged, this,
            [this] { TextFieldTimestampString_TextChange(); });
    TextFieldTimestampLocale = field({157, 356, 713, 22});
    connect(TextFieldTimestampLocale, &QLineEdit::textChanged, this,
            [this] { TextFieldTimestampLocale_TextChange(); });
    Label14 = label(QStringLiteral("Color:"), {330, 294, 46, 20});
    CanvasDateTimestampColor = new Canvas;
    page->place(CanvasDateTimestampColor, {388, 294, 100, 20});
    CanvasDateTimestampColor->setPaintHandler([this](QPainter& g) { CanvasDateTimestampColor_Paint(g); });
    CanvasDateTimestampColor->setMouseDownHandler(
        [this](int x, int y) { return CanvasDateTimestampColor_MouseDown(x, y); });
}

void Window1::CreateRemainingSetupControls() {
    const auto box = [this](const QString& caption, QRect frame) {
        QCheckBox* control = newCheckBox(caption);
        setupPage_->place(control, frame);
        return control;
    };
    CheckBoxTimestampStartCode = box(QStringLiteral("Timestamp Start Code"), {510, 294, 168, 20});
    connect(CheckBoxTimestampStartCode, &QCheckBox::toggled, this, [this] { CheckBoxTimestampStartCode_Action(); });
    CheckBoxDecodeStartCode = box(QStringLiteral("Decode Start Code"), {712, 294, 158, 20});
    connect(CheckBoxDecodeStartCode, &QCheckBox::toggled, this, [this] { CheckBoxDecodeStartCode_Action(); });
    CheckBoxAFC = box(QStringLiteral("Automatic Frequency Control (AFC)"), {299, 38, 249, 20});
    connect(CheckBoxAFC, &QCheckBox::toggled, this, [this] { CheckBoxAFC_Action(); });
}

void Window1::Event_Open() {

    TextFieldTimestampString->setText(settings_.prefsDateFormatString);
    TextFieldTimestampLocale->setText(settings_.prefsDateLocalString);
    TextFieldTimestampPeriod->setText(QString::number(settings_.prefsDatePrintInterval));
    CheckBoxTimestampStartCode->setChecked(settings_.prefsTimestampStartCode);
    CheckBoxDecodeStartCode->setChecked(settings_.prefsDecodeStartCode);

    opened_ = true;  // the designed tab is decoder 0's from here on
    SetNumberOfDecoders(int(settings_.prefsNumDecoders));

    for (int d = 0; d < numberDecoders(); ++d)
        tab(d).RegisterDisplayBuffer();

    GetSoundDevices();

    if (textBuf_.empty())
        textBuf_.assign(kTextBufferBytes, 0);

    show();

    {
        std::vector<std::uint8_t> startBlock(kThreadStartBlockBytes, 0);
        ReportLibraryResult(QStringLiteral("CreateSitorBBackgroundThread"),
                            library_.CreateSitorBBackgroundThread(startBlock.data(), numberDecoders(), 0));
    }

    for (int d = 0; d < numberDecoders(); ++d)
        tab(d).ShowSavedGraph();

    Timer1->start();

    for (int d = 0; d < numberDecoders(); ++d)
        tab(d).ShowSavedGain();

    SendStoredTuning();

    FillFontAndSizeMenus();
    SetFontsAndStuff();
    SetMenuCheckMarksFromPrefs();
    SetControlsLock();
    SetOurPositionFromSaved();

    const SettingsStore::Integer page = settings_.prefsLastDecoderOpen;
    if (page >= 0 && page < TabPanel1->count())
        TabPanel1->setCurrentIndex(int(page));

    SetControlsFromPrefs();
}

QRect Window1::ControlFrame(const QWidget* control) const {
    const AnchoredPage* page = PageOf(control);
    return page == nullptr ? QRect() : page->frame(control);
}

void Window1::SetControlFrame(QWidget* control, const QRect& frame) {
    if (AnchoredPage* page = PageOf(control))
        page->setFrame(control, frame);
}
