#pragma once

#include "decoding/Afc.h"
#include "decoding/CallFailures.h"
#include "decoding/DecoderStatus.h"
#include "decoding/InputTrouble.h"
#include "decoding/ToneData.h"
#include "messages/DecoderTextOutput.h"
#include "messages/TextAreaPane.h"

#include "vuzozedeverizi.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <cstdint>
#include <optional>
#include <vector>

class SignalLibrary;
class UtcClock;
struct SettingsStore;
struct SoundDeviceList;

namespace messages {
class DecoderLogs;
}

// One decoder, without a widget: its calls of the signal library (volume,
// text, status block, tone data, AFC offset, gain, input start and stop),
// its sound input and the state the library keeps of it, its AFC state, its
// text path (the text document with its colours, the window of recent
// characters in which codes are found, header expansion, timestamps and the
// log), the library's failures for it, said once in its text, and its slice
// of the settings. A view shows it, told by its signals, and hands it the
// listener's choices.
class DecoderChannel final : public QObject, public DecoderTextOutput {
    Q_OBJECT
public:
    // The size of the display buffer the library writes for the whole run.
    static constexpr std::size_t kDisplayBufferBytes = VZ_DISPLAY_BUFFER_BYTES;
    // The receive buffer of the decoded text.
    static constexpr std::size_t kTextBufferBytes = 50000;

    // The decoder's log is its slot in logs: whether a log file is taken
    // depends on what every decoder logs. Making a channel calls no library
    // function and stores no setting.
    DecoderChannel(int decoder, SignalLibrary& library, const UtcClock& clock, SettingsStore& settings,
                   messages::DecoderLogs& logs);
    DecoderChannel(const DecoderChannel&) = delete;
    DecoderChannel& operator=(const DecoderChannel&) = delete;

    int decoder() const { return decoder_; }

    // ---- DecoderChannel.cpp: the tick, tuning and the library's results ----
    // Creates the display buffer and hands it to the library, once.
    void RegisterDisplayBuffer();
    // The demodulator display buffer: empty until registered, then kept at one address.
    const std::vector<std::uint8_t>& DisplayBuffer() const { return audioMB_; }
    // One tick: the input level, the decoded text, the status block (and the
    // input state it tells), then the auto-clear; the status block read, or
    // nothing when the library refused it.
    std::optional<DecoderStatus> Poll();
    // Reads the status block, which the view, the recording that plays and
    // the input's state follow; nothing when the library refused it.
    std::optional<DecoderStatus> UpdateDecoderStatus();
    // Fetches the decoder's tone spectrum and takes the next AFC values from
    // it; returns the offset to send.
    double UpdateAfc();
    // Sends the AFC offset.
    void SetAgcOffset(double offset);
    // The AFC values of the last tick and the tone spectrum they came from.
    const AfcValues& Afc() const { return afc_; }
    const ToneData& Tones() const { return tones_; }
    // The centre the decoder is tuned to: the AFC and the tone markers follow
    // the frequency the library is sent, not a setting beyond its limits.
    std::int64_t TunedCentre() const;
    // A result of the library's call for this decoder: a failure is said once in its text.
    void ReportLibraryResult(const QString& call, std::int64_t result);

    // ---- The decoder's slice of the settings (DecoderChannel.cpp) ----
    bool Graphing() const;
    void SetGraphing(bool shown);
    // The saved gain as a slider value within the slider's range, and a
    // slider value to save.
    int SavedGainValue() const;
    void SetSavedGainValue(int value);
    // Sends the gain, 0.0 to 1.0: the library takes it per decoder.
    void SetInputGainLevel(double gain);
    // The frequency label, which names the log; stored as it changes.
    void SetFrequencyLabel(const QString& label);
    QString SavedFrequencyLabel() const;
    // The input row last chosen, kept by name while its device is missing.
    QString SavedInputDevice() const;

