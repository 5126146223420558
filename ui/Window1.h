#pragma once

#include "channels/DecoderChannel.h"
#include "decoding/CallFailures.h"
#include "decoding/SoundDeviceList.h"
#include "messages/DecoderLogs.h"
#include "messages/TimeStampPattern.h"
#include "ui/ColourPicker.h"
#include "ui/DecoderTab.h"
#include "channels/RecordingPlayer.h"
#include "ui/SetupPage.h"

#include "vuzozedeverizi.h"

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct DecoderStatus;
class AnchoredPage;
class DecodeTextArea;
class QAction;
class QCloseEvent;
class QComboBox;
class QMenu;
class QMoveEvent;
class QResizeEvent;
class QPainter;
class QTabWidget;
class QTimer;
class SignalLibrary;
struct SettingsStore;
class UtcClock;

// The main window: one tab page per decoder, then the "Setup" page. Each
// decoder is a DecoderChannel, which owns its library calls and state, shown
// by a DecoderTab, which owns the page's controls and handles their events;
// the window holds the channels, the tabs, the Setup page and what concerns
// the whole window, and its timer polls each channel. A window method of a
// decoder receives the decoder number and hands the work to its channel or
// its tab. Positions are window coordinates in the design window of 890 x 496.
//
// Method bodies live in one file per area, named in the comments below.
class Window1 : public QMainWindow, private RecordingPlayer::Window {
    Q_OBJECT
public:
    static constexpr int kMaxDecoders = VZ_MAX_DECODERS;
    static constexpr int kDesignWidth = 890;
    static constexpr int kDesignHeight = 496;
    static constexpr std::size_t kSyslogBufferBytes = VZ_SYSLOG_BYTES;
    static constexpr std::size_t kThreadStartBlockBytes = 1024;

    // Window1.cpp: builds the window with its designed tab "1" and the Setup
    // page; stores no setting and calls no library function. The window and
    // its tabs read and write the settings they are handed, and ask
    // pickColour for a colour.
    Window1(SignalLibrary& library, const UtcClock& clock, SettingsStore& settings, const ColourPicker& pickColour,
            QWidget* parent = nullptr);
    ~Window1() override;

    // ---- Members ----
    // The number of decoders: 0 until the window opens, then 1 to 8 for the
    // rest of the run, one tab each.
    int numberDecoders() const { return opened_ ? tabCount() : 0; }
    // The queued recordings and the part under way, played to the library.
    RecordingPlayer& recordings() { return recordings_; }
    const RecordingPlayer& recordings() const { return recordings_; }
    // The library's diagnostic text buffer: empty until first used, then kept.
    const std::vector<char>& syslogMB() const { return syslogMB_; }
    // The saved frame has been applied; moves and resizes are recorded from then on.
    bool didSetOurPositionFromSaved() const { return didSetOurPositionFromSaved_; }
    // When the next periodic timestamp is due, UTC seconds since 1970; 0 = not scheduled.
    double nextPrintTimestamp() const { return nextPrintTimestamp_; }
    SettingsStore& settings() const { return settings_; }

    // ---- Controls ----
    // The tab panel that fills the window: one page per decoder, then "Setup".
    QTabWidget* TabPanel1() const { return tabPanel1_; }

    // The tab page of decoder d, 0 ≤ d < the number of tabs; its controls
    // are tab(d).controls().
    DecoderTab& tab(int d) { return *tabs_.at(std::size_t(d)); }
    const DecoderTab& tab(int d) const { return *tabs_.at(std::size_t(d)); }
    // The model of decoder d that tab(d) shows.
    DecoderChannel& channel(int d) { return *channels_.at(std::size_t(d)); }
    const DecoderChannel& channel(int d) const { return *channels_.at(std::size_t(d)); }
    // The decoder tabs made so far: the designed tab "1" from creation on.
    int tabCount() const { return int(tabs_.size()); }
    // The "Setup" page; its controls are setupPage().controls().
    const SetupPage& setupPage() const { return *setup_; }

    QTimer* Timer1Second() const { return timer1Second_; }  // 1000 ms, running from creation
    QTimer* Timer1() const { return timer1_; }              // 250 ms, started by Event_Open

    // A control's frame in window coordinates, and a new frame for it (the
    // frame then follows the window's edges from there).
    QRect ControlFrame(const QWidget* control) const;
    void SetControlFrame(QWidget* control, const QRect& frame);
    // The decoder of the selected tab page, or -1 while the Setup page is selected.
    int SelectedDecoder() const;  // Window1Tabs.cpp

