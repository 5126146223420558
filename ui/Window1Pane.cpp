#include "ui/Window1Pane.h"

#include "decoding/Afc.h"
#include "decoding/DecoderStatus.h"
#include "decoding/DemodPainter.h"
#include "decoding/GraphLayout.h"
#include "decoding/SignalLibrary.h"
#include "decoding/TuningGraphPainter.h"
#include "settings/SettingsStore.h"
#include "ui/AnchoredPage.h"
#include "ui/Canvas.h"
#include "ui/DecodeTextArea.h"
#include "ui/DesignControls.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSlider>

#include <algorithm>
#include <array>

namespace {

enum ContextualMenuItem { SelectAllItem = 1, CopyTextItem = 2, ClearTextItem = 3 };

// The tone spectrum of one decoder, fetched into a fresh zeroed buffer (on
// the stack: this runs at every tick and every repaint).
ToneData FetchToneData(SignalLibrary& library, int decoder) {
    std::array<std::uint8_t, ToneData::kBufferBytes> buffer{};
    library.GetSitorBToneData(decoder, buffer.data());
    return ToneData::fromBytes(buffer.data(), buffer.size());
}

}  // namespace

// The library keeps the buffer and writes it until it quits, so it is
// registered once and never moved.
void Window1Pane::RegisterDisplayBuffer() {
    audioMB.assign(kDisplayBufferBytes, 0);
    library_.SetSitorBAudioDisplayBuf(audioMB.data(), decoder_);
}

void Window1Pane::PaintDemod(QPainter& g) const {
    const std::uint8_t* levels = audioMB.size() >= std::size_t(kDemodColumns) ? audioMB.data() : nullptr;
    paintDemod(g, CanvasDemod->size(), levels, CheckBoxGraph->isChecked(), settings_.prefsGraphBackgroundColor,
               settings_.prefsGraphColor);
}

void Window1Pane::PaintSpectrum(QPainter& g) const {
    const SpectrumView view{settings_.prefsGraphBackgroundColor, settings_.prefsGraphColor, settings_.prefsCenterFreq,
                            settings_.prefsUseAFC,               afcOffset,           peakXArrayFiltered};
    paintSpectrum(g, CanvasSpectrum->size(), FetchToneData(library_, decoder_), view);
}

void Window1Pane::ShowGraphAsChecked() {
    const bool shown = CheckBoxGraph->isChecked();
    settings_.prefsGraphing[std::size_t(decoder_)] = shown ? 1 : 0;
    CanvasDemod->setVisible(shown);
    const QRect frame = page_.frame(TextAreaDecode);
    const TextAreaSpan span = textAreaForGraph(shown, {frame.top(), frame.height()});
    if (span.top != frame.top())
        page_.setFrame(TextAreaDecode, QRect(frame.left(), span.top, frame.width(), span.height));
}

double Window1Pane::UpdateAfc() {
    const AfcValues next =
        nextAfcValues(peakXArrayFiltered, FetchToneData(library_, decoder_), settings_.prefsCenterFreq, settings_.prefsUseAFC);
    peakXArrayFiltered = next.peakXFiltered;
    afcOffset = next.afcOffset;
    return afcOffset;
}

void Window1Pane::ShowInformationLine(const QString& line) { text_->appendInformationLine(line); }

void Window1Pane::ShowVolume(std::int64_t level) {
    VolumeProgressBar->setValue(int(std::clamp<std::int64_t>(level, 0, kFullVolume)));
}

void Window1Pane::ShowStatus(const DecoderStatus& status) {
    LabelGood->setVisible(status.good);
    LabelBad->setVisible(status.bad);
    LabelPhase->setVisible(status.phase);
    LabelStatus->setText(statusLineText(status));
}

void Window1Pane::CopyStatusLine() const { QGuiApplication::clipboard()->setText(LabelStatus->text()); }

void Window1Pane::StoreFrequencyLabel() const {
    settings_.prefsDecoderFrequency[std::size_t(decoder_)] = TextFieldFreq->text();
}

void Window1Pane::RefreshGraphs() {
    CanvasDemod->update();
    CanvasSpectrum->update();
}

// Only the text area's own colours, font and size; characters that carry a
// colour of their own keep it.
void Window1Pane::ApplyTextColoursAndFont() {
    setTextColours(*TextAreaDecode, toQColor(settings_.prefsBackgroundColor), toQColor(settings_.prefsTextColor));
    QFont font = TextAreaDecode->font();
    if (!settings_.prefsTextFont.isEmpty())
        font.setFamily(settings_.prefsTextFont);
    if (settings_.prefsTextSize > 0)
        font.setPointSize(int(settings_.prefsTextSize));
    TextAreaDecode->setFont(font);
}

void Window1Pane::SetControlsEnabled(bool enabled) {
    SoundInputPopupMenu->setEnabled(enabled);
    PopupMenuChannel->setEnabled(enabled);
    CheckBoxGraph->setEnabled(enabled);
    InputGainSlider->setEnabled(enabled);
    TextFieldFreq->setEnabled(enabled);
}

void Window1Pane::FillContextualMenu(QMenu& menu) const {
    menu.addAction(QStringLiteral("Select all"))->setData(SelectAllItem);
    menu.addAction(QStringLiteral("Copy text"))->setData(CopyTextItem);
    menu.addAction(QStringLiteral("Clear text"))->setData(ClearTextItem);
}

void Window1Pane::CarryOutContextualMenu(const QAction& chosen) {
    switch (chosen.data().toInt()) {
    case SelectAllItem:
        TextAreaDecode->selectAll();
        break;
    case CopyTextItem:
        TextAreaDecode->copy();
        break;
    case ClearTextItem:
        TextAreaDecode->clear();
        break;
    default:
        break;
    }
}
