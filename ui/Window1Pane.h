#pragma once

#include "decoding/InputTrouble.h"
#include "decoding/WheelNotches.h"
#include "messages/DecoderTextOutput.h"
#include "messages/TextAreaPane.h"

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

namespace messages {
class DecoderLogs;
}

// One decoder's tab page of the main window: its controls, the display
// buffer the library draws the demodulator into, the decoder's window of
// recent characters, its AFC state, the device whose input runs for it, and
// the decoder's text path: the text area, the decoder's log and timestamps.
//
// The pane creates and places its controls; the window attaches the
// handlers, which hand the work back to the pane. Positions are window
// coordinates in the design window.
class Window1Pane final : public DecoderTextOutput {
public:
    // The pane's controls, by the names the window's handlers carry.
    enum class Control {
        CanvasDemod, CanvasSpectrum, CheckBoxGraph, InputGainSlider, LabelGain, LabelSoundInput,
        LabelStatus, LabelVolume, PopupMenuChannel, SoundInputPopupMenu, TextAreaDecode,
        VolumeProgressBar, LabelGood, LabelBad, LabelPhase, TextFieldFreq,
    };

    // The size of the display buffer the library writes for the whole run.
    static constexpr std::size_t kDisplayBufferBytes = 50000;
    // The input level that fills the volume bar.
    static constexpr int kFullVolume = 32767;

    // The decoder's log is its slot in logs: whether a log file is taken
    // depends on what every decoder logs.
    Window1Pane(int decoder, AnchoredPage& page, SignalLibrary& library, const UtcClock& clock,
                SettingsStore& settings, messages::DecoderLogs& logs);
    Window1Pane(const Window1Pane&) = delete;
    Window1Pane& operator=(const Window1Pane&) = delete;

    int decoder() const { return decoder_; }
    AnchoredPage& page() const { return page_; }

    // Window1PaneControls.cpp: creates the control with the design of pane
    // "1" and puts it on the page, without handlers.
    QWidget* Create(Control control);

    // ---- Controls ----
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

    // ---- State ----
    std::vector<std::uint8_t> audioMB;  // display buffer: empty until registered, then kept at one address
    QString bufferedDecodedText;        // the decoder's window of recent characters
    double afcOffset = 0.0;             // Hz last sent: −60 … +60, 0 while AFC is off
    double peakXArrayFiltered = 0.0;    // smoothed tone peak offset, in 10-Hz bins
    QString liveInputDevice;            // device whose input runs for the decoder, empty none
    InputState liveInputState = InputState::None;  // its state as the pane last told it
    WheelNotches gainWheelNotches;      // wheel steps over the gain slider short of a notch

    // ---- Window1Pane.cpp ----
    // Creates the display buffer and hands it to the library, once.
    void RegisterDisplayBuffer();
    void PaintDemod(QPainter& g) const;
    void PaintSpectrum(QPainter& g) const;
    // Shows or hides the demodulator display as the Graph box says, moves
    // the text area to match and stores the choice.
    void ShowGraphAsChecked();
    // The next AFC values from the decoder's tone spectrum; returns the
    // offset to send.
    double UpdateAfc();

    // A line outside the decoded text, e.g. about the input.
    void ShowInformationLine(const QString& line);
    void ShowVolume(std::int64_t level);
    void ShowStatus(const DecoderStatus& status);
    void CopyStatusLine() const;
    void StoreFrequencyLabel() const;
    void RefreshGraphs();
    void ApplyTextColoursAndFont();
    void SetControlsEnabled(bool enabled);

    void FillContextualMenu(QMenu& menu) const;

    // ---- Window1PaneInput.cpp ----
    // Puts the device rows in the input menu and selects the saved row with
    // its saved channel, or "Not Used" (the last row) without one.
    void ShowDeviceRows(const QStringList& rows, std::optional<int> savedRow);
    // Stops the decoder's input and starts the device its menus show; the
    // menu row is found in the sorted device numbers.
    void SetSoundInputDevice(const std::vector<std::int64_t>& sortedDeviceNumbers);
    void ReportInputState(InputState state);
    void StoreChannel() const;
    void SetInputGainLevel(double gain);
    // Stores the slider's value and sends its gain.
    void TakeGainFromSlider();
    // Moves the slider by wheel notches (positive: scrolled down).
    void MoveGainByWheel(int notchesDown);
    void CarryOutContextualMenu(const QAction& chosen);

    // ---- Window1PaneText.cpp ----
    // The message-text rules write through these: the text area, the
    // decoder's log and the timestamp that follows a code.
    DecoderPane& pane() override;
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
    // A log's notice, once, in the pane and not in the log.
    void ShowLogNotice(const QString& notice);

private:
    int decoder_;
    AnchoredPage& page_;
    SignalLibrary& library_;
    const UtcClock& clock_;
    SettingsStore& settings_;
    messages::DecoderLogs& logs_;
    std::optional<TextAreaPane> text_;  // over the text area's document, once it exists
};
