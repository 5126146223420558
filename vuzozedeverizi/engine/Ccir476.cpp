#include "Ccir476.h"

#include <algorithm>
#include <bit>
#include <cctype>

namespace sitorb {
namespace ccir476 {
namespace {

struct Entry {
    std::uint8_t code;
    const char* letter;
    const char* figure;
};

// Printable words; BEL and who-are-you print nothing.
constexpr Entry kTable[] = {
    {0x17, "J", ""},  {0x1B, "F", "!"}, {0x1D, "C", ":"},  {0x1E, "K", "("},
    {0x27, "W", "2"}, {0x2B, "Y", "6"}, {0x2D, "P", "0"},  {0x2E, "Q", "1"},
    {0x35, "G", "&"}, {0x39, "M", "."}, {0x3A, "X", "/"},  {0x3C, "V", "="},
    {0x47, "A", "-"}, {0x4B, "S", "'"}, {0x4D, "I", "8"},  {0x4E, "U", "7"},
    {0x53, "D", ""},  {0x55, "R", "4"}, {0x56, "E", "3"},  {0x59, "N", ","},
    {0x5C, " ", " "}, {0x63, "Z", "+"}, {0x65, "L", ")"},  {0x69, "H", "\xC2\xA3"},
    {0x6C, "\n", "\n"}, {0x71, "O", "9"}, {0x72, "B", "?"}, {0x74, "T", "5"},
};

const Entry* find(std::uint8_t code) {
    for (const Entry& e : kTable)
        if (e.code == code) return &e;
    return nullptr;
}

}  // namespace

const std::array<std::uint8_t, kValidCount>& validCodes() {
    static const auto codes = [] {
        std::array<std::uint8_t, kValidCount> out{};
        std::size_t n = 0;
        for (unsigned c = 0; c < 128; ++c)
            if (std::popcount(c) == 4) out[n++] = static_cast<std::uint8_t>(c);
        return out;
    }();
    return codes;
}

std::size_t indexOf(std::uint8_t code) {
    const auto& codes = validCodes();
    return static_cast<std::size_t>(std::find(codes.begin(), codes.end(), code) - codes.begin());
}

bool isShiftedAlpha(std::uint8_t code) {
    for (int s = 1; s < 7; ++s)
        if (code == (((kAlpha << s) | (kAlpha >> (7 - s))) & 0x7F)) return true;
    return false;
}

std::string letterText(std::uint8_t code) {
    const Entry* e = find(code);
    return e ? e->letter : "";
}

std::string figureText(std::uint8_t code) {
    const Entry* e = find(code);
    return e ? e->figure : "";
}

std::vector<std::uint8_t> encode(const std::string& utf8) {
    std::vector<std::uint8_t> out{kLetters};
    // After a space the case is sent again, so that receivers with and
    // without unshift on space print the same text.
    enum class Case { Letters, Figures, Unknown } current = Case::Letters;
    auto sendIn = [&](Case wanted, std::uint8_t code) {
        if (wanted != current) {
            out.push_back(wanted == Case::Figures ? kFigures : kLetters);
            current = wanted;
        }
        out.push_back(code);
    };
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const bool pound = utf8.compare(i, 2, "\xC2\xA3") == 0;
        const std::string ch =
            pound ? utf8.substr(i, 2) : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(utf8[i]))));
        i += ch.size() - 1;
        if (ch == "\r") {
            out.push_back(kCarriageReturn);
            continue;
        }
        if (ch == " " || ch == "\n") {
            out.push_back(ch == " " ? kSpace : kLineFeed);
            if (ch == " " && current == Case::Figures) current = Case::Unknown;
            continue;
        }
        for (const Entry& e : kTable) {
            if (ch == e.letter) {
                sendIn(Case::Letters, e.code);
                break;
            }
            if (ch == e.figure) {
                sendIn(Case::Figures, e.code);
                break;
            }
        }
    }
    return out;
}

}  // namespace ccir476

}  // namespace sitorb
