#pragma once

#include <QString>

#include <cstdint>

namespace messages {

// The recording queue's line in the main window's status bar.

// While a part is read and handed over: "Reading rec.wav, part 2 of 3".
QString recordingReadingText(const QString& fileName, const QString& partText);

// While it plays: "rec.wav, part 2 of 3   Recording playback: 45%", the
// percentage position × 100 / total of the library's playback counters.
QString recordingPlaybackText(const QString& fileName, const QString& partText, std::int64_t total,
                              std::int64_t position);

// How a file ended.
enum class RecordingOutcome { Decoded, Refused, Aborted };
// "Decoded rec.wav", "Refused rec.wav: no audio", "Aborted rec.wav".
QString recordingOutcomeText(RecordingOutcome outcome, const QString& fileName, const QString& reason = {});

}  // namespace messages
