#include "ui/Window1.h"

#include "app/App.h"
#include "ui/AnchoredPage.h"
#include "ui/Canvas.h"
#include "ui/DecodeTextArea.h"
#include "ui/DesignControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSlider>
#include <QTabWidget>
#include <QTextOption>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The decoder number of a control: its index in its control array, or -1.
template <typename Control>
int IndexOf(const std::vector<Control*>& array, const QObject* control) {
    const auto it = std::find(array.begin(), array.end(), control);
    return it == array.end() ? -1 : int(it - array.begin());
}

enum ContextualMenuItem { SelectAll = 1, CopyText = 2, ClearText = 3 };

}  // namespace

AnchoredPage* Window1::NewPage(int position, const QString& caption) {
    auto* page = new AnchoredPage(TabPanel1, QSize(kDesignWidth, kDesignHeight));
    fillWithTabPageBackground(*page, *TabPanel1);
    TabPanel1->insertTab(position, page, caption);
    return page;
}

int Window1::SelectedDecoder() const {
    const int page = TabPanel1->currentIndex();
    return page >= 0 && page < numberDecoders ? page : -1;
}

AnchoredPage* Window1::PageOf(const QWidget* control) const {
    return control == nullptr ? nullptr : qobject_cast<AnchoredPage*>(control->parentWidget());
}

// A count outside 1 to 8 is taken as the nearest of the two: the window
// always has at least the designed pane, and the library serves at most eight.
void Window1::SetNumberOfDecoders(int n) {
    n = std::clamp(n, 1, kMaxDecoders);
    SetUnlimitedTab(TextAreaDecode[0]);
    for (int k = numberDecoders; k < n; ++k) {
        AnchoredPage* page = NewPage(k, QString::number(k + 1));
        for (PaneControl control :
             {PaneControl::LabelSoundInput, PaneControl::LabelVolume, PaneControl::LabelGain,
              PaneControl::LabelStatus, PaneControl::CanvasSpectrum, PaneControl::VolumeProgressBar,
              PaneControl::InputGainSlider, PaneControl::CheckBoxGraph, PaneControl::SoundInputPopupMenu,
              PaneControl::PopupMenuChannel, PaneControl::TextAreaDecode, PaneControl::CanvasDemod,
              PaneControl::LabelGood, PaneControl::LabelBad, PaneControl::LabelPhase, PaneControl::TextFieldFreq}) {
            CreatePaneMember(control, page);
            if (control == PaneControl::TextAreaDecode)
                SetUnlimitedTab(TextAreaDecode[k]);
        }
    }
    // Every pane shows its saved frequency label again.
    for (int d = 0; d < n; ++d)
        TextFieldFreq[std::size_t(d)]->setText(App::instance().prefsDecoderFrequency[std::size_t(d)]);
    numberDecoders = n;
}

