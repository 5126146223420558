#include "ui/DecoderTab.h"

#include "decoding/Afc.h"
#include "decoding/DecoderStatus.h"
#include "decoding/DemodPainter.h"
#include "decoding/GainControl.h"
#include "decoding/GraphLayout.h"
#include "decoding/SignalLibrary.h"
#include "decoding/TuningGraphPainter.h"
#include "settings/SettingsStore.h"
#include "ui/AnchoredPage.h"
#include "ui/Canvas.h"
#include "ui/DecodeTextArea.h"
#include "ui/DesignControls.h"
#include "ui/UserHints.h"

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

// The centre the decoders are tuned to: the AFC and the tone markers follow
// the frequency the library is sent, not a setting beyond its limits.
std::int64_t TunedCentre(const SettingsStore& settings) {
    return std::int64_t(tunedCentreFrequency(double(settings.prefsCenterFreq)));
}

}  // namespace

// The library keeps the buffer and writes it until it quits, so it is
// registered once and never moved.
void DecoderTab::RegisterDisplayBuffer() {
    audioMB_.assign(kDisplayBufferBytes, 0);
    ReportLibraryResult(QStringLiteral("SetSitorBAudioDisplayBuf"),
                        library_.SetSitorBAudioDisplayBuf(audioMB_.data(), decoder_));
}

void DecoderTab::CanvasDemod_Paint(QPainter& g) const {
    const std::uint8_t* levels = audioMB_.size() >= std::size_t(kDemodColumns) ? audioMB_.data() : nullptr;
    paintDemod(g, controls_.CanvasDemod->size(), levels, controls_.CheckBoxGraph->isChecked(), settings_.prefsGraphBackgroundColor,
               settings_.prefsGraphColor);
}

void DecoderTab::CanvasSpectrum_Paint(QPainter& g) const {
    const SpectrumView view{settings_.prefsGraphBackgroundColor, settings_.prefsGraphColor, TunedCentre(settings_),
                            settings_.prefsUseAFC,               afc_.afcOffset,      afc_.peakXFiltered};
    paintSpectrum(g, controls_.CanvasSpectrum->size(), tones_, view);
}

void DecoderTab::CheckBoxGraph_Action() {
    const bool shown = controls_.CheckBoxGraph->isChecked();
    settings_.prefsGraphing[std::size_t(decoder_)] = shown ? 1 : 0;
    controls_.CanvasDemod->setVisible(shown);
    const QRect frame = page_.frame(controls_.TextAreaDecode);
    const TextAreaSpan span = textAreaForGraph(shown, {frame.top(), frame.height()});
    if (span.top != frame.top())
        page_.setFrame(controls_.TextAreaDecode, QRect(frame.left(), span.top, frame.width(), span.height));
}

double DecoderTab::UpdateAfc() {
    std::array<std::uint8_t, ToneData::kBufferBytes> buffer{};  // fresh and zeroed for every fetch
    ReportLibraryResult(QStringLiteral("GetSitorBToneData"), library_.GetSitorBToneData(decoder_, buffer.data()));
    tones_ = ToneData::fromBytes(buffer.data(), buffer.size());
    afc_ = nextAfcValues(afc_.peakXFiltered, tones_, TunedCentre(settings_), settings_.prefsUseAFC);
    return afc_.afcOffset;
}

void DecoderTab::ShowSavedGraph() {
    const bool graphing = settings_.prefsGraphing[std::size_t(decoder_)] == 1;
    const bool changes = controls_.CheckBoxGraph->isChecked() != graphing;
    controls_.CheckBoxGraph->setChecked(graphing);
    if (!changes)
        CheckBoxGraph_Action();
}

void DecoderTab::ShowSavedGain() {
    controls_.InputGainSlider->setValue(int(std::clamp<std::int64_t>(
        settings_.prefsInputGain[std::size_t(decoder_)], kGainSliderMinimum, kGainSliderMaximum)));
    SetInputGainLevel(gainOfSliderValue(controls_.InputGainSlider->value()));
}

void DecoderTab::ShowInformationLine(const QString& line) { text_->appendInformationLine(line); }

void DecoderTab::ReportLibraryResult(const QString& call, std::int64_t result) {
    ShowNotice(libraryFailures_.note(call, result, library_));
}

void DecoderTab::ShowVolume(std::int64_t level) {
    controls_.VolumeProgressBar->setValue(int(std::clamp<std::int64_t>(level, 0, kFullVolume)));
}

void DecoderTab::ShowStatus(const DecoderStatus& status) {
    controls_.LabelGood->setVisible(status.good);
    controls_.LabelBad->setVisible(status.bad);
    controls_.LabelPhase->setVisible(status.phase);
    controls_.LabelStatus->setText(statusLineText(status));
}

bool DecoderTab::LabelStatus_MouseDown(int, int) {
    QGuiApplication::clipboard()->setText(controls_.LabelStatus->text());
    return false;
}

void DecoderTab::TextFieldFreq_TextChange() {
    settings_.prefsDecoderFrequency[std::size_t(decoder_)] = controls_.TextFieldFreq->text();
}

void DecoderTab::ShowSavedFrequencyLabel() {
    controls_.TextFieldFreq->setText(settings_.prefsDecoderFrequency[std::size_t(decoder_)]);
}

int DecoderTab::ChannelRow() const { return controls_.PopupMenuChannel->currentIndex(); }

void DecoderTab::ScrollTextToEnd() { scrollTextAreaToEnd(controls_.TextAreaDecode); }

void DecoderTab::RefreshGraphs() {
    controls_.CanvasDemod->update();
    controls_.CanvasSpectrum->update();
}

// Only the text area's own colours, font and size; characters that carry a
// colour of their own keep it.
void DecoderTab::ApplyTextColoursAndFont() {
    setTextColours(*controls_.TextAreaDecode, toQColor(settings_.prefsBackgroundColor), toQColor(settings_.prefsTextColor));
    QFont font = controls_.TextAreaDecode->font();
    if (!settings_.prefsTextFont.isEmpty())
        font.setFamily(settings_.prefsTextFont);
    if (settings_.prefsTextSize > 0)
        font.setPointSize(int(settings_.prefsTextSize));
    controls_.TextAreaDecode->setFont(font);
}

bool DecoderTab::TextAreaDecode_ConstructContextualMenu(QMenu& menu, int, int) {
    menu.addAction(QStringLiteral("Select all"))->setData(SelectAllItem);
    menu.addAction(QStringLiteral("Copy text"))->setData(CopyTextItem);
    menu.addAction(QStringLiteral("Clear text"))->setData(ClearTextItem);
    return true;
}

bool DecoderTab::TextAreaDecode_ContextualMenuAction(const QAction& chosen) {
    switch (chosen.data().toInt()) {
    case SelectAllItem:
        controls_.TextAreaDecode->selectAll();
        break;
    case CopyTextItem:
        controls_.TextAreaDecode->copy();
        break;
    case ClearTextItem:
        controls_.TextAreaDecode->clear();
        break;
    default:
        break;
    }
    return true;
}
