#pragma once

#include "decoding/Afc.h"
#include "decoding/CallFailures.h"
#include "decoding/InputTrouble.h"
#include "decoding/ToneData.h"
#include "decoding/WheelNotches.h"
#include "messages/DecoderTextOutput.h"
#include "messages/TextAreaPane.h"

#include "vuzozedeverizi.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class AnchoredPage;
class Canvas;
class DecodeTextArea;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QProgressBar;
class QSlider;
class QWidget;
class SignalLibrary;
class UtcClock;
struct DecoderStatus;
struct SettingsStore;
struct SoundDeviceList;

namespace messages {
class DecoderLogs;
}

// One decoder's tab page of the main window: its controls, the display
// buffer the library draws the demodulator into, the decoder's window of
// recent characters, its AFC state, its sound input and the decoder's text
// path: the text area, the decoder's log and timestamps.
//
// The tab makes its controls and connects them to its own handlers, which
// carry the names of the window's handlers without the decoder number; each
// control's block in DecoderTabControls.cpp also says whether Lock Controls
// disables it. Positions are window coordinates in the design window.
class DecoderTab final : public QObject, public DecoderTextOutput {
    Q_OBJECT
public:
    // The tab's controls, by the names the window's handlers carry; each is
    // made, placed, locked and connected in its block in DecoderTabControls.cpp.
    struct Controls {
        Canvas* CanvasDemod = nullptr;
        Canvas* CanvasSpectrum = nullptr;
        QCheckBox* CheckBoxGraph = nullptr;
        QSlider* InputGainSlider = nullptr;
        QLabel* LabelGain = nullptr;
        QLabel* LabelSoundInput = nullptr;
        QLabel* LabelStatus = nullptr;
        QLabel* LabelVolume = nullptr;
        QComboBox* PopupMenuChannel = nullptr;
        QComboBox* SoundInputPopupMenu = nullptr;
        DecodeTextArea* TextAreaDecode = nullptr;
        QProgressBar* VolumeProgressBar = nullptr;
        QLabel* LabelGood = nullptr;
        QLabel* LabelBad = nullptr;
        QLabel* LabelPhase = nullptr;
        QLineEdit* TextFieldFreq = nullptr;
    };

    // The size of the display buffer the library writes for the whole run.
    static constexpr std::size_t kDisplayBufferBytes = VZ_DISPLAY_BUFFER_BYTES;
    // The input level that fills the volume bar.
    static constexpr int kFullVolume = 32767;

    // Makes the controls on the page with the design of pane "1", each with
    // its handlers attached after its design values, so that building a
    // tab stores no setting and calls no library function. The decoder's
    // log is its slot in logs: whether a log file is taken depends on what
    // every decoder logs.
    DecoderTab(int decoder, AnchoredPage& page, SignalLibrary& library, const UtcClock& clock,
               SettingsStore& settings, messages::DecoderLogs& logs);
    DecoderTab(const DecoderTab&) = delete;
    DecoderTab& operator=(const DecoderTab&) = delete;

    const Controls& controls() const { return controls_; }
    // The demodulator display buffer: empty until registered, then kept at one address.
    const std::vector<std::uint8_t>& DisplayBuffer() const { return audioMB_; }
    // The decoder's window of recent characters, in which codes are found.
    const QString& RecentCharacters() const { return bufferedDecodedText_; }
    // The AFC values of the last tick.
    const AfcValues& Afc() const { return afc_; }

    // ---- Control handlers, connected in DecoderTabControls.cpp; bodies with their area ----
    void CanvasDemod_Paint(QPainter& g) const;
    void CanvasSpectrum_Paint(QPainter& g) const;
    // Shows or hides the demodulator display as the Graph box says, moves
    // the text area to match and stores the choice.
    void CheckBoxGraph_Action();
    // Stores the slider's value and sends its gain.
    void InputGainSlider_ValueChanged();
    // Moves the slider by wheel notches (positive deltaY: scrolled down). True consumes the event.
    bool InputGainSlider_MouseWheel(int x, int y, int deltaX, int deltaY);
    void InputGainSlider_MouseEnter();
    void InputGainSlider_MouseExit();
    // Copies the status line; false: the click goes on to the label.
    bool LabelStatus_MouseDown(int x, int y);
    void PopupMenuChannel_Change();
    void SoundInputPopupMenu_Change();
    void SoundInputPopupMenu_MouseEnter();
    void SoundInputPopupMenu_MouseExit();
    // Swallows every key.
    bool TextAreaDecode_KeyDown(const QString& key);
    bool TextAreaDecode_ContextualMenuAction(const QAction& chosen);
    bool TextAreaDecode_ConstructContextualMenu(QMenu& base, int x, int y);
    void VolumeProgressBar_MouseEnter();
    void VolumeProgressBar_MouseExit();
    void TextFieldFreq_TextChange();

