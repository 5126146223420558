#include "reference/WindowSked.h"

#include "common/UtcClock.h"
#include "reference/SkedCommands.h"
#include "reference/SkedList.h"
#include "reference/SkedListBox.h"
#include "reference/SkedParser.h"
#include "reference/SkedText.h"
#include "settings/SettingsStore.h"
#include "ui/AnchoredPage.h"
#include "ui/DesignControls.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kColumns = 7;
}  // namespace

WindowSked* WindowSked::instance(SettingsStore& settings) {
    static QPointer<WindowSked> openWindow;
    return openOne(openWindow,
                   [&settings] { return new WindowSked(systemUtcClock(), settings, hfSkedCache(), mfSkedCache()); });
}

WindowSked::WindowSked(const UtcClock& clock, SettingsStore& settings, SkedTextCache& hfText, SkedTextCache& mfText,
                       QWidget* parent)
    : ReferenceWindow(settings, scheduleWindowSavedFrame, &SettingsStore::prefsSkedWasOpen, QStringLiteral("Untitled"),
                      parent),
      clock_(clock), hfText_(hfText), mfText_(mfText) {
    CreateControls();
}

WindowSked::~WindowSked() = default;

void WindowSked::CreateControls() {
    page_ = new AnchoredPage(this, QSize(kDesignWidth, kDesignHeight));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(page_);

    Listbox1 = new SkedListBox(kColumns);
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    page_->place(Listbox1, QRect(20, 52, 560, 328), kLockAllEdges);
    connect(Listbox1, &QTableWidget::cellClicked, this, [this](int row, int column) { Listbox1_CellClick(row, column); });
    connect(Listbox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        if (!Listbox1_ConstructContextualMenu(menu))
            return;
        if (QAction* chosen = menu.exec(Listbox1->viewport()->mapToGlobal(at)))
            Listbox1_ContextualMenuAction(*chosen);
    });

    PopupMenu1 = newPopupMenu({QStringLiteral("518 kHz"), QStringLiteral("Other MF"), QStringLiteral("HF")});
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setCurrentIndex(kBand518);
    page_->place(PopupMenu1, QRect(20, 12, 177, 20));
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_Change(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Action(); });
    Timer1->start();

    CheckBoxCurrent = newCheckBox(QStringLiteral("Jump To Current"));
    CheckBoxCurrent->setObjectName(QStringLiteral("CheckBoxCurrent"));
    CheckBoxCurrent->setChecked(true);
    page_->place(CheckBoxCurrent, QRect(307, 13, 182, 20));
    connect(CheckBoxCurrent, &QCheckBox::toggled, this, [this] { CheckBoxCurrent_Action(); });

    setTabOrder(Listbox1, PopupMenu1);
    setTabOrder(PopupMenu1, CheckBoxCurrent);
}

// ---- Window events ----

void WindowSked::Event_Open() {
    SetOurPositionFromSaved();
    const QStringList headings = {QStringLiteral("kHz"),      QStringLiteral("UTC"),     QStringLiteral("Callsign"),
                                  QStringLiteral("ID"),       QStringLiteral("Location"), QStringLiteral("Country"),
                                  QStringLiteral("Nav Area")};
    for (int column = 0; column < kColumns; ++column)
        Listbox1->setHeading(column, headings[column]);
    SetColumnWidths();
    ReadHfSked();
    ReadMfSked();
    UpdateSkeds();
    const QDateTime now = clock_.now();
    SetTitle(now);
    if (CheckBoxCurrent->isChecked())
        MakeListCurrent(timeOfDay(now));
}

// ---- Control and timer handlers ----

void WindowSked::PopupMenu1_Change() {
    SetColumnWidths();
    UpdateSkeds();
    const QDateTime now = clock_.now();
    if (CheckBoxCurrent->isChecked())
        MakeListCurrent(timeOfDay(now));
}

void WindowSked::Timer1_Action() {
    const QDateTime now = clock_.now();
    SetTitle(now);
    if (CheckBoxCurrent->isChecked() && now.toUTC().time().second() == 0)
        MakeListCurrent(timeOfDay(now));
}

void WindowSked::CheckBoxCurrent_Action() {
    const QDateTime now = clock_.now();
    if (CheckBoxCurrent->isChecked())
        MakeListCurrent(timeOfDay(now));
}

bool WindowSked::Listbox1_CellClick(int row, int column) {
    const bool shift =
        column == kKhzColumn && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    const QString text = cellClickClipboardText(Listbox1->cell(row, column), column, shift, settings_.prefsCenterFreq);
    QGuiApplication::clipboard()->setText(text);
    return false;
}

bool WindowSked::Listbox1_ConstructContextualMenu(QMenu& base) {
    for (const NavAreaMenuItem& item : navAreaMenuItems(settings_.navAreas, settings_.prefsNavAreasIgnore)) {
        QAction* action = base.addAction(item.text);
        action->setData(item.tag);
        if (item.tag != kSelectAllTag && item.tag != kDeselectAllTag) {
            action->setCheckable(true);
            action->setChecked(item.checked);
        }
    }
    return true;
}

bool WindowSked::Listbox1_ContextualMenuAction(QAction& chosen) {
    applyNavAreaChoice(chosen.data().toInt(), settings_.navAreas, settings_.prefsNavAreasIgnore);
    MakeListCurentNow();
    return true;
}

// ---- Methods ----

void WindowSked::ReadHfSked() { appendHfEntries(hfText_.text(), hfSkeds); }

void WindowSked::ReadMfSked() { appendMfEntries(mfText_.text(), mfSkeds); }

void WindowSked::UpdateSkeds() {
    Listbox1->removeAllRows();
    switch (PopupMenu1->currentIndex()) {
    case kBand518:
        Update518();
        break;
    case kBandOtherMf:
        UpdateOther();
        break;
    case kBandHf:
        UpdateHf();
        break;
    default:
        break;
    }
}

void WindowSked::Update518() { AppendRows(mfRows(mfSkeds, true, settings_.prefsNavAreasIgnore)); }

void WindowSked::UpdateOther() { AppendRows(mfRows(mfSkeds, false, settings_.prefsNavAreasIgnore)); }

void WindowSked::UpdateHf() { AppendRows(hfRows(hfSkeds)); }

void WindowSked::AppendRows(const std::vector<SkedRow>& rows) {
    for (const SkedRow& row : rows) {
        Listbox1->addRow(row[0]);
        for (int column = 1; column < kColumns; ++column)
            Listbox1->setCell(Listbox1->lastAddedRow(), column, row[column]);
    }
}

void WindowSked::SetColumnWidths() { Listbox1->setColumnWidths(columnWidthsFor(PopupMenu1->currentIndex())); }

void WindowSked::MakeListCurrent(std::int64_t time) {
    UpdateSkeds();
    std::vector<QString> utcCells;
    for (int row = 0; row < Listbox1->rowCount(); ++row)
        utcCells.push_back(Listbox1->cell(row, 1));
    const int visible = visibleRowCount(Listbox1->height(), Listbox1->defaultRowHeight());
    if (const std::optional<ListPosition> position = currentPosition(utcCells, time, visible)) {
        Listbox1->setSelectedRow(position->selectedRow);
        Listbox1->setScrollPosition(position->scrollPosition);
    }
}

void WindowSked::MakeListCurentNow() { MakeListCurrent(timeOfDay(clock_.now())); }

void WindowSked::SetTitle(const QDateTime& utc) { setWindowTitle(skedWindowTitle(mfSkeds.size(), hfSkeds.size(), utc)); }
