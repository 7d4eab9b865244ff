/*
 * Shortens a line by measuring real layouts. A text that is too wide gets a list of byte positions
 * where it may be cut, and a binary search over them finds the longest start that still fits
 * together with its suffix.
 */
#include "engine/ui/text_trim.h"

#include <vector>

#include "engine/core/string_utils.h"
#include "engine/core/utf8.h"

namespace eng::text_trim {

namespace {

double natural_width(std::string_view text, const text::TextOptions& options) {
    return text::layout(text, options)->get_natural_width();
}

}  // namespace

std::string fit(std::string_view text, const text::TextOptions& base, double width, Mode mode, bool ellipsis) {
    text::TextOptions options = base;
    options.width = 0.0;
    options.wrap = text::Wrap::None;
    options.spans.clear();
    if (natural_width(text, options) <= width) return std::string(text);

    // Cut points, in bytes: after every character, or before every blank.
    std::vector<std::size_t> cuts;
    // For "ab cd", Chars gives the cuts 1 to 5 and Words gives only 2. A leading blank gives no
    // Words cut, as nothing would stand before it.
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = utf8::next(text, pos);
        if (mode == Mode::Chars)
            cuts.push_back(pos);
        else if (c == U' ' && start > 0)
            cuts.push_back(start);
    }
    const std::string suffix = ellipsis ? "\u2026" : "";
    auto candidate = [&](std::size_t n) { return trim(text.substr(0, n), false, true) + suffix; };
    // Binary search for the last cut that fits.
    std::size_t lo = 0, hi = cuts.size();
    // Cuts below lo fit and those from hi on do not, which relies on the width growing with the
    // cut.
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (natural_width(candidate(cuts[mid]), options) <= width)
            lo = mid + 1;
        else
            hi = mid;
    }
    // With no fitting cut the suffix alone is returned, even if it is wider than the width.
    return lo == 0 ? suffix : candidate(cuts[lo - 1]);
}

}  // namespace eng::text_trim