    // ---- DecoderTab.cpp ----
    // Creates the display buffer and hands it to the library, once.
    void RegisterDisplayBuffer();
    // The saved Graph choice, shown; the Graph layout runs also when the
    // box keeps its state, so that the display matches the box.
    void ShowSavedGraph();
    // The saved gain, shown on the slider and sent.
    void ShowSavedGain();
    // Fetches the decoder's tone spectrum, which the spectrum display then
    // paints, and takes the next AFC values from it; returns the offset to send.
    double UpdateAfc();
    // A line outside the decoded text after it, e.g. about a recording that follows.
    void ShowInformationLine(const QString& line);
    // A notice outside the decoded text and the log, e.g. of the input or the
    // log; it never cuts a decoded line but stands before it.
    void ShowNotice(const QString& notice);
    // A failed call of the library for this decoder, told once in the tab.
    void ReportLibraryResult(const QString& call, std::int64_t result);
    void ShowVolume(std::int64_t level);
    void ShowStatus(const DecoderStatus& status);
    // The frequency label as saved.
    void ShowSavedFrequencyLabel();
    void RefreshGraphs();
    void ApplyTextColoursAndFont();
    // Enables or disables the controls whose block says Lock Controls
    // disables them (DecoderTabControls.cpp).
    void SetControlsEnabled(bool enabled);
    // The row of the channel menu: the channel a recording on this decoder is read from.
    int ChannelRow() const;
    void ScrollTextToEnd();

    // ---- DecoderTabInput.cpp ----
    // Puts the device rows in the input menu and selects a row, with the
    // saved channel when restoreChannel; a row's device number is found in
    // the sorted device numbers.
    void ShowDeviceRows(const QStringList& rows, int row, bool restoreChannel,
                        const std::vector<std::int64_t>& sortedDeviceNumbers);
    // A changed device list: the menu shows its rows and keeps the device it
    // showed. True when the tab waited for its saved device and it is back.
    bool FollowDeviceList(const SoundDeviceList& list);
    // Stops the decoder's input and starts the device its menus show.
    void SetSoundInputDevice();
    void ReportInputState(InputState state);
    void ReportSoundServer(SoundServer server);
    void SetInputGainLevel(double gain);

    // ---- DecoderTabText.cpp ----
    // The message-text rules write through these: the text area, the
    // decoder's log and the timestamp that follows a code.
    DecoderPane& textPane() override;
    void LogDecode(const QString& text) override;
    void AddTimeStamp() override;

    // A tick's decoded text: coloured, expanded and logged by the message-text rules.
    void TextColorStateMachine(const QString& text);
    void DecodeStartCode();
    void PrintTimeStamp();
    // Applies auto-clear and auto-scroll after a tick's text.
    void TrimAndFollowText();
    void ClearText();
    QString Text() const;

    // Starts the decoder's log in folder, named after the frequency label.
    void StartLog(const QString& folder);
    void StopLog();
    bool IsLogging() const;
    // The log file's path while logging, else empty.
    QString LogFilePath() const;

private:
    void CreateControls();  // DecoderTabControls.cpp
    void StoreChannel() const;
    // Writes a piece of text to the text area and the log, and flushes the log.
    template <typename Write>
    void WriteFlushed(Write write);  // DecoderTabText.cpp

    int decoder_;
    AnchoredPage& page_;
    SignalLibrary& library_;
    const UtcClock& clock_;
    SettingsStore& settings_;
    messages::DecoderLogs& logs_;
    Controls controls_;
    std::vector<QWidget*> lockedControls_;  // the controls Lock Controls disables, see SetControlsEnabled
    std::optional<TextAreaPane> text_;  // over the text area's document, once it exists
    std::optional<int> unloggedFrom_;   // while a piece of text is written: where it begins in the text area

    std::vector<std::uint8_t> audioMB_;           // display buffer, see DisplayBuffer()
    QString bufferedDecodedText_;                 // see RecentCharacters()
    AfcValues afc_;                               // offset last sent and the smoothed tone peak
    ToneData tones_;                              // the tone spectrum of the last tick, for the AFC and the display
    CallFailures libraryFailures_;                // the library's calls for this decoder that are failing
    std::vector<std::int64_t> deviceNumbers_;     // input devices in menu row order
    QString liveInputDevice_;                     // device whose input runs for the decoder, empty none
    InputState liveInputState_ = InputState::None;  // its state as the tab last told it
    bool toldNoServer_ = false;                   // said that no sound server answers, since one last did
    WheelNotches gainWheelNotches_;               // wheel steps over the gain slider short of a notch
};
