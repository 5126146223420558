#pragma once

#include <cmath>

namespace sitorb {

// ln I0(x), the log of the modified Bessel function of order zero, by the
// polynomial approximations of Abramowitz and Stegun (9.8.1, 9.8.2).
inline double logBesselI0(double x) {
    x = std::abs(x);
    if (x < 3.75) {
        const double t = (x / 3.75) * (x / 3.75);
        return std::log(1.0 + t * (3.5156229 + t * (3.0899424 + t * (1.2067492 + t * (0.2659732 + t * (0.0360768 + t * 0.0045813))))));
    }
    const double t = 3.75 / x;
    const double poly = 0.39894228 + t * (0.01328592 + t * (0.00225319 + t * (-0.00157565 + t * (0.00916281 +
                        t * (-0.02057706 + t * (0.02635537 + t * (-0.01647633 + t * 0.00392377)))))));
    return x - 0.5 * std::log(x) + std::log(poly);
}

}  // namespace sitorb
