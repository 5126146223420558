#include "ui/Window1.h"

#include "decoding/Afc.h"
#include "decoding/SetupConversions.h"
#include "decoding/SignalLibrary.h"
#include "settings/SettingsStore.h"


// Tuning and AFC; the AFC state belongs to each channel, the graphs to each
// tab, the tuning controls to the Setup page.

void Window1::SetCenterFrequency(double frequency, bool invert, bool unshiftOnSpace, std::int64_t relockWait,
                                 std::int64_t relockMaxNoise) {
    const CentreFrequencyArgs args = centreFrequencyArgs(frequency, invert, unshiftOnSpace, relockWait, relockMaxNoise);
    ReportLibraryResult(QStringLiteral("SetSitorBCenterFrequency"),
                        library_.SetSitorBCenterFrequency(args.invert, args.unshiftOnSpace,
                                                               args.relockWaitSeconds, args.relockMaxNoise,
                                                               args.frequencyHz));
}

void Window1::SendStoredTuning() {
    SetCenterFrequency(double(settings_.prefsCenterFreq), settings_.prefsInvert, settings_.prefsUnshiftOnSpace,
                       settings_.prefsMaxSecsSinceMinError, settings_.prefsRequiredMinErrorForSecs);
}

// The tuning goes with every offset, as the library expects.
void Window1::SetAgcOffset(double offset, int decoder) {
    channel(decoder).SetAgcOffset(offset);
    SendStoredTuning();
}

void Window1::DoAFC(int decoder) { SetAgcOffset(channel(decoder).UpdateAfc(), decoder); }

void Window1::CanvasDemod_Paint(int index, QPainter& g) { tab(index).CanvasDemod_Paint(g); }

void Window1::CanvasSpectrum_Paint(int index, QPainter& g) { tab(index).CanvasSpectrum_Paint(g); }

void Window1::CheckBoxGraph_Action(int index) { tab(index).CheckBoxGraph_Action(); }