    // ---- Window events ----
    void Event_Open();             // Window1.cpp
    void AddMenuHandlers();        // Window1Menus.cpp
    void Event_EnableMenuItems();  // Window1Menus.cpp
    void Event_Moved();            // Window1Placement.cpp
    void Event_Resized();          // Window1Placement.cpp

    // ---- Control and timer handlers ----
    // Window1Tuning.cpp
    void CanvasDemod_Paint(int index, QPainter& g);
    void CanvasSpectrum_Paint(int index, QPainter& g);
    void CheckBoxGraph_Action(int index);
    // Window1Devices.cpp
    void InputGainSlider_ValueChanged(int index);
    // Wheel deltas are in notches; a positive deltaY scrolls down. True consumes the event.
    bool InputGainSlider_MouseWheel(int index, int x, int y, int deltaX, int deltaY);
    void InputGainSlider_MouseEnter(int index);
    void InputGainSlider_MouseExit(int index);
    void PopupMenuChannel_Change(int index);
    void SoundInputPopupMenu_Change(int index);
    void SoundInputPopupMenu_MouseEnter(int index);
    void SoundInputPopupMenu_MouseExit(int index);
    void VolumeProgressBar_MouseEnter(int index);
    void VolumeProgressBar_MouseExit(int index);
    // Window1Polling.cpp
    bool LabelStatus_MouseDown(int index, int x, int y);
    void Timer1Second_Action();
    void Timer1_Action();
    // Window1Tabs.cpp
    bool TextAreaDecode_KeyDown(int index, const QString& key);
    bool TextAreaDecode_ContextualMenuAction(int index, QAction& chosen);
    bool TextAreaDecode_ConstructContextualMenu(int index, QMenu& base, int x, int y);
    // Window1Settings.cpp
    void TextFieldFreq_TextChange(int index);
    // Window1Setup.cpp: the Setup page's handlers, handed to the page
    void TextFieldCenterFrequency_TextChange();
    void CheckBoxInvert_Action();
    void CheckBoxUnshiftOnSpace_Action();
    void TextFieldRelockWaitTime_TextChange();
    void PopupMenuRequiredMinErrorForSecs_Change();
    void CheckBoxAFC_Action();
    void TextFieldAutoClearTextLength_TextChange();
    void CheckBoxPrintDecodeFileInformation_Action();
    void PopupMenuNumDecoders_Change();
    void TextFieldTimestampPeriod_TextChange();
    void TextFieldTimestampString_TextChange();
    void TextFieldTimestampLocale_TextChange();
    void CanvasDateTimestampColor_Paint(QPainter& g);
    bool CanvasDateTimestampColor_MouseDown(int x, int y);
    void CheckBoxTimestampStartCode_Action();
    void CheckBoxDecodeStartCode_Action();

    // ---- Menu handlers (Window1Text.cpp and the recording code); true = handled ----
    bool EditClearAllDecodes_Action();
    bool EditClearDecodes_Action();
    bool EditLockControls_Action();
    bool FileAbortDecodingAllFiles_Action();
    bool FileAbortDecodingFile_Action();
    bool FileDecodeAudioFile_Action();
    bool EditCopyDecodedText_Action();
    bool FileStartLoggingThisDecoder_Action();
    bool FileStopLoggingThisDecoder_Action();
    bool FileSetLoggingDirectory_Action();

