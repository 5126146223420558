#pragma once

#include <chrono>
#include <string>

namespace vz {

class TextQueue;

// How long a recording's text waits for the live line under way to end.
struct TurnWaits {
    std::chrono::steady_clock::duration liveQuiet = std::chrono::seconds(10);  // since the last live text
    std::chrono::steady_clock::duration longest = std::chrono::minutes(2);     // since the recording started
};

// One decoder's text comes from its live input and, while a recording plays
// beside it, from the recording too; both go out as one stream of whole lines.
// A recording's text waits until the live line under way ends (or, when the
// live text has been quiet or the recording has waited too long, the live
// line is ended for it), then has the turn: the live text decoded meanwhile
// is held and follows the recording's, whose last line is ended first.
// Nothing of either is dropped but a recording's text that an abort or a
// replacing recording cuts off.
class TextTurns {
public:
    using Clock = std::chrono::steady_clock;

    explicit TextTurns(TextQueue& out, TurnWaits waits = {}) : out_(out), waits_(waits) {}

    void live(const std::string& text, Clock::time_point now);
    void recording(const std::string& text);
    // A recording starts (one that played is ended first).
    void startRecording(Clock::time_point now);
    // Gives the recording the turn once the live line has waited long enough.
    void passWhenLiveWaited(Clock::time_point now);
    bool recordingHasTurn() const { return turn_ == Turn::Recording; }
    // Ends the recording: what of it still waits is dropped, its last line is
    // ended, and the live text held meanwhile goes out.
    void endRecording();

private:
    enum class Turn { Live, WaitingForLiveLine, Recording };

    void putLive(const std::string& text);
    void putRecording(const std::string& text);
    void giveRecordingTheTurn();

    TextQueue& out_;
    const TurnWaits waits_;
    Turn turn_ = Turn::Live;
    bool liveLineOpen_ = false;       // live text went out since its last line end
    bool recordingLineOpen_ = false;  // the same for the recording's text
    Clock::time_point lastLiveText_{};
    Clock::time_point recordingStart_{};
    std::string liveHeld_;
    std::string recordingHeld_;
};

}  // namespace vz
