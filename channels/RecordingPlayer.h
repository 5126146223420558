#pragma once

#include "messages/RecordingPartLoader.h"
#include "messages/RecordingQueue.h"
#include "messages/RecordingStatusText.h"

#include <QObject>
#include <QString>

#include <cstdint>

struct DecoderStatus;
struct SettingsStore;
class SignalLibrary;
class UtcClock;

// Plays the queued recordings to the signal library, one part of at most an
// hour at a time: owns the queue, the part under way and the loader that
// checks, reads and hands over each part on a thread of its own. It hears
// of the check and of the end of a part through its host's event loop,
// and tells the listener through its host.
class RecordingPlayer {
public:
    // What the player needs of the decoders it plays to.
    class Host {
    public:
        // A status message shown for timeoutMs, or until replaced when 0.
        virtual void showRecordingStatus(const QString& text, int timeoutMs) = 0;
        virtual void clearRecordingStatus() = 0;
        // A notice in the decoder's pane, before its unfinished line; nothing without a pane.
        virtual void showRecordingLine(int decoder, const QString& line) = 0;
        // The channel row the decoder's pane shows; -1 without a pane or a row.
        virtual int recordingChannelRow(int decoder) const = 0;
        // Reads the text decoded so far into the decoder's pane.
        virtual void readRecordingText(int decoder) = 0;
        // A result of the library's call for the decoder, a failure told once in its pane.
        virtual void reportRecordingCall(int decoder, const QString& call, std::int64_t result) = 0;

    protected:
        ~Host() = default;
    };

    // The loader's news is delivered to `events` on its thread;
    // it must outlive the player.
    RecordingPlayer(SignalLibrary& library, const UtcClock& clock, const SettingsStore& settings, Host& host,
                    QObject& events);
    RecordingPlayer(const RecordingPlayer&) = delete;
    RecordingPlayer& operator=(const RecordingPlayer&) = delete;

    messages::RecordingQueue& queue() { return queue_; }
    const messages::RecordingQueue& queue() const { return queue_; }

    // Starts the head's next part on the selected decoder; nothing while no
    // decoder pane is selected (-1).
    void decodeNextFile(int selectedDecoder);
    // Starts checking and reading the part at frame `position`, at most
    // `byteCount` frames long (0: the whole part), on the loader's thread.
    void decodePart(const QString& file, std::int64_t decoder, double startTime, std::uint64_t position,
                    std::uint64_t byteCount);
    // Stops the part under way and takes the recording, or every queued
    // one, out of the queue; nothing while no decoder pane is selected (-1).
    void abort(int selectedDecoder, messages::RecordingQueue::Abort which);
    // Each decoder's status block: a played-out part lets the next one start;
    // the library tells whether the part gave text, which live text decoded
    // beside it on the same decoder does not count for.
    void followPlayback(int decoder, const DecoderStatus& status);
    // At quit, before the library stops: a part still being read is dropped and
    // a hand-over under way is waited for, so nothing reaches a stopped library.
    void cancelHandOver();

private:
    void finishPlayedPart(int decoder, const DecoderStatus& status);
    void showOutcome(messages::RecordingOutcome outcome, const QString& fileName, const QString& reason = {});
    void refuse(int decoder, const QString& fileName, const QString& reason);
    void fileChecked(const messages::RecordingPartLoader::Checked& checked);
    void partFinished(const messages::RecordingPartLoader::Result& result);

    // The part under way, from the moment it starts being read until it has played out.
    struct Part {
        std::uint64_t job = 0;  // the loader's job the player waits for; 0 when none
        std::int64_t decoder = -1;
        QString fileName;
        QString partText;
        bool lastPart = false;    // the file ends with this part
        int channel = 0;          // the channel read: 0 left, 1 right
        bool textFound = false;   // the library gave text for the file
        bool endedEarly = false;  // the file ended within the part: nothing of it follows
    };

    SignalLibrary& library_;
    const UtcClock& clock_;
    const SettingsStore& settings_;
    Host& host_;
    messages::RecordingQueue queue_;
    Part part_;
    messages::RecordingPartLoader loader_;  // last: its end waits for the job under way
};
