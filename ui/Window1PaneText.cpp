#include "ui/Window1Pane.h"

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

// A decoder's text path: the rules live in messages/; the pane gives them
// its text area, its log and its timestamps.

DecoderPane& Window1Pane::pane() { return *text_; }

void Window1Pane::LogDecode(const QString& text) { ShowLogNotice(logs_.write(decoder_, text)); }

void Window1Pane::AddTimeStamp() {
    messages::AddTimeStamp(SoundInputPopupMenu->currentText(), clock_, settings_, *this);
}

void Window1Pane::TextColorStateMachine(const QString& text) {
    const TextAreaPane::OneEdit edit(*TextAreaDecode->document());
    messages::TextColorStateMachine(bufferedDecodedText, text, settings_, *this);
    ShowLogNotice(logs_.flush(decoder_));
}

void Window1Pane::DecodeStartCode() { messages::DecodeStartCode(bufferedDecodedText, settings_, *this); }

void Window1Pane::PrintTimeStamp() {
    AddTimeStamp();
    ShowLogNotice(logs_.flush(decoder_));
}

void Window1Pane::TrimAndFollowText() {
    if (settings_.prefsAutoClearLength > 0 && text_->longerThan(settings_.prefsAutoClearLength))
        TextAreaDecode->clear();
    // Only a view that was at the end follows the new text; a pane scrolled
    // up to read back keeps its place.
    if (settings_.prefsAutoScrollMessagesWindows && TextAreaDecode->showsEnd())
        scrollTextAreaToEnd(TextAreaDecode);
}

void Window1Pane::ClearText() { text_->clear(); }

QString Window1Pane::Text() const { return text_->text(); }

void Window1Pane::StartLog(const QString& folder) {
    ShowLogNotice(logs_.start(decoder_, folder, TextFieldFreq->text()));
}

void Window1Pane::StopLog() { ShowLogNotice(logs_.stop(decoder_)); }

bool Window1Pane::IsLogging() const { return logs_.isLogging(decoder_); }

void Window1Pane::ShowLogNotice(const QString& notice) {
    if (!notice.isEmpty())
        text_->append(notice, settings_.prefsTextColor);
}
