#include "ui/Window1.h"

#include "app/App.h"
#include "decoding/Afc.h"
#include "decoding/SetupConversions.h"
#include "decoding/SignalLibrary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// Tuning and AFC; the graphs and AFC state belong to each pane.

void Window1::SetCenterFrequency(double frequency, bool invert, bool unshiftOnSpace, std::int64_t relockWait,
                                 std::int64_t relockMaxNoise) {
    const CentreFrequencyArgs args = centreFrequencyArgs(frequency, invert, unshiftOnSpace, relockWait, relockMaxNoise);
    ReportLibraryResult(QStringLiteral("SetSitorBCenterFrequency"),
                        signalLibrary.SetSitorBCenterFrequency(args.invert, args.unshiftOnSpace,
                                                               args.relockWaitSeconds, args.relockMaxNoise,
                                                               args.frequencyHz));
}

void Window1::SendStoredTuning() {
    const App& app = App::instance();
    SetCenterFrequency(double(app.prefsCenterFreq), app.prefsInvert, app.prefsUnshiftOnSpace,
                       app.prefsMaxSecsSinceMinError, app.prefsRequiredMinErrorForSecs);
}

void Window1::SetAgcOffset(double offset, int decoder) {
    pane(decoder).ReportLibraryResult(QStringLiteral("SetSitorBAGCOffset"),
                                      signalLibrary.SetSitorBAGCOffset(decoder, offset));
    SendStoredTuning();
}

void Window1::DoAFC(int decoder) { SetAgcOffset(pane(decoder).UpdateAfc(), decoder); }

void Window1::CanvasDemod_Paint(int index, QPainter& g) { pane(index).PaintDemod(g); }

void Window1::CanvasSpectrum_Paint(int index, QPainter& g) { pane(index).PaintSpectrum(g); }

void Window1::CheckBoxGraph_Action(int index) { pane(index).ShowGraphAsChecked(); }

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
