#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A SITOR-B (NAVTEX) transmitter with a simulated radio channel, for tests
// and benchmarks of the decoder.
namespace sitorb::test {

struct SignalOptions {
    double sampleRate = 12000.0;
    double centreHz = 2000.0;             // audio centre; tones at centre -/+ 85 Hz
    std::optional<double> snrDb;          // signal over noise in 2500 Hz; none: no noise
    double offsetHz = 0.0;                // tuning error of the transmission
    double driftHzPerMinute = 0.0;
    double baudErrorPpm = 0.0;            // positive: faster than 100 baud
    double fadingDopplerHz = 0.0;         // Rayleigh flat fading; 0: none
    double impulsesPerSecond = 0.0;       // 1 ms bursts of full-scale noise
    std::optional<double> interfererDb;   // second station's level against the wanted one
    double interfererOffsetHz = 250.0;
    std::optional<double> carrierDb;      // an unkeyed carrier's level against the wanted station
    double carrierOffsetHz = 0.0;         // from the centre
    bool invert = false;                  // B on the lower tone
    bool alphaPhasingInDx = false;        // phasing signals the other way round
    bool phaseBreaks = false;             // a random phase at each change of tone (two keyed oscillators)
    double shiftHz = 170.0;               // between the two tones
    double leadSeconds = 0.0;             // channel noise before the transmission
    double tailSeconds = 0.0;             // and after it
    std::uint32_t seed = 1;
};

// The printed text of a message: "ZCZC id", the body and "NNNN", lines
// ended by CR LF as the transmitter sends them.
std::string messageText(const std::string& id, const std::string& body);

// Words in DX order: phasing for phasingSeconds, the text, idle (alpha)
// for idleSeconds.
std::vector<std::uint8_t> transmissionWords(const std::string& text, double phasingSeconds,
                                            double idleSeconds);

// The DX words interleaved with their RX repeats five positions later,
// as 16-bit audio through the simulated channel.
std::vector<std::int16_t> modulate(const std::vector<std::uint8_t>& dxWords,
                                   const SignalOptions& options);

// Audio of the channel alone (noise, impulses, interferer) for `seconds`.
std::vector<std::int16_t> channelOnly(double seconds, const SignalOptions& options);

// What a decoder should print for a text: carriage returns dropped.
std::string printedText(const std::string& text);

}  // namespace sitorb::test
