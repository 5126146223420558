#include "ui/Window1Pane.h"

#include "app/App.h"
#include "decoding/Afc.h"
#include "decoding/DecoderStatus.h"
#include "decoding/DemodPainter.h"
#include "decoding/GraphLayout.h"
#include "decoding/SignalLibrary.h"
#include "decoding/TuningGraphPainter.h"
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

// The centre the decoders are tuned to: the AFC and the tone markers follow
// the frequency the library is sent, not a setting beyond its limits.
std::int64_t TunedCentre(const App& app) {
    return std::int64_t(tunedCentreFrequency(double(app.prefsCenterFreq)));
}

}  // namespace

// The library keeps the buffer and writes it until it quits, so it is
// registered once and never moved.
void Window1Pane::RegisterDisplayBuffer() {
    audioMB.assign(kDisplayBufferBytes, 0);
    ReportLibraryResult(QStringLiteral("SetSitorBAudioDisplayBuf"),
                        library_.SetSitorBAudioDisplayBuf(audioMB.data(), decoder_));
}

void Window1Pane::PaintDemod(QPainter& g) const {
    const App& app = App::instance();
    const std::uint8_t* levels = audioMB.size() >= std::size_t(kDemodColumns) ? audioMB.data() : nullptr;
    paintDemod(g, CanvasDemod->size(), levels, CheckBoxGraph->isChecked(), app.prefsGraphBackgroundColor,
               app.prefsGraphColor);
}

void Window1Pane::PaintSpectrum(QPainter& g) const {
    const App& app = App::instance();
    const SpectrumView view{app.prefsGraphBackgroundColor, app.prefsGraphColor, TunedCentre(app),
                            app.prefsUseAFC,               afcOffset,           peakXArrayFiltered};
    paintSpectrum(g, CanvasSpectrum->size(), tones_, view);
}

void Window1Pane::ShowGraphAsChecked() {
    const bool shown = CheckBoxGraph->isChecked();
    App::instance().prefsGraphing[std::size_t(decoder_)] = shown ? 1 : 0;
    CanvasDemod->setVisible(shown);
    const QRect frame = page_.frame(TextAreaDecode);
    const TextAreaSpan span = textAreaForGraph(shown, {frame.top(), frame.height()});
    if (span.top != frame.top())
        page_.setFrame(TextAreaDecode, QRect(frame.left(), span.top, frame.width(), span.height));
}

double Window1Pane::UpdateAfc() {
    const App& app = App::instance();
    std::array<std::uint8_t, ToneData::kBufferBytes> buffer{};  // fresh and zeroed for every fetch
    ReportLibraryResult(QStringLiteral("GetSitorBToneData"), library_.GetSitorBToneData(decoder_, buffer.data()));
    tones_ = ToneData::fromBytes(buffer.data(), buffer.size());
    const AfcValues next = nextAfcValues(peakXArrayFiltered, tones_, TunedCentre(app), app.prefsUseAFC);
    peakXArrayFiltered = next.peakXFiltered;
    afcOffset = next.afcOffset;
    return afcOffset;
}

void Window1Pane::ShowInformationLine(const QString& line) { text_->appendInformationLine(line); }

void Window1Pane::ReportLibraryResult(const QString& call, std::int64_t result) {
    const QString line = libraryFailures_.note(call, result);
    if (!line.isEmpty())
        ShowInformationLine(line);
}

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
    App::instance().prefsDecoderFrequency[std::size_t(decoder_)] = TextFieldFreq->text();
}

void Window1Pane::RefreshGraphs() {
    CanvasDemod->update();
    CanvasSpectrum->update();
}

// Only the text area's own colours, font and size; characters that carry a
// colour of their own keep it.
void Window1Pane::ApplyTextColoursAndFont() {
    const App& app = App::instance();
    setTextColours(*TextAreaDecode, toQColor(app.prefsBackgroundColor), toQColor(app.prefsTextColor));
    QFont font = TextAreaDecode->font();
    if (!app.prefsTextFont.isEmpty())
        font.setFamily(app.prefsTextFont);
    if (app.prefsTextSize > 0)
        font.setPointSize(int(app.prefsTextSize));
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
