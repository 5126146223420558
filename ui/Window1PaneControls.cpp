/*
 * Builds the controls of one decoder pane on demand. Create takes a Control value, constructs that
 * one widget, stores it in the matching member, places it on the pane's page at its design frame
 * and returns it. The caller picks the order and connects the signals, while Create sets only
 * appearance and first values. The text area case also binds the pane's text helper to the area's
 * document, so members that use text_ need that control to exist first.
 */
#include "ui/Window1Pane.h"

#include "decoding/GainControl.h"
#include "ui/AnchoredPage.h"
#include "ui/Canvas.h"
#include "ui/DecodeTextArea.h"
#include "ui/DesignControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>

// The design of a decoder pane: every pane is a copy of pane "1".

Window1Pane::Window1Pane(int decoder, AnchoredPage& page, SignalLibrary& library, const UtcClock& clock,
                         SettingsStore& settings, messages::DecoderLogs& logs)
    : decoder_(decoder), page_(page), library_(library), clock_(clock), settings_(settings), logs_(logs) {}

QWidget* Window1Pane::Create(Control control) {
    AnchoredPage& page = page_;
    // Shared builder for the labels: it fills the given member through the reference and places
    // the label, so each label case is a single return. The colour defaults to black, which GOOD
    // relies on.
    const auto label = [&page](QLabel*& member, const QString& text, QRect frame, LabelBackground background,
                               QColor colour = Qt::black) {
        member = newLabel(text, background, colour);
        page.place(member, frame);
        return member;
    };

    switch (control) {
    case Control::CanvasDemod:
        CanvasDemod = new Canvas;
        // Unlike the controls around it, this canvas is placed with kLockLeftTopRight rather than
        // a frame alone.
        page.place(CanvasDemod, {20, 94, 850, 39}, kLockLeftTopRight);
        return CanvasDemod;
    case Control::CanvasSpectrum:
        CanvasSpectrum = new Canvas;
        page.place(CanvasSpectrum, {620, 31, 250, 60});
        return CanvasSpectrum;
    case Control::CheckBoxGraph:
        CheckBoxGraph = newCheckBox(QStringLiteral("Graph"));
        page.place(CheckBoxGraph, {180, 71, 69, 20});
        return CheckBoxGraph;
    case Control::InputGainSlider:
        InputGainSlider = new QSlider(Qt::Horizontal);
        // The range runs from kGainSliderMinimum to kGainSliderMaximum and the slider starts at
        // the maximum. A wheel or arrow key moves it by 1 and a page step moves it by 20.
        InputGainSlider->setRange(kGainSliderMinimum, kGainSliderMaximum);
        InputGainSlider->setValue(kGainSliderMaximum);
        InputGainSlider->setSingleStep(1);
        InputGainSlider->setPageStep(20);
        // With tracking on, valueChanged fires on every step of a drag, not only on release.
        InputGainSlider->setTracking(true);
        InputGainSlider->setTickPosition(QSlider::NoTicks);
        page.place(InputGainSlider, {530, 70, 80, 23});
        return InputGainSlider;
    case Control::LabelGain:
        return label(LabelGain, QStringLiteral("Gain:"), {480, 71, 39, 21}, LabelBackground::Transparent);
    case Control::LabelSoundInput:
        return label(LabelSoundInput, QStringLiteral("Input:"), {20, 38, 38, 20}, LabelBackground::Transparent);
    case Control::LabelStatus:
        return label(LabelStatus, QStringLiteral("-"), {265, 71, 200, 20}, LabelBackground::Transparent);
    case Control::LabelVolume:
        return label(LabelVolume, QStringLiteral("Volume:"), {480, 38, 55, 20}, LabelBackground::Transparent);
    case Control::PopupMenuChannel:
        // Row 0 is Left and row 1 is Right. The row index is what the pane stores as the channel
        // and passes to the library.
        PopupMenuChannel = newPopupMenu({QStringLiteral("Left"), QStringLiteral("Right")});
        page.place(PopupMenuChannel, {325, 37, 80, 20});
        return PopupMenuChannel;
    case Control::SoundInputPopupMenu:
        // Starts empty; the device rows are filled in later by ShowDeviceRows.
        SoundInputPopupMenu = newPopupMenu({});
        page.place(SoundInputPopupMenu, {65, 38, 248, 20});
        return SoundInputPopupMenu;
    case Control::TextAreaDecode:
        TextAreaDecode = new DecodeTextArea;
        TextAreaDecode->setAcceptRichText(true);
        TextAreaDecode->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        TextAreaDecode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        TextAreaDecode->setTabChangesFocus(true);
        setTextColours(*TextAreaDecode, Qt::white, Qt::black);
        page.place(TextAreaDecode, {20, 138, 850, 338}, kLockAllEdges);
        // text_ is built here over the area's document. pane(), ClearText, Text and ShowLogNotice
        // dereference it, so they depend on this control having been created.
        text_.emplace(*TextAreaDecode->document());
        return TextAreaDecode;
    case Control::VolumeProgressBar:
        VolumeProgressBar = new QProgressBar;
        VolumeProgressBar->setRange(0, kFullVolume);
        VolumeProgressBar->setValue(50);
        VolumeProgressBar->setTextVisible(false);
        page.place(VolumeProgressBar, {540, 38, 70, 20});
        return VolumeProgressBar;
    case Control::LabelGood:
        return label(LabelGood, QStringLiteral("GOOD"), {20, 71, 45, 20}, LabelBackground::Opaque);
    case Control::LabelBad:
        return label(LabelBad, QStringLiteral("BAD"), {77, 71, 36, 20}, LabelBackground::Opaque, QColor(255, 0, 12));
    case Control::LabelPhase:
        return label(LabelPhase, QStringLiteral("PHASE"), {125, 71, 48, 20}, LabelBackground::Opaque,
                     QColor(14, 103, 255));
    case Control::TextFieldFreq:
        TextFieldFreq = newTextField();
        page.place(TextFieldFreq, {413, 37, 60, 22});
        return TextFieldFreq;
    }
    // Every listed case returns, so this line is reached only for a value outside the enum's
    // cases.
    return nullptr;
}
