/*
 * Builds and wires the window's decoder tabs, one per decoder, where the tab index is also the
 * decoder index. SetNumberOfDecoders adds a page for each new decoder and creates that pane's
 * controls through Window1Pane::Create. CreatePaneMember then connects each control's signals,
 * paint handler or key handler to a Window1 method with the decoder index captured, so one set of
 * handlers serves every pane. Controls whose mouse activity Qt reports only as events get the
 * window as their event filter. eventFilter maps the watched object back to its decoder through
 * DecoderOf before dispatching.
 */
#include "ui/Window1.h"

#include "settings/SettingsStore.h"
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

AnchoredPage* Window1::NewPage(int position, const QString& caption) {
    // Each page is built at the design size, and the pane's frames are laid out in that coordinate
    // space.
    auto* page = new AnchoredPage(TabPanel1, QSize(kDesignWidth, kDesignHeight));
    fillWithTabPageBackground(*page, *TabPanel1);
    TabPanel1->insertTab(position, page, caption);
    return page;
}

int Window1::SelectedDecoder() const {
    const int page = TabPanel1->currentIndex();
    // Tabs at or past numberDecoders are not decoder panes, so with 3 decoders a current index of
    // 3 gives -1. An index of -1, meaning no current tab, also gives -1.
    return page >= 0 && page < numberDecoders ? page : -1;
}

AnchoredPage* Window1::PageOf(const QWidget* control) const {
    // Yields null for a null control and also when the parent is not an AnchoredPage.
    return control == nullptr ? nullptr : qobject_cast<AnchoredPage*>(control->parentWidget());
}

// A count outside 1 to 8 is taken as the nearest of the two: the window
// always has at least the designed pane, and the library serves at most eight.
void Window1::SetNumberOfDecoders(int n) {
    // For example, 0 becomes 1 and 12 becomes kMaxDecoders.
    n = std::clamp(n, 1, kMaxDecoders);
    // Pane 0's tab stops are set on every call, because the loop below reaches only the panes it
    // creates now.
    SetUnlimitedTab(TextAreaDecode(0));
    // Only the missing panes are made. Going from 1 to 3 creates pages "2" and "3" at tab
    // positions 1 and 2. When n is not above the current count, no page is added or removed and
    // only the stored count changes.
    for (int k = numberDecoders; k < n; ++k) {
        AnchoredPage* page = NewPage(k, QString::number(k + 1));
        Window1Pane& pane = *panes_.emplace_back(std::make_unique<Window1Pane>(k, *page, signalLibrary, clock, settings_, decoderLogs));
        using Control = Window1Pane::Control;
        // This list fixes the creation order. The text area's tab stops are set right after it is
        // created, because SetUnlimitedTab reads its document.
        for (Control control :
             {Control::LabelSoundInput, Control::LabelVolume, Control::LabelGain, Control::LabelStatus,
              Control::CanvasSpectrum, Control::VolumeProgressBar, Control::InputGainSlider, Control::CheckBoxGraph,
              Control::SoundInputPopupMenu, Control::PopupMenuChannel, Control::TextAreaDecode, Control::CanvasDemod,
              Control::LabelGood, Control::LabelBad, Control::LabelPhase, Control::TextFieldFreq}) {
            CreatePaneMember(control, pane);
            if (control == Control::TextAreaDecode)
                SetUnlimitedTab(pane.TextAreaDecode);
        }
    }
    // Every pane shows its saved frequency label again.
    for (int d = 0; d < n; ++d)
        TextFieldFreq(d)->setText(settings_.prefsDecoderFrequency[std::size_t(d)]);
    // The count is stored last, because the loop above starts from the old value.
    numberDecoders = n;
}

int Window1::DecoderOf(const QObject* control) const {
    for (const auto& pane : panes_) {
        // Only these four controls are looked up, which are the ones CreatePaneMember gives the
        // event filter. Any other object gives -1.
        if (pane->InputGainSlider == control || pane->SoundInputPopupMenu == control ||
            pane->VolumeProgressBar == control || pane->LabelStatus == control)
            return pane->decoder();
    }
    return -1;
}

