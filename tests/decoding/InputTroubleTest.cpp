#include "decoding/InputTrouble.h"

#include <gtest/gtest.h>

namespace {

using Kind = InputEvent::Kind;

TEST(InputTrouble, EventsAreReadFromTheDiagnosticLinesThatNameAnInput) {
    const struct {
        const char* text;
        std::vector<InputEvent> events;
    } cases[] = {
        {"2026-01-02 03:04:05 UTC sound input device 'Monitor of Alpha Receiver' stopped\n",
         {{"Monitor of Alpha Receiver", Kind::Stopped}}},
        {"2026-01-02 03:04:05 UTC sound input device 'USB Audio' delivers no audio\n"
         "2026-01-02 03:04:05 UTC ALSA: Unknown PCM cards.pcm.rear\n"
         "2026-01-02 03:04:09 UTC sound input device 'USB Audio' delivers audio again\n",
         {{"USB Audio", Kind::Silent}, {"USB Audio", Kind::Back}}},
        // A name with quotes and an event word of its own; the last line lacks its newline.
        {"x sound input device 'Bob's 'stopped' card' delivers no audio", {{"Bob's 'stopped' card", Kind::Silent}}},
        // Lines that are no input events: the failed open is told by the start call.
        {"x sound input device 'A' could not be opened: Timeout\nx decoder 0: input from 'A', left channel, 48000 Hz\n"
         "x sound input device '' stopped\n",
         {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inputEventsIn(QString::fromUtf8(c.text)), c.events) << c.text;
}

}  // namespace
