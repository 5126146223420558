#include "TestMessages.h"

#include "SitorBModulator.h"

TestMessage makeTestMessage(const std::string& id, const std::string& body, double sampleRate, double phasingSeconds) {
    const std::string text = sitorb::test::messageText(id, body);
    sitorb::test::SignalOptions options;
    options.sampleRate = sampleRate;
    options.centreHz = kTestCentreHz;
    const auto words = sitorb::test::transmissionWords(text, phasingSeconds, 2.0);
    return {sitorb::test::modulate(words, options), sitorb::test::printedText(text)};
}
