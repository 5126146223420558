#include "ui/DecoderTab.h"

#include "messages/DecodeStartCode.h"
#include "messages/DecoderLogs.h"
#include "messages/TextColorStateMachine.h"
#include "messages/TimeStamp.h"
#include "settings/SettingsStore.h"
#include "ui/DecodeTextArea.h"
#include "ui/UserHints.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextDocument>

// A decoder's text path: the rules live in messages/; the tab gives them
// its text area, its log and its timestamps.

DecoderPane& DecoderTab::textPane() { return *text_; }

void DecoderTab::LogDecode(const QString& text) { ShowLogNotice(logs_.write(decoder_, text)); }

void DecoderTab::AddTimeStamp() {
    messages::AddTimeStamp(controls_.SoundInputPopupMenu->currentText(), clock_, settings_, *this);
}

void DecoderTab::TextColorStateMachine(const QString& text) {
    const TextAreaPane::OneEdit edit(*controls_.TextAreaDecode->document());
    messages::TextColorStateMachine(bufferedDecodedText_, text, settings_, *this);
    ShowLogNotice(logs_.flush(decoder_));
}

void DecoderTab::DecodeStartCode() { messages::DecodeStartCode(bufferedDecodedText_, settings_, *this); }

void DecoderTab::PrintTimeStamp() {
    AddTimeStamp();
    ShowLogNotice(logs_.flush(decoder_));
}

void DecoderTab::TrimAndFollowText() {
    if (settings_.prefsAutoClearLength > 0 && text_->longerThan(settings_.prefsAutoClearLength))
        controls_.TextAreaDecode->clear();
    // Only a view that was at the end follows the new text; a pane scrolled
    // up to read back keeps its place.
    if (settings_.prefsAutoScrollMessagesWindows && controls_.TextAreaDecode->showsEnd())
        scrollTextAreaToEnd(controls_.TextAreaDecode);
}

void DecoderTab::ClearText() { text_->clear(); }

QString DecoderTab::Text() const { return text_->text(); }

void DecoderTab::StartLog(const QString& folder) {
    ShowLogNotice(logs_.start(decoder_, folder, controls_.TextFieldFreq->text()));
}

void DecoderTab::StopLog() { ShowLogNotice(logs_.stop(decoder_)); }

bool DecoderTab::IsLogging() const { return logs_.isLogging(decoder_); }

QString DecoderTab::LogFilePath() const { return logs_.filePath(decoder_); }

void DecoderTab::ShowLogNotice(const QString& notice) {
    if (!notice.isEmpty())
        text_->append(notice, settings_.prefsTextColor);
}
