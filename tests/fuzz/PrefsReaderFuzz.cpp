// libFuzzer target: the settings reader on arbitrary bytes.
#include "settings/CentreFrequencyLimits.h"
#include "settings/PrefsFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                       \
    do {                                                                            \
        if (!(condition)) {                                                         \
            std::fprintf(stderr, "check failed: %s (line %d)\n", #condition, __LINE__); \
            std::abort();                                                           \
        }                                                                           \
    } while (false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    SettingsStore store;
    const PrefsReadResult result = readPrefsBytes(input, store);
    FUZZ_CHECK(result.bytesUsed <= input.size());
    FUZZ_CHECK(store.prefsNumDecoders >= 1 && store.prefsNumDecoders <= 8);
    FUZZ_CHECK(store.prefsCenterFreq >= kMinCentreFrequencyHz && store.prefsCenterFreq <= kMaxCentreFrequencyHz);
    FUZZ_CHECK(store.prefsTextSize >= 6);
    FUZZ_CHECK(store.prefsTextColor != store.prefsBackgroundColor);
    FUZZ_CHECK(store.prefsGraphColor != store.prefsGraphBackgroundColor);
    FUZZ_CHECK(store.prefsNavAreasIgnore.size() <= input.size());

    // Whatever was read saves as a complete file that loads to the same file.
    const QByteArray written = writePrefsBytes(store);
    SettingsStore reloaded;
    const PrefsReadResult second = readPrefsBytes(written, reloaded);
    FUZZ_CHECK(second.complete && second.bytesUsed == written.size());
    FUZZ_CHECK(writePrefsBytes(reloaded) == written);
    return 0;
}
