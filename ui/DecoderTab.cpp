#include "ui/DecoderTab.h"

#include "channels/DecoderChannel.h"
#include "decoding/DecoderStatus.h"
#include "decoding/DemodPainter.h"
#include "decoding/GainControl.h"
#include "decoding/GraphLayout.h"
#include "decoding/TuningGraphPainter.h"
#include "settings/SettingsStore.h"
#include "ui/AnchoredPage.h"
#include "ui/Canvas.h"
#include "ui/DecodeTextArea.h"
#include "ui/DesignControls.h"
#include "ui/UserHints.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSlider>

#include <algorithm>

namespace {

enum ContextualMenuItem { SelectAllItem = 1, CopyTextItem = 2, ClearTextItem = 3 };

}  // namespace

void DecoderTab::FollowChannel() {
    connect(&channel_, &DecoderChannel::volumeRead, this, &DecoderTab::ShowVolume);
    connect(&channel_, &DecoderChannel::graphsChanged, this, &DecoderTab::RefreshGraphs);
    connect(&channel_, &DecoderChannel::statusRead, this, &DecoderTab::ShowStatus);
    connect(&channel_, &DecoderChannel::textSettled, this, &DecoderTab::FollowText);
    connect(&channel_, &DecoderChannel::inputRowsChanged, this, &DecoderTab::ShowInputRows);
    connect(&channel_, &DecoderChannel::channelRowChanged, this, &DecoderTab::ShowChannelRow);
}

void DecoderTab::CanvasDemod_Paint(QPainter& g) const {
    const std::vector<std::uint8_t>& buffer = channel_.DisplayBuffer();
    const std::uint8_t* levels = buffer.size() >= std::size_t(kDemodColumns) ? buffer.data() : nullptr;
    paintDemod(g, controls_.CanvasDemod->size(), levels, controls_.CheckBoxGraph->isChecked(), settings_.prefsGraphBackgroundColor,
               settings_.prefsGraphColor);
}

void DecoderTab::CanvasSpectrum_Paint(QPainter& g) const {
    const AfcValues& afc = channel_.Afc();
    const SpectrumView view{settings_.prefsGraphBackgroundColor, settings_.prefsGraphColor, channel_.TunedCentre(),
                            settings_.prefsUseAFC,               afc.afcOffset,           afc.peakXFiltered};
    paintSpectrum(g, controls_.CanvasSpectrum->size(), channel_.Tones(), view);
}

void DecoderTab::CheckBoxGraph_Action() {
    const bool shown = controls_.CheckBoxGraph->isChecked();
    channel_.SetGraphing(shown);
    controls_.CanvasDemod->setVisible(shown);
    const QRect frame = page_.frame(controls_.TextAreaDecode);
    const TextAreaSpan span = textAreaForGraph(shown, {frame.top(), frame.height()});
    if (span.top != frame.top())
        page_.setFrame(controls_.TextAreaDecode, QRect(frame.left(), span.top, frame.width(), span.height));
}

void DecoderTab::ShowSavedGraph() {
    const bool graphing = channel_.Graphing();
    const bool changes = controls_.CheckBoxGraph->isChecked() != graphing;
    controls_.CheckBoxGraph->setChecked(graphing);
    if (!changes)
        CheckBoxGraph_Action();
}

void DecoderTab::ShowSavedGain() {
    controls_.InputGainSlider->setValue(channel_.SavedGainValue());
    channel_.SetInputGainLevel(gainOfSliderValue(controls_.InputGainSlider->value()));
}

void DecoderTab::ShowVolume(std::int64_t level) {
    controls_.VolumeProgressBar->setValue(int(std::clamp<std::int64_t>(level, 0, kFullVolume)));
}

void DecoderTab::ShowStatus(const DecoderStatus& status) {
    controls_.LabelGood->setVisible(status.good);
    controls_.LabelBad->setVisible(status.bad);
    controls_.LabelPhase->setVisible(status.phase);
    controls_.LabelStatus->setText(statusLineText(status));
}

bool DecoderTab::LabelStatus_MouseDown(int, int) {
    QGuiApplication::clipboard()->setText(controls_.LabelStatus->text());
    return false;
}

void DecoderTab::TextFieldFreq_TextChange() { channel_.SetFrequencyLabel(controls_.TextFieldFreq->text()); }

void DecoderTab::ShowSavedFrequencyLabel() { controls_.TextFieldFreq->setText(channel_.SavedFrequencyLabel()); }

void DecoderTab::ScrollTextToEnd() { scrollTextAreaToEnd(controls_.TextAreaDecode); }

// Only a view that was at the end follows the new text; a pane scrolled up
// to read back keeps its place.
void DecoderTab::FollowText() {
    if (settings_.prefsAutoScrollMessagesWindows && controls_.TextAreaDecode->showsEnd())
        scrollTextAreaToEnd(controls_.TextAreaDecode);
}

void DecoderTab::RefreshGraphs() {
    controls_.CanvasDemod->update();
    controls_.CanvasSpectrum->update();
}

// Only the text area's own colours, font and size; characters that carry a
// colour of their own keep it.
void DecoderTab::ApplyTextColoursAndFont() {
    setTextColours(*controls_.TextAreaDecode, toQColor(settings_.prefsBackgroundColor), toQColor(settings_.prefsTextColor));
    QFont font = controls_.TextAreaDecode->font();
    if (!settings_.prefsTextFont.isEmpty())
        font.setFamily(settings_.prefsTextFont);
    if (settings_.prefsTextSize > 0)
        font.setPointSize(int(settings_.prefsTextSize));
    controls_.TextAreaDecode->setFont(font);
}

bool DecoderTab::TextAreaDecode_ConstructContextualMenu(QMenu& menu, int, int) {
    menu.addAction(QStringLiteral("Select all"))->setData(SelectAllItem);
    menu.addAction(QStringLiteral("Copy text"))->setData(CopyTextItem);
    menu.addAction(QStringLiteral("Clear text"))->setData(ClearTextItem);
    return true;
}

bool DecoderTab::TextAreaDecode_ContextualMenuAction(const QAction& chosen) {
    switch (chosen.data().toInt()) {
    case SelectAllItem:
        controls_.TextAreaDecode->selectAll();
        break;
    case CopyTextItem:
        controls_.TextAreaDecode->copy();
        break;
    case ClearTextItem:
        controls_.TextAreaDecode->clear();
        break;
    default:
        break;
    }
    return true;
}
