#include "channels/DecoderChannel.h"

#include "decoding/SignalLibrary.h"
#include "messages/DecodeStartCode.h"
#include "messages/DecoderLogs.h"
#include "messages/TextColorStateMachine.h"
#include "messages/TimeStamp.h"
#include "settings/SettingsStore.h"

#include <algorithm>

// A decoder's text path: the rules live in messages/; the channel gives them
// its document, its log and its timestamps.
//
// The log is flushed at the end of each piece of text (a tick's text, a
// timestamp); until then the piece may not have reached the log. A notice of
// the log that a piece brings therefore stands before the line holding the
// piece's first character: for a failed write, all that stands before the
// notice is in the log, and what the log may have lost stands after it; once
// writing works again, the piece after the notice is in the log again.

void DecoderChannel::ReadDecodedText() {
    const std::int64_t read = library_.ReadAcarsDecodeText(textBuf_.data(), std::int64_t(textBuf_.size()), decoder_);
    ReportLibraryResult(QStringLiteral("ReadAcarsDecodeText"), read);
    const std::int64_t count = std::min<std::int64_t>(read, std::int64_t(textBuf_.size()));
    if (count > 0)
        WriteDecodedText(QString::fromUtf8(textBuf_.data(), qsizetype(count)));
}

DecoderPane& DecoderChannel::textPane() { return text_; }

void DecoderChannel::logText(const QString& text) { ShowNotice(logs_.write(decoder_, text)); }

void DecoderChannel::appendTimeStamp() { messages::AddTimeStamp(InputRowText(), clock_, settings_, *this); }

template <typename Write>
void DecoderChannel::WriteFlushed(Write write) {
    unloggedFrom_ = text_.endPosition();
    write();
    ShowNotice(logs_.flush(decoder_));
    unloggedFrom_.reset();
}

void DecoderChannel::WriteDecodedText(const QString& text) {
    const TextAreaPane::OneEdit edit(document_);
    WriteFlushed([&] { messages::TextColorStateMachine(bufferedDecodedText_, text, settings_, *this); });
}

void DecoderChannel::WriteStartCodeExpansion() {
    WriteFlushed([&] { messages::DecodeStartCode(bufferedDecodedText_, settings_, *this); });
}

void DecoderChannel::WriteTimeStamp() {
    WriteFlushed([&] { appendTimeStamp(); });
}

void DecoderChannel::TrimText() {
    if (settings_.prefsAutoClearLength > 0 && text_.longerThan(settings_.prefsAutoClearLength))
        text_.clear();
}

void DecoderChannel::ShowNotice(const QString& notice) {
    if (!notice.isEmpty())
        text_.insertNotice(notice, unloggedFrom_.value_or(text_.endPosition()));
}

void DecoderChannel::ClearText() { text_.clear(); }

QString DecoderChannel::Text() const { return text_.text(); }

void DecoderChannel::StartLog(const QString& folder) { ShowNotice(logs_.start(decoder_, folder, frequencyLabel_)); }

void DecoderChannel::StopLog() { ShowNotice(logs_.stop(decoder_)); }

bool DecoderChannel::IsLogging() const { return logs_.isLogging(decoder_); }

QString DecoderChannel::LogFilePath() const { return logs_.filePath(decoder_); }
