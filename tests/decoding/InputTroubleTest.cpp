#include "decoding/InputTrouble.h"

#include <gtest/gtest.h>

namespace {

using Kind = InputEvent::Kind;
using State = InputState;

TEST(InputTrouble, AChangeOfTheInputStateTellsAtMostOneEvent) {
    const struct {
        State before;
        State now;
        std::optional<Kind> event;
    } cases[] = {
        {State::None, State::Running, std::nullopt},  // started as wanted
        {State::Running, State::Running, std::nullopt},
        {State::Running, State::Silent, Kind::Silent},
        {State::None, State::Silent, Kind::Silent},    // silent before the first look
        {State::Running, State::Stopped, Kind::Stopped},
        {State::Silent, State::Stopped, Kind::Stopped},
        {State::None, State::Stopped, Kind::Stopped},
        {State::Stopped, State::Stopped, std::nullopt},
        {State::Stopped, State::Silent, std::nullopt},  // opened again, no audio yet
        {State::Stopped, State::Running, Kind::Back},
        {State::Silent, State::Running, Kind::Back},
        {State::Running, State::None, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inputEventBetween(c.before, c.now), c.event) << int(c.before) << " -> " << int(c.now);
}

TEST(InputTrouble, TheStatusByteGivesTheStateAndAnUnknownValueNone) {
    EXPECT_EQ(inputStateFromByte(0), State::None);
    EXPECT_EQ(inputStateFromByte(1), State::Running);
    EXPECT_EQ(inputStateFromByte(2), State::Silent);
    EXPECT_EQ(inputStateFromByte(3), State::Stopped);
    EXPECT_EQ(inputStateFromByte(4), State::None);
    EXPECT_EQ(inputStateFromByte(255), State::None);
}

}  // namespace