// Creates the next member of a control array with the design of pane "1",
// puts it on the page and only then attaches its handlers.
void Window1::CreatePaneMember(PaneControl control, AnchoredPage* page) {
    const auto label = [page](std::vector<QLabel*>& array, const QString& text, QRect frame,
                              LabelBackground background, QColor colour = Qt::black) {
        QLabel* member = newLabel(text, background, colour);
        page->place(member, frame);
        array.push_back(member);
        return member;
    };

    switch (control) {
    case PaneControl::CanvasDemod: {
        auto* canvas = new Canvas;
        page->place(canvas, {20, 94, 850, 39}, kLockLeftTopRight);
        CanvasDemod.push_back(canvas);
        canvas->setPaintHandler([this, canvas](QPainter& g) { CanvasDemod_Paint(IndexOf(CanvasDemod, canvas), g); });
        break;
    }
    case PaneControl::CanvasSpectrum: {
        auto* canvas = new Canvas;
        page->place(canvas, {620, 31, 250, 60});
        CanvasSpectrum.push_back(canvas);
        canvas->setPaintHandler(
            [this, canvas](QPainter& g) { CanvasSpectrum_Paint(IndexOf(CanvasSpectrum, canvas), g); });
        break;
    }
    case PaneControl::CheckBoxGraph: {
        QCheckBox* box = newCheckBox(QStringLiteral("Graph"));
        page->place(box, {180, 71, 69, 20});
        CheckBoxGraph.push_back(box);
        connect(box, &QCheckBox::toggled, this, [this, box] { CheckBoxGraph_Action(IndexOf(CheckBoxGraph, box)); });
        break;
    }
    case PaneControl::InputGainSlider: {
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setRange(0, 100);
        slider->setValue(100);
        slider->setSingleStep(1);
        slider->setPageStep(20);
        slider->setTracking(true);
        slider->setTickPosition(QSlider::NoTicks);
        page->place(slider, {530, 70, 80, 23});
        InputGainSlider.push_back(slider);
        connect(slider, &QSlider::valueChanged, this,
                [this, slider] { InputGainSlider_ValueChanged(IndexOf(InputGainSlider, slider)); });
        slider->installEventFilter(this);
        break;
    }
    case PaneControl::LabelGain:
        label(LabelGain, QStringLiteral("Gain:"), {480, 71, 39, 21}, LabelBackground::Transparent);
        break;
    case PaneControl::LabelSoundInput:
        label(LabelSoundInput, QStringLiteral("Input:"), {20, 38, 38, 20}, LabelBackground::Transparent);
        break;
    case PaneControl::LabelStatus:
        label(LabelStatus, QStringLiteral("-"), {265, 71, 200, 20}, LabelBackground::Transparent)
            ->installEventFilter(this);
        break;
    case PaneControl::LabelVolume:
        label(LabelVolume, QStringLiteral("Volume:"), {480, 38, 55, 20}, LabelBackground::Transparent);
        break;
    case PaneControl::PopupMenuChannel: {
        QComboBox* popup = newPopupMenu({QStringLiteral("Left"), QStringLiteral("Right")});
        page->place(popup, {325, 37, 80, 20});
        PopupMenuChannel.push_back(popup);
        connect(popup, &QComboBox::currentIndexChanged, this,
                [this, popup] { PopupMenuChannel_Change(IndexOf(PopupMenuChannel, popup)); });
        break;
    }
    case PaneControl::SoundInputPopupMenu: {
        QComboBox* popup = newPopupMenu({});
        page->place(popup, {65, 38, 248, 20});
        SoundInputPopupMenu.push_back(popup);
        connect(popup, &QComboBox::currentIndexChanged, this,
                [this, popup] { SoundInputPopupMenu_Change(IndexOf(SoundInputPopupMenu, popup)); });
        popup->installEventFilter(this);
        break;
    }
    case PaneControl::TextAreaDecode: {
        auto* area = new DecodeTextArea;
        area->setAcceptRichText(true);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setTabChangesFocus(true);
        setTextColours(*area, Qt::white, Qt::black);
        page->place(area, {20, 138, 850, 338}, kLockAllEdges);
        TextAreaDecode.push_back(area);
        area->setKeyDownHandler(
            [this, area](const QString& key) { return TextAreaDecode_KeyDown(IndexOf(TextAreaDecode, area), key); });
        area->setContextualMenuHandlers(
            [this, area](QMenu& menu, int x, int y) {
                return TextAreaDecode_ConstructContextualMenu(IndexOf(TextAreaDecode, area), menu, x, y);
            },
            [this, area](QAction& chosen) {
                return TextAreaDecode_ContextualMenuAction(IndexOf(TextAreaDecode, area), chosen);
            });
        break;
    }
    case PaneControl::VolumeProgressBar: {
        auto* bar = new QProgressBar;
        bar->setRange(0, 32767);
        bar->setValue(50);
        bar->setTextVisible(false);
        page->place(bar, {540, 38, 70, 20});
        VolumeProgressBar.push_back(bar);
        bar->installEventFilter(this);
        break;
    }
    case PaneControl::LabelGood:
        label(LabelGood, QStringLiteral("GOOD"), {20, 71, 45, 20}, LabelBackground::Opaque);
        break;
    case PaneControl::LabelBad:
        label(LabelBad, QStringLiteral("BAD"), {77, 71, 36, 20}, LabelBackground::Opaque, QColor(255, 0, 12));
        break;
    case PaneControl::LabelPhase:
        label(LabelPhase, QStringLiteral("PHASE"), {125, 71, 48, 20}, LabelBackground::Opaque,
              QColor(14, 103, 255));
        break;
    case PaneControl::TextFieldFreq: {
        QLineEdit* field = newTextField();
        page->place(field, {413, 37, 60, 22});
        TextFieldFreq.push_back(field);
        connect(field, &QLineEdit::textChanged, this,
                [this, field] { TextFieldFreq_TextChange(IndexOf(TextFieldFreq, field)); });
        break;
    }
    }
}

