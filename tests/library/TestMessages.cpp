#include "TestMessages.h"

#include "SitorBModulator.h"

TestMessage makeTestMessage(const std::string& id, const std::string& body, double sampleRate) {
    const std::string text = sitorb::test::messageText(id, body);
    sitorb::test::SignalOptions options;
    options.sampleRate = sampleRate;
    options.centreHz = kTestCentreHz;
    const auto words = sitorb::test::transmissionWords(text, 4.0, 2.0);
    return {sitorb::test::modulate(words, options), sitorb::test::printedText(text)};
}
