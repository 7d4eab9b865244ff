// Colour text forms and HSV conversion.
#include <cmath>
#include <cstdio>

#include "engine/core/hex_digits.h"
#include "engine/core/math_types.h"

namespace eng {

namespace {
// Out-of-range channels are clamped first; 0.5 becomes 127.5 and rounds to 128.
int to_byte(double channel) { return int(std::lround(clamp_value(channel, 0.0, 1.0) * 255.0)); }
}  // namespace

Color Color::from_html(const std::string& text, Color fallback) {
    std::string_view digits(text);
    if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
    std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return fallback;
    int values[8];
    for (std::size_t i = 0; i < n; ++i)
        if ((values[i] = hex_digit_value(digits[i])) < 0) return fallback;
    bool short_form = n <= 4;
    std::size_t channels = short_form ? n : n / 2;
    // Three or six digits give no alpha, so it stays 1.
    double parts[4] = {0, 0, 0, 1};
    for (std::size_t c = 0; c < channels; ++c) {
        // A short digit stands for itself doubled: 8 * 17 = 136, which is 0x88, and f gives 255.
        int byte = short_form ? values[c] * 17 : values[2 * c] * 16 + values[2 * c + 1];
        parts[c] = byte / 255.0;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

std::string Color::to_html(bool with_alpha) const {
    char buf[16];
    if (with_alpha) std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", to_byte(r), to_byte(g), to_byte(b), to_byte(a));
    else std::snprintf(buf, sizeof buf, "%02x%02x%02x", to_byte(r), to_byte(g), to_byte(b));
    return buf;
}

Color Color::from_hsv(double h, double s, double v, double alpha) {
    h = h - std::floor(h);  // hue wraps around
    if (s <= 0.0) return {v, v, v, alpha};
    double sector = h * 6.0;
    // For a tiny negative hue the wrap above can round to exactly 1.0, which makes sector 6; the
    // remainder brings it back to 0.
    int i = int(sector) % 6;
    double f = sector - std::floor(sector);
    double p = v * (1.0 - s), q = v * (1.0 - s * f), t = v * (1.0 - s * (1.0 - f));
    // Hue 0.5 at full s and v gives sector 3, f 0, p 0 and q 1, so case 3 returns cyan (0, 1, 1).
    switch (i) {
        case 0: return {v, t, p, alpha};
        case 1: return {q, v, p, alpha};
        case 2: return {p, v, t, alpha};
        case 3: return {p, q, v, alpha};
        case 4: return {t, p, v, alpha};
        default: return {v, p, q, alpha};
    }
}

void Color::to_hsv(double& h, double& s, double& v) const {
    double max = std::max({r, g, b}), min = std::min({r, g, b});
    double delta = max - min;
    v = max;
    s = max > 0.0 ? delta / max : 0.0;
    // Greys have no hue; leaving here also avoids dividing by zero.
    if (delta <= 0.0) {
        h = 0.0;
        return;
    }
    if (max == r) h = (g - b) / delta;
    else if (max == g) h = 2.0 + (b - r) / delta;
    else h = 4.0 + (r - g) / delta;
    h /= 6.0;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083, stored as
    // 0.917.
    if (h < 0.0) h += 1.0;
}

}  // namespace eng