    // ---- DecoderChannelInput.cpp: the sound input ----
    // The rows of the input menu and the row chosen, the last row "Not Used".
    const QStringList& InputRows() const { return inputRows_; }
    QString InputRowText() const;
    // The row of the channel menu: the channel a recording on this decoder is read from.
    int ChannelRow() const { return channelRow_; }
    // Takes the device rows and chooses a row, with the saved channel when
    // restoreChannel; a row's device number is found in the sorted device
    // numbers. Not a choice of the listener: nothing is started.
    void ShowDeviceRows(const QStringList& rows, int row, bool restoreChannel,
                        const std::vector<std::int64_t>& sortedDeviceNumbers);
    // A changed device list: the channel keeps the device it had chosen.
    // True when it waited for its saved device and it is back.
    bool FollowDeviceList(const SoundDeviceList& list);
    // The listener's choice of an input row, or of a channel row (stored):
    // the input restarts on it.
    void ChooseInput(int row);
    void ChooseChannel(int row);
    // Stops the decoder's input and starts the device of the chosen row.
    void SetSoundInputDevice();
    void ReportInputState(InputState state);
    // While no sound server answers: once in the run, why the input menu
    // holds only ALSA and JACK devices; and, each time, that the saved
    // device waits for the server.
    void ReportSoundServer(SoundServer server);

    // ---- DecoderChannelText.cpp: the text path ----
    // The document that holds the decoder's text and colours; a view shows it.
    QTextDocument& Document() { return document_; }
    // The decoder's window of recent characters, in which codes are found.
    const QString& RecentCharacters() const { return bufferedDecodedText_; }
    // Reads the text the library decoded since the last read into the text path.
    void ReadDecodedText();
    // The receive buffer of the decoded text, made with the channel.
    const std::vector<char>& TextBuffer() const { return textBuf_; }
    // A piece of decoded text, coloured, expanded and logged by the
    // message-text rules (messages::TextColorStateMachine), and flushed to the log.
    void WriteDecodedText(const QString& text);
    // The expansion of the header in the window of recent characters
    // (messages::DecodeStartCode), flushed to the log.
    void WriteStartCodeExpansion();
    // A timestamp (messages::AddTimeStamp), flushed to the log.
    void WriteTimeStamp();
    // The message-text rules write through these: the text, the decoder's
    // log and the timestamp that follows a code, each unflushed.
    DecoderPane& textPane() override;
    void logText(const QString& text) override;
    void appendTimeStamp() override;
    // A notice outside the decoded text and the log, e.g. of the input, the
    // log or a recording; it never cuts a decoded line but stands before it.
    void ShowNotice(const QString& notice);
    void ClearText();
    QString Text() const;
    // Starts the decoder's log in folder, named after the frequency label.
    void StartLog(const QString& folder);
    void StopLog();
    bool IsLogging() const;
    // The log file's path while logging, else empty.
    QString LogFilePath() const;

signals:
    void volumeRead(std::int64_t level);
    // After the tick's text: the graphs have new data.
    void graphsChanged();
    void statusRead(const DecoderStatus& status);
    // After the tick's text and the auto-clear: a view at the end of the text follows it.
    void textSettled();
    // The input rows and the row chosen, or the channel row, as taken, not as chosen by the listener.
    void inputRowsChanged(const QStringList& rows, int row);
    void channelRowChanged(int row);

private:
    // Empties the text when it grows beyond the auto-clear length.
    void TrimText();
    // Writes a piece of text to the document and the log, and flushes the log.
    template <typename Write>
    void WriteFlushed(Write write);  // DecoderChannelText.cpp

    int decoder_;
    SignalLibrary& library_;
    const UtcClock& clock_;
    SettingsStore& settings_;
    messages::DecoderLogs& logs_;

    QTextDocument document_;            // the decoder's text and colours
    TextAreaPane text_{document_};      // the message-text rules' pane over it
    std::optional<int> unloggedFrom_;   // while a piece of text is written: where it begins
    QString bufferedDecodedText_;       // see RecentCharacters()
    std::vector<char> textBuf_;         // see TextBuffer()

    std::vector<std::uint8_t> audioMB_;  // display buffer, see DisplayBuffer()
    AfcValues afc_;                      // offset last sent and the smoothed tone peak
    ToneData tones_;                     // the tone spectrum of the last tick
    CallFailures libraryFailures_;       // the library's calls for this decoder that are failing

    QStringList inputRows_;  // see InputRows(): none until the devices are listed
    int inputRow_ = -1;
    int channelRow_ = 0;
    QString frequencyLabel_;
    std::vector<std::int64_t> deviceNumbers_;       // input devices in row order
    QString liveInputDevice_;                       // device whose input runs for the decoder, empty none
    InputState liveInputState_ = InputState::None;  // its state as last told
    bool toldNoServer_ = false;                     // said that no sound server answers, since one last did
    bool toldMenuWithoutServer_ = false;            // said why the input menu lacks the server's sources
};
