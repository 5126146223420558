#include "channels/Receiver.h"

#include "decoding/SetupConversions.h"
#include "decoding/SignalLibrary.h"
#include "settings/SettingsStore.h"

// The tuning goes to the library for every decoder at once; the AFC state
// belongs to each channel.

void Receiver::SetCenterFrequency(double frequency, bool invert, bool unshiftOnSpace, std::int64_t relockWait,
                                  std::int64_t relockMaxNoise) {
    const CentreFrequencyArgs args = centreFrequencyArgs(frequency, invert, unshiftOnSpace, relockWait, relockMaxNoise);
    ReportLibraryResult(QStringLiteral("SetSitorBCenterFrequency"),
                        library_.SetSitorBCenterFrequency(args.invert, args.unshiftOnSpace, args.relockWaitSeconds,
                                                          args.relockMaxNoise, args.frequencyHz));
}

void Receiver::SendStoredTuning() {
    SetCenterFrequency(double(settings_.prefsCenterFreq), settings_.prefsInvert, settings_.prefsUnshiftOnSpace,
                       settings_.prefsMaxSecsSinceMinError, settings_.prefsRequiredMinErrorForSecs);
}

// The tuning goes with every offset, as the library expects.
void Receiver::SetAgcOffset(double offset, int decoder) {
    channel(decoder).SetAgcOffset(offset);
    SendStoredTuning();
}

void Receiver::DoAFC(int decoder) { SetAgcOffset(channel(decoder).UpdateAfc(), decoder); }
