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
//
// The log is flushed at the end of each piece of text (a tick's text, a
// timestamp); until then the piece may not have reached the log. A notice of
// the log that a piece brings therefore stands before the line holding the
// piece's first character: all that stands before the notice is in the log,
// and what the log may have lost stands after it.

DecoderPane& DecoderTab::textPane() { return *text_; }

void DecoderTab::LogDecode(const QString& text) { ShowNotice(logs_.write(decoder_, text)); }

void DecoderTab::AddTimeStamp() {
    messages::AddTimeStamp(controls_.SoundInputPopupMenu->currentText(), clock_, settings_, *this);
}

template <typename Write>
void DecoderTab::WriteFlushed(Write write) {
    unloggedFrom_ = text_->endPosition();
    write();
    ShowNotice(logs_.flush(decoder_));
    unloggedFrom_.reset();
}

void DecoderTab::TextColorStateMachine(const QString& text) {
    const TextAreaPane::OneEdit edit(*controls_.TextAreaDecode->document());
    WriteFlushed([&] { messages::TextColorStateMachine(bufferedDecodedText_, text, settings_, *this); });
}

void DecoderTab::DecodeStartCode() {
    WriteFlushed([&] { messages::DecodeStartCode(bufferedDecodedText_, settings_, *this); });
}

void DecoderTab::PrintTimeStamp() {
    WriteFlushed([&] { AddTimeStamp(); });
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
    ShowNotice(logs_.start(decoder_, folder, controls_.TextFieldFreq->text()));
}

void DecoderTab::StopLog() { ShowNotice(logs_.stop(decoder_)); }

bool DecoderTab::IsLogging() const { return logs_.isLogging(decoder_); }

QString DecoderTab::LogFilePath() const { return logs_.filePath(decoder_); }

void DecoderTab::ShowNotice(const QString& notice) {
    if (!notice.isEmpty())
        text_->insertNotice(notice, unloggedFrom_.value_or(text_->endPosition()));
}
