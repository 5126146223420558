#pragma once

#include "common/Colour.h"

#include "vuzozedeverizi.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

// The file type that filters the recording open-file dialog.
struct FileType {
    QString displayName;  // a name filter: "WAV File (*.wav)"
};

// Every setting of the application and the few run-time values that several
// windows share, in declaration order. A plain store: assigning a property has
// no side effect; the only corrections are the settings file's load rules.
struct SettingsStore {
    using Integer = std::int64_t;
    static constexpr std::size_t kDecoderSlots = 101;   // per-decoder settings, decoders 0 to 100
    static constexpr std::size_t kFrequencySlots = 21;  // frequency labels, decoders 0 to 20
    static_assert(kDecoderSlots >= VZ_MAX_DECODERS && kFrequencySlots >= VZ_MAX_DECODERS,
                  "a slot for every decoder the library runs");

    Colour prefsGraphBackgroundColor;
    Colour prefsGraphColor;
    std::array<Integer, kDecoderSlots> prefsGraphing{};
    Colour prefsBackgroundColor;
    Integer prefsCenterFreq = 0;
    FileType wavType;
    Colour prefsTextColor;
    QString prefsTextFont;
    Integer prefsTextSize = 0;
    bool noUpdateCheck = false;
    bool prefsHideTooltips = false;
    Integer lastUpdateCheckVersion = 0;
    Integer debugSavedHeight = 0;
    Integer debugSavedWidth = 0;
    Integer debugSavedXPos = 0;
    Integer debugSavedYPos = 0;
    std::array<Integer, kDecoderSlots> prefsInputGain{};
    std::array<Integer, kDecoderSlots> prefsSoundChannel{};
    bool prefsInvertScrollWheelPolarity = false;
    bool prefsDisplayDecodingFileText = false;
    std::array<QString, kDecoderSlots> defaultSoundInputDevice{};
    Integer prefsAutoClearLength = 0;
    Integer savedHeight = 0;
    Integer savedWidth = 0;
    Integer savedXPos = 0;
    Integer savedYPos = 0;
    Integer prefsNumDecoders = 0;
    bool prefsInvert = false;
    bool prefsAutoScrollMessagesWindows = false;
    bool prefsLockControls = false;
    Integer prefsLastDecoderOpen = 0;
    bool prefsDontUseCustomColors = false;
    bool prefsUnshiftOnSpace = false;
    Integer prefsMaxSecsSinceMinError = 0;
    Integer prefsRequiredMinErrorForSecs = 0;
    QString prefsDateFormatString;
    QString prefsDateLocalString;
    double prefsDatePrintInterval = 0.0;
    Colour prefsDateColor;
    QStringList navAreas;
    QStringList prefsNavAreasIgnore;
    QString prefsLoggingDirectoryPath;
    std::optional<QString> loggingDirectory;  // the logging folder, or none
    std::array<QString, kFrequencySlots> prefsDecoderFrequency{};
    Colour prefsStartCodeColor;
    Colour prefsEndCodeColor;
    bool prefsTimestampStartCode = false;
    bool prefsDecodeStartCode = false;
    Integer skedSavedYPos = 0;
    Integer skedSavedHeight = 0;
    Integer skedSavedWidth = 0;
    Integer skedSavedXPos = 0;
    bool prefsSkedWasOpen = false;
    bool prefsUseAFC = false;
    Integer mapSavedWidth = 0;
    Integer mapSavedHeight = 0;
    Integer mapSavedXPos = 0;
    Integer mapSavedYPos = 0;
    bool prefsMapWasOpen = false;
};
