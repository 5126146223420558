#include "ui/Window1.h"

#include "app/App.h"
#include "decoding/Afc.h"
#include "decoding/DemodPainter.h"
#include "decoding/GraphLayout.h"
#include "decoding/SetupConversions.h"
#include "decoding/SignalLibrary.h"
#include "decoding/TuningGraphPainter.h"
#include "ui/Canvas.h"
#include "ui/DecodeTextArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <array>
#include <vector>

// Tuning, AFC and the two graphs of each pane.

namespace {

// The tone spectrum of one decoder, fetched into a fresh zeroed buffer (on
// the stack: this runs at every tick and every repaint).
ToneData FetchToneData(SignalLibrary& library, int decoder) {
    std::array<std::uint8_t, ToneData::kBufferBytes> buffer{};
    library.GetSitorBToneData(decoder, buffer.data());
    return ToneData::fromBytes(buffer.data(), buffer.size());
}

}  // namespace

void Window1::SetCenterFrequency(double frequency, bool invert, bool unshiftOnSpace, std::int64_t relockWait,
                                 std::int64_t relockMaxNoise) {
    const CentreFrequencyArgs args = centreFrequencyArgs(frequency, invert, unshiftOnSpace, relockWait, relockMaxNoise);
    signalLibrary.SetSitorBCenterFrequency(args.invert, args.unshiftOnSpace, args.relockWaitSeconds,
                                           args.relockMaxNoise, args.frequencyHz);
}

void Window1::SendStoredTuning() {
    const App& app = App::instance();
    SetCenterFrequency(double(app.prefsCenterFreq), app.prefsInvert, app.prefsUnshiftOnSpace,
                       app.prefsMaxSecsSinceMinError, app.prefsRequiredMinErrorForSecs);
}

void Window1::SetAgcOffset(double offset, int decoder) {
    signalLibrary.SetSitorBAGCOffset(decoder, offset);
    SendStoredTuning();
}

void Window1::DoAFC(int decoder) {
    const App& app = App::instance();
    const AfcValues next = nextAfcValues(peakXArrayFiltered[std::size_t(decoder)],
                                         FetchToneData(signalLibrary, decoder), app.prefsCenterFreq, app.prefsUseAFC);
    peakXArrayFiltered[std::size_t(decoder)] = next.peakXFiltered;
    afcOffset[std::size_t(decoder)] = next.afcOffset;
    SetAgcOffset(next.afcOffset, decoder);
}

void Window1::CanvasDemod_Paint(int index, QPainter& g) {
    const App& app = App::instance();
    const std::vector<std::uint8_t>& buffer = audioMB[std::size_t(index)];
    const std::uint8_t* levels = buffer.size() >= std::size_t(kDemodColumns) ? buffer.data() : nullptr;
    paintDemod(g, CanvasDemod[std::size_t(index)]->size(), levels, CheckBoxGraph[std::size_t(index)]->isChecked(),
               app.prefsGraphBackgroundColor, app.prefsGraphColor);
}

void Window1::CanvasSpectrum_Paint(int index, QPainter& g) {
    const App& app = App::instance();
    const SpectrumView view{app.prefsGraphBackgroundColor, app.prefsGraphColor,
                            app.prefsCenterFreq,           app.prefsUseAFC,
                            afcOffset[std::size_t(index)], peakXArrayFiltered[std::size_t(index)]};
    paintSpectrum(g, CanvasSpectrum[std::size_t(index)]->size(), FetchToneData(signalLibrary, index), view);
}

void Window1::CheckBoxGraph_Action(int index) {
    const std::size_t d = std::size_t(index);
    const bool shown = CheckBoxGraph[d]->isChecked();
    App::instance().prefsGraphing[d] = shown ? 1 : 0;
    CanvasDemod[d]->setVisible(shown);
    const QRect frame = ControlFrame(TextAreaDecode[d]);
    const TextAreaSpan span = textAreaForGraph(shown, {frame.top(), frame.height()});
    if (span.top != frame.top())
        SetControlFrame(TextAreaDecode[d], QRect(frame.left(), span.top, frame.width(), span.height));
}

void Window1::TextFieldCenterFrequency_TextChange() {
    App::instance().prefsCenterFreq = wholeNumberSetting(TextFieldCenterFrequency->text());
    SendStoredTuning();
}

void Window1::CheckBoxInvert_Action() {
    App::instance().prefsInvert = CheckBoxInvert->isChecked();
    SendStoredTuning();
}

void Window1::CheckBoxUnshiftOnSpace_Action() {
    App::instance().prefsUnshiftOnSpace = CheckBoxUnshiftOnSpace->isChecked();
    SendStoredTuning();
}

void Window1::TextFieldRelockWaitTime_TextChange() {
    App::instance().prefsMaxSecsSinceMinError = wholeNumberSetting(TextFieldRelockWaitTime->text());
    SendStoredTuning();
}

// No selected row gives an empty text and so 0.
void Window1::PopupMenuRequiredMinErrorForSecs_Change() {
    App::instance().prefsRequiredMinErrorForSecs = wholeNumberSetting(PopupMenuRequiredMinErrorForSecs->currentText());
    SendStoredTuning();
}

// DoAFC reads the setting at the next tick.
void Window1::CheckBoxAFC_Action() {
    App::instance().prefsUseAFC = CheckBoxAFC->isChecked();
}
