#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sitorb {

// The CCIR 476 seven-unit code: 35 valid words with four B (binary 1) and
// three Y units; the first unit on the air is the least significant bit.
namespace ccir476 {

inline constexpr std::uint8_t kLetters = 0x5A;
inline constexpr std::uint8_t kFigures = 0x36;
inline constexpr std::uint8_t kAlpha = 0x0F;        // phasing signal 1, idle
inline constexpr std::uint8_t kBeta = 0x33;         // idle
inline constexpr std::uint8_t kRepetition = 0x66;   // phasing signal 2
inline constexpr std::uint8_t kCarriageReturn = 0x78;
inline constexpr std::uint8_t kLineFeed = 0x6C;
inline constexpr std::uint8_t kSpace = 0x5C;

// While phasing, DX positions carry phasing signal 2, RX positions signal 1.
inline constexpr std::uint8_t kPhasingDx = kRepetition;
inline constexpr std::uint8_t kPhasingRx = kAlpha;

inline constexpr std::size_t kValidCount = 35;

// The 35 valid words in ascending order.
const std::array<std::uint8_t, kValidCount>& validCodes();
// Where a valid word stands in validCodes(); kValidCount for any other word.
std::size_t indexOf(std::uint8_t code);

// `code` is the idle signal alpha shifted by 1 to 6 bits: the idle read
// on a framing a few bits off gives such words (K, V, O, Z, A and carriage
// return), with copies that agree. (Beta shifted gives N: "NNNN" reads as
// beta on such a framing.)
bool isShiftedAlpha(std::uint8_t code);

// Text of a word in letters or figures case ("" for control words).
std::string letterText(std::uint8_t code);
std::string figureText(std::uint8_t code);

// Words that send a text: shifts inserted as needed, characters without a
// code dropped, lower case raised. Starts by sending a letters shift.
std::vector<std::uint8_t> encode(const std::string& utf8);

}  // namespace ccir476

}  // namespace sitorb
