#pragma once

#include "channels/DecoderChannel.h"
#include "channels/RecordingPlayer.h"
#include "decoding/CallFailures.h"
#include "decoding/SoundDeviceList.h"
#include "messages/DecoderLogs.h"

#include "vuzozedeverizi.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class SignalLibrary;
class UtcClock;
struct SettingsStore;

// The receiver, without a widget: it owns the decoder channels and what
// spans them: the start of the library, the tuning it is sent, the sound
// device list and how it changes, the library's diagnostic text, the
// polling tick with the periodic timestamps, and the recording player. The
// main window is its view: it adds a channel for each decoder pane, hands
// over the listener's choices and is told by signals.
//
// Method bodies live in one file per area, named in the comments below.
class Receiver final : public QObject, private RecordingPlayer::Host {
    Q_OBJECT
public:
    static constexpr int kMaxDecoders = VZ_MAX_DECODERS;
    static constexpr std::size_t kSyslogBufferBytes = VZ_SYSLOG_BYTES;
    static constexpr std::size_t kThreadStartBlockBytes = 1024;

    // Receiver.cpp: making the receiver calls no library function and stores
    // no setting; the one-second fetch of the library's diagnostic text runs
    // from here on.
    Receiver(SignalLibrary& library, const UtcClock& clock, SettingsStore& settings);
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    // ---- Receiver.cpp: the channels and the start ----
    // A channel for the next decoder number.
    DecoderChannel& AddChannel();
    // The channels made so far, one per decoder number from 0.
    int channelCount() const { return int(channels_.size()); }
    DecoderChannel& channel(int d) { return *channels_.at(std::size_t(d)); }
    const DecoderChannel& channel(int d) const { return *channels_.at(std::size_t(d)); }
    // Hands each channel's display buffer to the library and lists the sound
    // devices, which starts each channel's saved input that is listed.
    void Open();
    // Starts the library's decoding for every channel and the 250 ms polling.
    void Start();
    // The decoder pane the listener has selected, -1 for none: the next part
    // of a recording plays on it.
    void SelectDecoder(int decoder) { selectedDecoder_ = decoder; }

    // ---- ReceiverPolling.cpp ----
    // The polling tick: each decoder, its AFC, the next recording part, the
    // periodic timestamps; then ticked.
    void Timer1_Action();
    // Once a second: the library's diagnostic text.
    void Timer1Second_Action();
    // Reads the decoder's status block as the tick does, out of turn.
    void UpdateDecoderStatus(int decoder);
    // When the next periodic timestamp is due, UTC seconds since 1970; 0 = not scheduled.
    double nextPrintTimestamp() const { return nextPrintTimestamp_; }
    // The library's diagnostic text buffer: empty until first used, then kept.
    const std::vector<char>& syslogMB() const { return syslogMB_; }

    // ---- ReceiverTuning.cpp ----
    // Sends the five tuning settings as they are stored now.
    void SendStoredTuning();
    // The tick's AFC for one decoder: its tone spectrum read, its offset and
    // the tuning sent.
    void DoAFC(int decoder);

    // ---- ReceiverDevices.cpp ----
    // Lists the sound devices afresh and shows them to every channel; a
    // channel whose saved device is listed starts it.
    void GetSoundDevices();
    // The last enumeration of sound devices.
    const SoundDeviceList& soundDeviceList() const { return soundDeviceList_; }

    // ---- ReceiverRecordings.cpp ----
    // The queued recordings and the part under way, played to the library.
    RecordingPlayer& recordings() { return recordings_; }
    const RecordingPlayer& recordings() const { return recordings_; }
    // Starts the queue's next part on the selected decoder, as the tick does.
    void DecodeNextAudioFile();

signals:
    // A failed call of the library that concerns every decoder, told once.
    void libraryCallFailed(const QString& line);
    // The end of a polling tick, at the time it ran.
    void ticked(const QDateTime& now);
    // What the recording player tells: a status message shown for timeoutMs,
    // or until replaced when 0, and the end of one.
    void recordingStatusShown(const QString& text, int timeoutMs);
    void recordingStatusCleared();

private:
    // ReceiverPolling.cpp
    void UpdateDecoder(int decoder);
    void FollowStatus(int decoder, const std::optional<DecoderStatus>& status);
    void ClearSyslogBuffer();
    void ReportLibraryResult(const QString& call, std::int64_t result);
    // ReceiverTuning.cpp
    void SetCenterFrequency(double frequency, bool invert, bool unshiftOnSpace, std::int64_t relockWait,
                            std::int64_t relockMaxNoise);
    void SetAgcOffset(double offset, int decoder);
    // ReceiverDevices.cpp
    const SoundDeviceList& ReadSoundDevices();
    void FollowSoundDevices(const DecoderStatus& status);
    // ReceiverRecordings.cpp: what the recording player needs of the decoders.
    void showRecordingStatus(const QString& text, int timeoutMs) override;
    void clearRecordingStatus() override;
    void showRecordingLine(int decoder, const QString& line) override;
    int recordingChannelRow(int decoder) const override;
    void readRecordingText(int decoder) override;
    void reportRecordingCall(int decoder, const QString& call, std::int64_t result) override;
    bool isDecoder(int decoder) const { return decoder >= 0 && decoder < channelCount(); }

    SignalLibrary& library_;
    const UtcClock& clock_;
    SettingsStore& settings_;
    messages::DecoderLogs logs_;  // the decoders' log files, one slot each
    std::vector<std::unique_ptr<DecoderChannel>> channels_;
    RecordingPlayer recordings_;
    int selectedDecoder_ = -1;
    CallFailures libraryFailures_;  // the library's calls for every decoder that are failing
    SoundDeviceList soundDeviceList_;
    std::optional<std::uint16_t> shownDeviceList_;  // the library's list counter the channels follow
    std::vector<char> syslogMB_;
    bool syslogFetched_ = false;  // the library's diagnostic text has been fetched before
    double nextPrintTimestamp_ = 0.0;
    QTimer timer1Second_;  // 1000 ms, running from creation
    QTimer timer1_;        // 250 ms, started by Start
};
