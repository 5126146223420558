#pragma once

#include "decoding/WheelNotches.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class AnchoredPage;
class Canvas;
class DecodeTextArea;
class DecoderChannel;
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
struct DecoderStatus;
struct SettingsStore;

// One decoder's tab page of the main window: the view of its DecoderChannel.
// It owns the page's controls, shows what the channel tells by its signals
// (the level, the status, the input rows, the graphs and the channel's text
// document) and hands the listener's choices to the channel.
//
// The tab makes its controls and connects them to its own handlers, which
// carry the names the pane's handlers are known by, without the decoder
// number; each control's block in DecoderTabControls.cpp also says whether
// Lock Controls disables it. Positions are window coordinates in the design
// window.
class DecoderTab final : public QObject {
    Q_OBJECT
public:
    // The tab's controls, by the names its handlers carry; each is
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

    // The input level that fills the volume bar.
    static constexpr int kFullVolume = 32767;

    // Makes the controls on the page with the design of pane "1", each with
    // its handlers attached after its design values, so that building a
    // tab stores no setting and calls no library function; the text area
    // shows the channel's document.
    DecoderTab(DecoderChannel& channel, AnchoredPage& page, const SettingsStore& settings);
    // The text area, which the page keeps after the tab, lets go of the channel's document.
    ~DecoderTab() override;
    DecoderTab(const DecoderTab&) = delete;
    DecoderTab& operator=(const DecoderTab&) = delete;

    const Controls& controls() const { return controls_; }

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
    // The saved Graph choice, shown; the Graph layout runs also when the
    // box keeps its state, so that the display matches the box.
    void ShowSavedGraph();
    // The saved gain, shown on the slider and sent.
    void ShowSavedGain();
    // The frequency label as saved.
    void ShowSavedFrequencyLabel();
    void ApplyTextColoursAndFont();
    // Enables or disables the controls whose block says Lock Controls
    // disables them (DecoderTabControls.cpp).
    void SetControlsEnabled(bool enabled);
    void ScrollTextToEnd();

private:
    void CreateControls();  // DecoderTabControls.cpp
    // Connects the channel's signals to what shows them.
    void FollowChannel();
    void ShowVolume(std::int64_t level);
    void ShowStatus(const DecoderStatus& status);
    void ShowInputRows(const QStringList& rows, int row);
    void ShowChannelRow(int row);
    void RefreshGraphs();
    // Follows new text to the end while auto-scroll is on and the view was at the end.
    void FollowText();

    DecoderChannel& channel_;
    AnchoredPage& page_;
    const SettingsStore& settings_;
    Controls controls_;
    std::vector<QWidget*> lockedControls_;  // the controls Lock Controls disables, see SetControlsEnabled
    WheelNotches gainWheelNotches_;         // wheel steps over the gain slider short of a notch
};
