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
enum class RecordingOutcome { Decoded, NoTextFound, Refused, Aborted };
// "Decoded rec.wav", "Decoded rec.wav: no text found near 2000 Hz (Left)",
// "Refused rec.wav: no audio", "Aborted rec.wav".
QString recordingOutcomeText(RecordingOutcome outcome, const QString& fileName, const QString& reason = {});

// "no text found near 2000 Hz (Left)": where a file that gave no text was
// searched, at the centre frequency on channel 0 (left) or 1 (right).
QString noTextFoundReason(double centreHz, int channel);

// The pane's line for the same outcome, which stays when the status bar
// moves on to the next file: "No text found in rec.wav near 2000 Hz (Left)".
QString noTextFoundLine(const QString& fileName, double centreHz, int channel);

}  // namespace messages