// Tabs every 56 points, however far along the line, and no fixed tab stops.
void Window1::SetUnlimitedTab(DecodeTextArea* area) {
    QTextOption option = area->document()->defaultTextOption();
    option.setTabs({});
    option.setTabStopDistance(56.0);
    area->document()->setDefaultTextOption(option);
}

bool Window1::TextAreaDecode_KeyDown(int, const QString&) { return true; }

bool Window1::TextAreaDecode_ConstructContextualMenu(int, QMenu& base, int, int) {
    base.addAction(QStringLiteral("Select all"))->setData(SelectAll);
    base.addAction(QStringLiteral("Copy text"))->setData(CopyText);
    base.addAction(QStringLiteral("Clear text"))->setData(ClearText);
    return true;
}

bool Window1::TextAreaDecode_ContextualMenuAction(int index, QAction& chosen) {
    DecodeTextArea* area = TextAreaDecode[index];
    switch (chosen.data().toInt()) {
    case SelectAll:
        area->selectAll();
        break;
    case CopyText:
        area->copy();
        break;
    case ClearText:
        area->clear();
        break;
    default:
        break;
    }
    return true;
}

// Mouse events of pane controls that Qt reports through events rather than
// signals: entering and leaving, the wheel and clicks on the status line.
bool Window1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::Leave && type != QEvent::Wheel &&
        type != QEvent::MouseButtonPress)
        return QMainWindow::eventFilter(watched, event);

    const bool enter = type == QEvent::Enter;
    const bool leave = type == QEvent::Leave;
    if (const int d = IndexOf(InputGainSlider, watched); d >= 0) {
        if (enter)
            InputGainSlider_MouseEnter(d);
        else if (leave)
            InputGainSlider_MouseExit(d);
        else if (type == QEvent::Wheel) {
            // A locked slider is disabled, and a disabled slider takes no wheel input.
            if (!InputGainSlider[d]->isEnabled())
                return true;
            auto* wheel = static_cast<QWheelEvent*>(event);
            const QPoint at = wheel->position().toPoint();
            return InputGainSlider_MouseWheel(d, at.x(), at.y(), -wheel->angleDelta().x() / WheelNotches::kNotchAngle,
                                              gainWheelNotches[std::size_t(d)].take(-wheel->angleDelta().y()));
        }
    } else if (const int s = IndexOf(SoundInputPopupMenu, watched); s >= 0) {
        if (enter)
            SoundInputPopupMenu_MouseEnter(s);
        else if (leave)
            SoundInputPopupMenu_MouseExit(s);
    } else if (const int v = IndexOf(VolumeProgressBar, watched); v >= 0) {
        if (enter)
            VolumeProgressBar_MouseEnter(v);
        else if (leave)
            VolumeProgressBar_MouseExit(v);
    } else if (const int l = IndexOf(LabelStatus, watched); l >= 0 && type == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        return LabelStatus_MouseDown(l, at.x(), at.y());
    }
    return QMainWindow::eventFilter(watched, event);
}
