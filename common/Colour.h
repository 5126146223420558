#pragma once

#include <QColor>

#include <cstdint>

// 24-bit RGB held as one value: red in bits 16-23, green 8-15, blue 0-7.
class Colour {
public:
    constexpr Colour() = default;
    constexpr Colour(int red, int green, int blue)
        : value_(((std::uint32_t(red) & 0xFFu) << 16) | ((std::uint32_t(green) & 0xFFu) << 8) |
                 (std::uint32_t(blue) & 0xFFu)) {}

    constexpr int red() const { return int((value_ >> 16) & 0xFFu); }
    constexpr int green() const { return int((value_ >> 8) & 0xFFu); }
    constexpr int blue() const { return int(value_ & 0xFFu); }
    constexpr std::uint32_t rgb() const { return value_; }

    constexpr bool operator==(const Colour&) const = default;

private:
    std::uint32_t value_ = 0;
};

inline QColor toQColor(Colour colour) { return QColor(colour.red(), colour.green(), colour.blue()); }
inline Colour fromQColor(const QColor& colour) { return Colour(colour.red(), colour.green(), colour.blue()); }