    // ---- Methods ----
    void SetInputGainLevel(double gain, int decoder);  // Window1Devices.cpp
    void ClearSyslogBuffer();                          // Window1Polling.cpp
    void SetSoundInputDevice(int decoder);             // Window1Devices.cpp
    void ReportInputState(int decoder, InputState state);        // Window1Devices.cpp
    // The last enumeration of sound devices (GetSoundDevices): every device,
    // and per menu row its index there and its device number.
    const std::vector<SoundDeviceClass>& soundDevices() const { return soundDeviceList_.soundDevices; }
    const std::vector<std::int64_t>& soundInputDeviceIDs() const { return soundDeviceList_.soundInputDeviceIDs; }
    const std::vector<std::int64_t>& soundInputDevSorted() const { return soundDeviceList_.soundInputDevSorted; }
    // Recording queue (Window1Recordings.cpp), played by the recording player
    void DecodeNextAudioFile();
    void DecodeAudioFile(const QString& file, std::int64_t decoder, double startTime, std::uint64_t position,
                         std::uint64_t byteCount);
    std::uint64_t GetStartTimestampAndMode(const QString& fileName, QString& mode, bool& found);
    std::int64_t GetMonthNumber(const QString& monthAbbreviation);
    // Window1Polling.cpp
    void UpdateDecoder(int decoder);
    void UpdateDecoderStatus(int decoder);
    // Window1Tuning.cpp
    // Sends the five tuning settings as they are stored now.
    void SendStoredTuning();
    void SetCenterFrequency(double frequency, bool invert, bool unshiftOnSpace, std::int64_t relockWait,
                            std::int64_t relockMaxNoise);
    void SetOurPositionFromSaved();  // Window1Placement.cpp
    void SetNumberOfDecoders(int n);  // Window1Tabs.cpp
    void GetSoundDevices();           // Window1Devices.cpp
    // Shows a changed device list and tells of a missing sound server, from a status block.
    void FollowSoundDevices(const DecoderStatus& status);  // Window1Devices.cpp
    // Window1Settings.cpp
    void SetFontsAndStuff();
    void SetControlsLock();
    void SetUnlimitedTab(DecodeTextArea* area);  // Window1Tabs.cpp
    void ToggleAutoScrollMessages();
    void SetControlsFromPrefs();                                         // Window1Setup.cpp
    void SetPopupToNearestValue(QComboBox* popup, std::int64_t value);  // Window1Setup.cpp
    // Window1Text.cpp
    void PrintTimeStamp(int decoder);
    void LogDecode(int decoder, const QString& text);
    void TextColorStateMachine(int decoder, const QString& text);
    void AddTimeStamp(int decoder);
    void DecodeStartCode(int decoder);
    // Window1Tuning.cpp
    void SetAgcOffset(double offset, int decoder);
    void DoAFC(int decoder);

protected:
    void closeEvent(QCloseEvent* event) override;    // Window1Close.cpp
    void moveEvent(QMoveEvent* event) override;      // Window1Placement.cpp
    void resizeEvent(QResizeEvent* event) override;  // Window1Placement.cpp

private:
    // Window1.cpp
    void Layout();
    void CreateControls();
    // Window1Menus.cpp
    void InstallMenuBar();
    void ReleaseMenuBar();
    void FillFontAndSizeMenus();
    void SetMenuCheckMarksFromPrefs();
    // Window1Tabs.cpp
    AnchoredPage* NewPage(int position, const QString& caption);
    // A new tab for the next decoder, on a page at that decoder's position.
    void AddTab();
    AnchoredPage* PageOf(const QWidget* control) const;
    // Window1Polling.cpp: a failed call of the library that concerns every
    // decoder, told once in the status bar.
    void ReportLibraryResult(const QString& call, std::int64_t result);
    // Window1Polling.cpp: the window's part of a decoder's status block.
    void FollowStatus(int decoder, const std::optional<DecoderStatus>& status);
    // Window1Polling.cpp: a timestamp pattern the formatter refuses is told
    // once in the status bar, which is cleared of it once the pattern is fine.
    void ReportTimestampPattern();

    // Window1Recordings.cpp: what the recording player shows.
    void showRecordingStatus(const QString& text, int timeoutMs) override;
    void clearRecordingStatus() override;
    void showRecordingLine(int decoder, const QString& line) override;
    int recordingChannelRow(int decoder) const override;
    void readRecordingText(int decoder) override;
    void reportRecordingCall(int decoder, const QString& call, std::int64_t result) override;
    // Window1Devices.cpp: builds the library's device list and keeps it as the window's.
    const SoundDeviceList& ReadSoundDevices();

    SignalLibrary& library_;
    const UtcClock& clock_;
    messages::DecoderLogs logs_;  // the decoders' log files, one slot each
    SettingsStore& settings_;
    const ColourPicker& pickColour_;
    std::vector<char> syslogMB_;
    bool didSetOurPositionFromSaved_ = false;
    double nextPrintTimestamp_ = 0.0;
    std::vector<std::unique_ptr<DecoderChannel>> channels_;  // before the tabs that show them
    std::vector<std::unique_ptr<DecoderTab>> tabs_;
    bool opened_ = false;  // Event_Open has begun
    SoundDeviceList soundDeviceList_;
    std::optional<std::uint16_t> shownDeviceList_;  // the library's list counter the menus show
    RecordingPlayer recordings_;
    CallFailures libraryFailures_;  // the library's calls for every decoder that are failing
    bool syslogFetched_ = false;    // the library's diagnostic text has been fetched before
    messages::TimeStampPatternWatch timestampPattern_;  // what was said of the timestamp pattern
    QTabWidget* tabPanel1_ = nullptr;
    std::unique_ptr<SetupPage> setup_;  // the "Setup" page, after the decoder tabs
    QTimer* timer1Second_ = nullptr;
    QTimer* timer1_ = nullptr;
};
