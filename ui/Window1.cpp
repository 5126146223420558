#include "ui/Window1.h"

#include "settings/SettingsStore.h"
#include "ui/AnchoredPage.h"
#include "ui/QuitWatch.h"

#include <QTabWidget>

Window1::Window1(SignalLibrary& library, const UtcClock& utcClock, SettingsStore& settings,
                 const ColourPicker& pickColour, QWidget* parent)
    : QMainWindow(parent), settings_(settings), pickColour_(pickColour), receiver_(library, utcClock, settings) {
    watchForQuit();  // a close request must tell the quit's own close from the user's
    Layout();
    InstallMenuBar();
    AddMenuHandlers();
    CreateControls();
    FollowReceiver();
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
    tabPanel1_ = new QTabWidget;
    tabPanel1_->setMinimumSize(1, 1);  // the window, not the tabs, decides how small it gets
    tabPanel1_->setGeometry(0, 0, kDesignWidth, kDesignHeight);
    setCentralWidget(tabPanel1_);
    AddTab();
    setup_ = std::make_unique<SetupPage>(*NewPage(1, QStringLiteral("Setup")), settings_, pickColour_);
    connect(setup_.get(), &SetupPage::tuningChanged, &receiver_, &Receiver::SendStoredTuning);
    tabPanel1_->setCurrentIndex(0);
    // The next part of a recording plays on the decoder whose pane is selected.
    connect(tabPanel1_, &QTabWidget::currentChanged, this, [this] { receiver_.SelectDecoder(SelectedDecoder()); });
}

void Window1::Event_Open() {
    setup_->ShowTimestampSettings();

    opened_ = true;  // the designed tab is decoder 0's from here on
    SetNumberOfDecoders(int(settings_.prefsNumDecoders));

    receiver_.Open();

    show();

    receiver_.Start();

    for (int d = 0; d < numberDecoders(); ++d)
        tab(d).ShowSavedGraph();

    for (int d = 0; d < numberDecoders(); ++d)
        tab(d).ShowSavedGain();

    receiver_.SendStoredTuning();

    FillFontAndSizeMenus();
    SetFontsAndStuff();
    SetMenuCheckMarksFromPrefs();
    SetControlsLock();
    SetOurPositionFromSaved();

    const SettingsStore::Integer page = settings_.prefsLastDecoderOpen;
    if (page >= 0 && page < tabPanel1_->count())
        tabPanel1_->setCurrentIndex(int(page));
    receiver_.SelectDecoder(SelectedDecoder());

    setup_->SetControlsFromPrefs();
}

QRect Window1::ControlFrame(const QWidget* control) const {
    const AnchoredPage* page = PageOf(control);
    return page == nullptr ? QRect() : page->frame(control);
}

void Window1::SetControlFrame(QWidget* control, const QRect& frame) {
    if (AnchoredPage* page = PageOf(control))
        page->setFrame(control, frame);
}