void Window1::CreatePaneMember(Window1Pane::Control control, Window1Pane& pane) {
    using Control = Window1Pane::Control;
    // d is captured by value in each lambda below, so a handler always acts on the pane that
    // created it.
    QWidget* created = pane.Create(control);
    const int d = pane.decoder();
    switch (control) {
    case Control::CanvasDemod:
        pane.CanvasDemod->setPaintHandler([this, d](QPainter& g) { CanvasDemod_Paint(d, g); });
        break;
    case Control::CanvasSpectrum:
        pane.CanvasSpectrum->setPaintHandler([this, d](QPainter& g) { CanvasSpectrum_Paint(d, g); });
        break;
    case Control::CheckBoxGraph:
        connect(pane.CheckBoxGraph, &QCheckBox::toggled, this, [this, d] { CheckBoxGraph_Action(d); });
        break;
    case Control::InputGainSlider:
        connect(pane.InputGainSlider, &QSlider::valueChanged, this, [this, d] { InputGainSlider_ValueChanged(d); });
        // The filter delivers enter, leave and wheel events to the gain handlers.
        created->installEventFilter(this);
        break;
    case Control::LabelStatus:
    case Control::VolumeProgressBar:
        created->installEventFilter(this);
        break;
    case Control::PopupMenuChannel:
        connect(pane.PopupMenuChannel, &QComboBox::currentIndexChanged, this, [this, d] { PopupMenuChannel_Change(d); });
        break;
    case Control::SoundInputPopupMenu:
        // Every choice of the user, the row already selected included.
        connect(pane.SoundInputPopupMenu, &QComboBox::activated, this, [this, d] { SoundInputPopupMenu_Change(d); });
        // The filter delivers enter and leave events to the menu's handlers.
        created->installEventFilter(this);
        break;
    case Control::TextAreaDecode:
        pane.TextAreaDecode->setKeyDownHandler([this, d](const QString& key) { return TextAreaDecode_KeyDown(d, key); });
        pane.TextAreaDecode->setContextualMenuHandlers(
            [this, d](QMenu& menu, int x, int y) { return TextAreaDecode_ConstructContextualMenu(d, menu, x, y); },
            [this, d](QAction& chosen) { return TextAreaDecode_ContextualMenuAction(d, chosen); });
        break;
    case Control::TextFieldFreq:
        connect(pane.TextFieldFreq, &QLineEdit::textChanged, this, [this, d] { TextFieldFreq_TextChange(d); });
        break;
    case Control::LabelGain:
    case Control::LabelSoundInput:
    case Control::LabelVolume:
    case Control::LabelGood:
    case Control::LabelBad:
    case Control::LabelPhase:
        // Labels get no handlers. Listing them keeps the switch covering every Control.
        break;
    }
}

// Tabs every 56 points, however far along the line, and no fixed tab stops.
void Window1::SetUnlimitedTab(DecodeTextArea* area) {
    QTextOption option = area->document()->defaultTextOption();
    // The explicit tab list is emptied so that only the distance on the next line applies.
    option.setTabs({});
    option.setTabStopDistance(56.0);
    area->document()->setDefaultTextOption(option);
}

// Accepts every key for every pane.
bool Window1::TextAreaDecode_KeyDown(int, const QString&) { return true; }

bool Window1::TextAreaDecode_ConstructContextualMenu(int index, QMenu& base, int, int) {
    // The pane fills the menu, and the window only routes the call by index.
    pane(index).FillContextualMenu(base);
    return true;
}

bool Window1::TextAreaDecode_ContextualMenuAction(int index, QAction& chosen) {
    pane(index).CarryOutContextualMenu(chosen);
    return true;
}

// Mouse events of pane controls that Qt reports through events rather than
// signals: entering and leaving, the wheel and clicks on the status line.
bool Window1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Other event types pass straight to the base filter without a decoder lookup.
    if (type != QEvent::Enter && type != QEvent::Leave && type != QEvent::Wheel &&
        type != QEvent::MouseButtonPress)
        return QMainWindow::eventFilter(watched, event);

    const int d = DecoderOf(watched);
    // Objects that belong to no pane, such as other widgets the window filters, are left to the
    // base class.
    if (d < 0)
        return QMainWindow::eventFilter(watched, event);
    const Window1Pane& owner = pane(d);
    const bool enter = type == QEvent::Enter;
    const bool leave = type == QEvent::Leave;
    if (watched == owner.InputGainSlider) {
        if (enter)
            InputGainSlider_MouseEnter(d);
        else if (leave)
            InputGainSlider_MouseExit(d);
        else if (type == QEvent::Wheel) {
            // A locked slider is disabled, and a disabled slider takes no wheel input.
            if (!owner.InputGainSlider->isEnabled())
                return true;
            // Both deltas are negated, so a roll toward the user counts as notches down. The
            // horizontal delta becomes whole notches by integer division, while the vertical delta
            // goes through the pane's gainWheelNotches.take.
            auto* wheel = static_cast<QWheelEvent*>(event);
            const QPoint at = wheel->position().toPoint();
            // Whatever the handler returns decides whether the wheel event is consumed.
            return InputGainSlider_MouseWheel(d, at.x(), at.y(), -wheel->angleDelta().x() / WheelNotches::kNotchAngle,
                                              pane(d).gainWheelNotches.take(-wheel->angleDelta().y()));
        }
    } else if (watched == owner.SoundInputPopupMenu) {
        if (enter)
            SoundInputPopupMenu_MouseEnter(d);
        else if (leave)
            SoundInputPopupMenu_MouseExit(d);
    } else if (watched == owner.VolumeProgressBar) {
        if (enter)
            VolumeProgressBar_MouseEnter(d);
        else if (leave)
            VolumeProgressBar_MouseExit(d);
    } else if (watched == owner.LabelStatus && type == QEvent::MouseButtonPress) {
        // The position is relative to the label, as the event reports it.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        return LabelStatus_MouseDown(d, at.x(), at.y());
    }
    // Enter and leave events, once handled, still reach the base filter and are not consumed.
    return QMainWindow::eventFilter(watched, event);
}
