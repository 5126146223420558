#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr double kTestCentreHz = 2000.0;

// A clean SITOR-B transmission of one NAVTEX message (phasing, text, idle) at
// the test centre frequency, and the text a decoder should print for it.
struct TestMessage {
    std::vector<std::int16_t> samples;
    std::string printed;
};

TestMessage makeTestMessage(const std::string& id, const std::string& body, double sampleRate,
                            double phasingSeconds = 4.0);
