#pragma once

#include "settings/CentreFrequencyLimits.h"
#include "settings/SettingsStore.h"

#include "vuzozedeverizi.h"

#include <algorithm>
#include <optional>

// Every item of the settings file, once: its place in the file, how it is
// stored, the property it carries, the value a first start gives it (none:
// a first start leaves the property as it is) and the rule that corrects a
// value read. The first-start defaults, the writer and the reader all walk
// this list, so a new setting is one line here.

namespace prefs_items {

using Integer = SettingsStore::Integer;
// Corrects a number read from the file.
using Rule = Integer (*)(Integer);

inline constexpr int kReservedWords = 1000;
inline constexpr int kSavedDecoders = 100;
inline constexpr int kSavedFrequencies = 20;

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kGreen{0, 255, 0};

inline Integer decoderCount(Integer n) { return std::clamp<Integer>(n, 1, VZ_MAX_DECODERS); }
inline Integer textSize(Integer size) { return size < 6 ? 14 : size; }
inline Integer centreFrequency(Integer hz) {
    return std::clamp<Integer>(hz, kMinCentreFrequencyHz, kMaxCentreFrequencyHz);
}

// A window's frame: width, height, left and top, four Int32 items.
template <typename Visitor, typename Number>
void frame(Visitor& v, Number& width, Number& height, Number& xPos, Number& yPos,
           std::optional<Integer> first = std::nullopt) {
    v.int32(width, first);
    v.int32(height, first);
    v.int32(xPos, first);
    v.int32(yPos, first);
}

// The items in file order. Store is SettingsStore, or const SettingsStore for
// the writer. The visitor takes, each with the property and its first-start
// value: int32 and uint32 (4 bytes, read with and without sign; a rule may
// follow), boolean (1 byte), real (8 bytes), text (a length byte and UTF-8),
// colour (3 x 4 bytes), colourPair (two colours that must differ: equal ones
// read both take their first-start values), textList (a count and the texts)
// and reserved (zero words).
template <typename Store, typename Visitor>
void visitItems(Store& s, Visitor& v) {
    v.reserved(kReservedWords);
    v.boolean(s.prefsInvertScrollWheelPolarity);
    v.boolean(s.prefsHideTooltips);
    v.int32(s.prefsNumDecoders, 1, decoderCount);
    v.boolean(s.prefsAutoScrollMessagesWindows, true);
    v.int32(s.prefsTextSize, 14, textSize);
    v.text(s.prefsTextFont);
    v.colourPair(s.prefsTextColor, kBlack, s.prefsBackgroundColor, kWhite);
    for (int i = 0; i < kSavedDecoders; ++i) {
        v.text(s.defaultSoundInputDevice[i], QString());
        v.int32(s.prefsGraphing[i], 1);
        v.int32(s.prefsSoundChannel[i], 0);
        v.int32(s.prefsInputGain[i], 100);
    }
    frame(v, s.savedWidth, s.savedHeight, s.savedXPos, s.savedYPos, 0);
    v.boolean(s.noUpdateCheck);
    v.uint32(s.lastUpdateCheckVersion);
    // Carried unchanged from one run to the next; nothing else uses it.
    frame(v, s.debugSavedWidth, s.debugSavedHeight, s.debugSavedXPos, s.debugSavedYPos, 0);
    v.colourPair(s.prefsGraphColor, kGreen, s.prefsGraphBackgroundColor, kBlack);
    v.boolean(s.prefsDisplayDecodingFileText);
    v.boolean(s.prefsUnshiftOnSpace, false);
    v.uint32(s.prefsMaxSecsSinceMinError, 30);
    v.uint32(s.prefsRequiredMinErrorForSecs, 8);
    v.int32(s.prefsCenterFreq, 2000, centreFrequency);
    v.boolean(s.prefsInvert, false);
    v.uint32(s.prefsAutoClearLength, 50000);
    v.boolean(s.prefsDontUseCustomColors);
    v.int32(s.prefsLastDecoderOpen);
    v.boolean(s.prefsLockControls);
    v.text(s.prefsDateFormatString);
    v.text(s.prefsDateLocalString);
    v.real(s.prefsDatePrintInterval);
    v.colour(s.prefsDateColor);
    v.textList(s.prefsNavAreasIgnore);
    v.text(s.prefsLoggingDirectoryPath);
    for (int i = 0; i < kSavedFrequencies; ++i)
        v.text(s.prefsDecoderFrequency[i]);
    v.colour(s.prefsStartCodeColor);
    v.colour(s.prefsEndCodeColor);
    v.boolean(s.prefsTimestampStartCode);
    v.boolean(s.prefsDecodeStartCode);
    v.boolean(s.prefsUseAFC);
    v.boolean(s.prefsSkedWasOpen);
    frame(v, s.skedSavedWidth, s.skedSavedHeight, s.skedSavedXPos, s.skedSavedYPos);
    v.boolean(s.prefsMapWasOpen);
    frame(v, s.mapSavedWidth, s.mapSavedHeight, s.mapSavedXPos, s.mapSavedYPos);
}

}  // namespace prefs_items
