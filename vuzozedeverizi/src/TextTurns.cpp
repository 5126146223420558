#include "TextTurns.h"

#include "TextQueue.h"

namespace vz {

namespace {
bool endsOpen(const std::string& text, bool wasOpen) { return text.empty() ? wasOpen : text.back() != '\n'; }
}  // namespace

void TextTurns::putLive(const std::string& text) {
    out_.append(text);
    liveLineOpen_ = endsOpen(text, liveLineOpen_);
}

void TextTurns::putRecording(const std::string& text) {
    out_.append(text);
    recordingLineOpen_ = endsOpen(text, recordingLineOpen_);
}

void TextTurns::live(const std::string& text, Clock::time_point now) {
    if (text.empty()) return;
    lastLiveText_ = now;
    switch (turn_) {
    case Turn::Live:
        putLive(text);
        return;
    case Turn::Recording:
        liveHeld_ += text;
        return;
    case Turn::WaitingForLiveLine: {
        const std::size_t lineEnd = text.find('\n');
        if (lineEnd == std::string::npos) {
            putLive(text);
            return;
        }
        putLive(text.substr(0, lineEnd + 1));
        liveHeld_ = text.substr(lineEnd + 1);
        giveRecordingTheTurn();
        return;
    }
    }
}

void TextTurns::recording(const std::string& text) {
    if (turn_ == Turn::Recording)
        putRecording(text);
    else if (turn_ == Turn::WaitingForLiveLine)
        recordingHeld_ += text;
}

void TextTurns::startRecording(Clock::time_point now) {
    if (turn_ != Turn::Live) endRecording();
    recordingStart_ = now;
    recordingLineOpen_ = false;
    if (liveLineOpen_) {
        turn_ = Turn::WaitingForLiveLine;
        passWhenLiveWaited(now);
    } else {
        giveRecordingTheTurn();
    }
}

void TextTurns::passWhenLiveWaited(Clock::time_point now) {
    if (turn_ != Turn::WaitingForLiveLine) return;
    if (now - lastLiveText_ < waits_.liveQuiet && now - recordingStart_ < waits_.longest) return;
    putLive("\n");
    giveRecordingTheTurn();
}

void TextTurns::giveRecordingTheTurn() {
    turn_ = Turn::Recording;
    putRecording(recordingHeld_);
    recordingHeld_.clear();
}

void TextTurns::endRecording() {
    if (turn_ == Turn::Recording && recordingLineOpen_) putRecording("\n");
    turn_ = Turn::Live;
    recordingHeld_.clear();
    putLive(liveHeld_);
    liveHeld_.clear();
}

}  // namespace vz
