#include "ui/DecoderTab.h"

#include "channels/DecoderChannel.h"
#include "decoding/GainControl.h"
#include "settings/SettingsStore.h"
#include "ui/AnchoredPage.h"
#include "ui/Canvas.h"
#include "ui/DecodeTextArea.h"
#include "ui/DesignControls.h"
#include "ui/MouseWatch.h"
#include "ui/UserHints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>

// The controls of a decoder tab, each declared once, in one block: how it is
// made (the design of pane "1"), where it stands, whether Lock Controls
// disables it, and what handles its events. Every tab is a copy of pane "1";
// the controls are made in this order.

namespace {

// What the Edit menu's Lock Controls does to a control.
enum class LockControls { Disables, Leaves };

}  // namespace

DecoderTab::DecoderTab(DecoderChannel& channel, AnchoredPage& page, const SettingsStore& settings)
    : channel_(channel), page_(page), settings_(settings) {
    CreateControls();
    FollowChannel();
}

DecoderTab::~DecoderTab() { controls_.TextAreaDecode->setDocument(nullptr); }

void DecoderTab::CreateControls() {
    Controls& c = controls_;
    // Puts a control on the page at its design frame, following the window's
    // edges it is locked to, and notes whether Lock Controls disables it.
    const auto place = [this](QWidget* control, QRect frame, LockControls lock, EdgeLocks edges = {}) {
        page_.place(control, frame, edges);
        if (lock == LockControls::Disables)
            lockedControls_.push_back(control);
    };
    // A label shows; Lock Controls leaves it.
    const auto label = [&place](const QString& text, QRect frame, LabelBackground background,
                                QColor colour = Qt::black) {
        QLabel* control = newLabel(text, background, colour);
        place(control, frame, LockControls::Leaves);
        return control;
    };

    c.CanvasDemod = new Canvas;
    place(c.CanvasDemod, {20, 94, 850, 39}, LockControls::Leaves, kLockLeftTopRight);
    c.CanvasDemod->setPaintHandler([this](QPainter& g) { CanvasDemod_Paint(g); });

    c.CanvasSpectrum = new Canvas;
    place(c.CanvasSpectrum, {620, 31, 250, 60}, LockControls::Leaves);
    c.CanvasSpectrum->setPaintHandler([this](QPainter& g) { CanvasSpectrum_Paint(g); });

    c.CheckBoxGraph = newCheckBox(QStringLiteral("Graph"));
    place(c.CheckBoxGraph, {180, 71, 69, 20}, LockControls::Disables);
    connect(c.CheckBoxGraph, &QCheckBox::toggled, this, [this] { CheckBoxGraph_Action(); });

    c.InputGainSlider = new QSlider(Qt::Horizontal);
    c.InputGainSlider->setRange(kGainSliderMinimum, kGainSliderMaximum);
    c.InputGainSlider->setValue(kGainSliderMaximum);
    c.InputGainSlider->setSingleStep(1);
    c.InputGainSlider->setPageStep(20);
    c.InputGainSlider->setTracking(true);
    c.InputGainSlider->setTickPosition(QSlider::NoTicks);
    place(c.InputGainSlider, {530, 70, 80, 23}, LockControls::Disables);
    connect(c.InputGainSlider, &QSlider::valueChanged, this, [this] { InputGainSlider_ValueChanged(); });
    watchMouse(*c.InputGainSlider,
               {.enter = [this] { InputGainSlider_MouseEnter(); },
                .exit = [this] { InputGainSlider_MouseExit(); },
                .wheel = [this](const QWheelEvent& wheel) {
                    // A locked slider is disabled, and a disabled slider takes no wheel input.
                    if (!controls_.InputGainSlider->isEnabled())
                        return true;
                    const QPoint at = wheel.position().toPoint();
                    return InputGainSlider_MouseWheel(at.x(), at.y(),
                                                      -wheel.angleDelta().x() / WheelNotches::kNotchAngle,
                                                      gainWheelNotches_.take(-wheel.angleDelta().y()));
                }});

    c.LabelGain = label(QStringLiteral("Gain:"), {480, 71, 39, 21}, LabelBackground::Transparent);
    c.LabelSoundInput = label(QStringLiteral("Input:"), {20, 38, 38, 20}, LabelBackground::Transparent);

    c.LabelStatus = label(QStringLiteral("-"), {265, 71, 200, 20}, LabelBackground::Transparent);
    watchMouse(*c.LabelStatus, {.down = [this](int x, int y) { return LabelStatus_MouseDown(x, y); }});

    c.LabelVolume = label(QStringLiteral("Volume:"), {480, 38, 55, 20}, LabelBackground::Transparent);

    c.PopupMenuChannel = newPopupMenu({QStringLiteral("Left"), QStringLiteral("Right")});
    place(c.PopupMenuChannel, {325, 37, 80, 20}, LockControls::Disables);
    connect(c.PopupMenuChannel, &QComboBox::currentIndexChanged, this, [this] { PopupMenuChannel_Change(); });

    c.SoundInputPopupMenu = newPopupMenu({});
    place(c.SoundInputPopupMenu, {65, 38, 248, 20}, LockControls::Disables);
    // Every choice of the user, the row already selected included.
    connect(c.SoundInputPopupMenu, &QComboBox::activated, this, [this] { SoundInputPopupMenu_Change(); });
    watchMouse(*c.SoundInputPopupMenu,
               {.enter = [this] { SoundInputPopupMenu_MouseEnter(); }, .exit = [this] { SoundInputPopupMenu_MouseExit(); }});

    c.TextAreaDecode = new DecodeTextArea;
    c.TextAreaDecode->setDocument(&channel_.Document());
    // Taking a document lays it out at once at the area's width, and keeps it
    // laid out as text comes, even while the area is on a page behind
    // another: every paragraph's layout of every pane stays in memory. With
    // a null page size the document waits, as an area's own document does,
    // until the area is shown and sized.
    channel_.Document().setPageSize(QSizeF(0, 0));
    c.TextAreaDecode->setAcceptRichText(true);
    c.TextAreaDecode->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    c.TextAreaDecode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.TextAreaDecode->setTabChangesFocus(true);
    setTextColours(*c.TextAreaDecode, Qt::white, Qt::black);
    setUnlimitedTab(*c.TextAreaDecode);
    place(c.TextAreaDecode, {20, 138, 850, 338}, LockControls::Leaves, kLockAllEdges);
    c.TextAreaDecode->setKeyDownHandler([this](const QString& key) { return TextAreaDecode_KeyDown(key); });
    c.TextAreaDecode->setContextualMenuHandlers(
        [this](QMenu& menu, int x, int y) { return TextAreaDecode_ConstructContextualMenu(menu, x, y); },
        [this](QAction& chosen) { return TextAreaDecode_ContextualMenuAction(chosen); });

    c.VolumeProgressBar = new QProgressBar;
    c.VolumeProgressBar->setRange(0, kFullVolume);
    c.VolumeProgressBar->setValue(50);
    c.VolumeProgressBar->setTextVisible(false);
    place(c.VolumeProgressBar, {540, 38, 70, 20}, LockControls::Leaves);
    watchMouse(*c.VolumeProgressBar,
               {.enter = [this] { VolumeProgressBar_MouseEnter(); }, .exit = [this] { VolumeProgressBar_MouseExit(); }});

    c.LabelGood = label(QStringLiteral("GOOD"), {20, 71, 45, 20}, LabelBackground::Opaque);
    c.LabelBad = label(QStringLiteral("BAD"), {77, 71, 36, 20}, LabelBackground::Opaque, QColor(255, 0, 12));
    c.LabelPhase = label(QStringLiteral("PHASE"), {125, 71, 48, 20}, LabelBackground::Opaque, QColor(14, 103, 255));

    c.TextFieldFreq = newTextField();
    place(c.TextFieldFreq, {413, 37, 60, 22}, LockControls::Disables);
    connect(c.TextFieldFreq, &QLineEdit::textChanged, this, [this] { TextFieldFreq_TextChange(); });
}

void DecoderTab::SetControlsEnabled(bool enabled) {
    for (QWidget* control : lockedControls_)
        control->setEnabled(enabled);
}

void DecoderTab::InputGainSlider_MouseEnter() { showToolTip(settings_, QStringLiteral("Input audio gain")); }

void DecoderTab::InputGainSlider_MouseExit() { QToolTip::hideText(); }

void DecoderTab::SoundInputPopupMenu_MouseEnter() { showToolTip(settings_, QStringLiteral("Audio input device")); }

void DecoderTab::SoundInputPopupMenu_MouseExit() { QToolTip::hideText(); }

void DecoderTab::VolumeProgressBar_MouseEnter() { showToolTip(settings_, QStringLiteral("Input audio level")); }

void DecoderTab::VolumeProgressBar_MouseExit() { QToolTip::hideText(); }

bool DecoderTab::TextAreaDecode_KeyDown(const QString&) { return true; }
