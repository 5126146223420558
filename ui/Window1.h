#pragma once

#include "channels/Receiver.h"
#include "messages/TimeStampPattern.h"
#include "ui/ColourPicker.h"
#include "ui/DecoderTab.h"
#include "ui/SetupPage.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class AnchoredPage;
class QCloseEvent;
class QMoveEvent;
class QResizeEvent;
class QTabWidget;
class SignalLibrary;
struct SettingsStore;
class UtcClock;

// The main window: one tab page per decoder, then the "Setup" page. The
// window is the view of a Receiver, which owns the decoder channels and
// what spans them; each decoder's DecoderChannel is shown by a DecoderTab,
// which owns the page's controls and handles their events. The window holds
// the tabs, the Setup page, the menus and what concerns the whole window,
// and is told by the receiver's signals. Positions are window coordinates in
// the design window of 890 x 496.
//
// Method bodies live in one file per area, named in the comments below.
class Window1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 890;
    static constexpr int kDesignHeight = 496;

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
    // The receiver the window shows: the decoder channels, the tuning, the
    // devices, the polling and the recordings.
    Receiver& receiver() { return receiver_; }
    const Receiver& receiver() const { return receiver_; }
    // The saved frame has been applied; moves and resizes are recorded from then on.
    bool didSetOurPositionFromSaved() const { return didSetOurPositionFromSaved_; }

    // ---- Controls ----
    // The tab panel that fills the window: one page per decoder, then "Setup".
    QTabWidget* TabPanel1() const { return tabPanel1_; }

    // The tab page of decoder d, 0 ≤ d < the number of tabs; its controls
    // are tab(d).controls().
    DecoderTab& tab(int d) { return *tabs_.at(std::size_t(d)); }
    const DecoderTab& tab(int d) const { return *tabs_.at(std::size_t(d)); }
    // The decoder tabs made so far: the designed tab "1" from creation on.
    int tabCount() const { return int(tabs_.size()); }
    // The "Setup" page; its controls are setupPage().controls().
    const SetupPage& setupPage() const { return *setup_; }

    // A control's frame in window coordinates, and a new frame for it (the
    // frame then follows the window's edges from there).
    QRect ControlFrame(const QWidget* control) const;
    void SetControlFrame(QWidget* control, const QRect& frame);
    // The decoder of the selected tab page, or -1 while the Setup page is selected.
    int SelectedDecoder() const;  // Window1Tabs.cpp

    // ---- Window events ----
    void Event_Open();  // Window1.cpp

    // ---- Menu handlers (Window1Text.cpp and Window1Recordings.cpp); true = handled ----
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

    // ---- Methods (Window1Settings.cpp), also called by the program's menu commands ----
    void SetFontsAndStuff();
    void SetControlsLock();
    void ToggleAutoScrollMessages();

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
    void AddMenuHandlers();
    void Event_EnableMenuItems();
    void FillFontAndSizeMenus();
    void SetMenuCheckMarksFromPrefs();
    // Window1Placement.cpp
    void SetOurPositionFromSaved();
    void Event_Moved();
    void Event_Resized();
    // Window1Tabs.cpp
    AnchoredPage* NewPage(int position, const QString& caption);
    // A new tab for the receiver's next channel, on a page at that decoder's position.
    void AddTab();
    AnchoredPage* PageOf(const QWidget* control) const;
    void SetNumberOfDecoders(int n);
    // Window1Status.cpp: what the receiver tells in the status bar and the title.
    void FollowReceiver();
    // A timestamp pattern the formatter refuses is told once in the status
    // bar, which is cleared of it once the pattern is fine.
    void ReportTimestampPattern();

    SettingsStore& settings_;
    const ColourPicker& pickColour_;
    Receiver receiver_;
    bool didSetOurPositionFromSaved_ = false;
    std::vector<std::unique_ptr<DecoderTab>> tabs_;
    bool opened_ = false;  // Event_Open has begun
    messages::TimeStampPatternWatch timestampPattern_;  // what was said of the timestamp pattern
    QTabWidget* tabPanel1_ = nullptr;
    std::unique_ptr<SetupPage> setup_;  // the "Setup" page, after the decoder tabs
};
