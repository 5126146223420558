#include "messages/RecordingStatusText.h"

#include <gtest/gtest.h>

namespace {

using messages::RecordingOutcome;

TEST(RecordingStatusTextTest, PlaybackShowsTheFileThePartAndTheWholePercentReached) {
    const struct {
        std::int64_t total, position;
        const char* text;
    } cases[] = {
        {1000, 455, "rec.wav, part 2 of 3   Recording playback: 45%"},
        {1000, 999, "rec.wav, part 2 of 3   Recording playback: 99%"},
        {2'000'000'000, 1'999'999'999, "rec.wav, part 2 of 3   Recording playback: 99%"},
        {1000, 1000, "rec.wav, part 2 of 3   Recording playback: 100%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(messages::recordingPlaybackText(QStringLiteral("rec.wav"), QStringLiteral(", part 2 of 3"), c.total,
                                                  c.position)
                      .toStdString(),
                  c.text);
}

TEST(RecordingStatusTextTest, ReadingAndEachOutcomeNameTheFile) {
    EXPECT_EQ(messages::recordingReadingText(QStringLiteral("rec.wav"), {}), QStringLiteral("Reading rec.wav"));
    EXPECT_EQ(messages::recordingOutcomeText(RecordingOutcome::Decoded, QStringLiteral("rec.wav")),
              QStringLiteral("Decoded rec.wav"));
    EXPECT_EQ(messages::recordingOutcomeText(RecordingOutcome::Refused, QStringLiteral("rec.wav"),
                                             QStringLiteral("no audio")),
              QStringLiteral("Refused rec.wav: no audio"));
    EXPECT_EQ(messages::recordingOutcomeText(RecordingOutcome::Aborted, QStringLiteral("rec.wav")),
              QStringLiteral("Aborted rec.wav"));
    EXPECT_EQ(messages::recordingOutcomeText(RecordingOutcome::NoTextFound, QStringLiteral("out.wav"),
                                             messages::noTextFoundReason(2000, 0)),
              QStringLiteral("Decoded out.wav: no text found near 2000 Hz (Left)"));
    EXPECT_EQ(messages::noTextFoundReason(1000, 1), QStringLiteral("no text found near 1000 Hz (Right)"));
}

}  // namespace
