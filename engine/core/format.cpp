/*
 * Expands printf-style directives against a list of Variants. The scan in format copies plain
 * bytes through and parses each directive into a Directive, with '*' widths and precisions drawn
 * from the same argument queue as the values. The conversion letter then picks a formatter, which
 * converts the argument to digits or text and leaves sign, zeros and blanks to pad. Widths are
 * counted in UTF-8 characters, so a multi-byte letter fills one column.
 */
#include "engine/core/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/core/utf8.h"
#include "engine/core/variant_text.h"

namespace eng {

namespace {
// Widths and precisions beyond this are read as this (no runaway padding).
constexpr std::int64_t kMaxWidth = 1 << 16;

struct Directive {
    bool left = false, zero = false, plus = false, blank = false;
    std::int64_t width = 0;
    std::int64_t precision = -1;  // -1: not given
    char conversion = 0;
};

// Whole-number digits of |v| in the given base (|INT64_MIN| included).
std::string unsigned_digits(std::uint64_t magnitude, int base, bool upper) {
    // Base 8 is the longest form used here: a 64-bit magnitude needs at most 22 digits, so the
    // buffer cannot run out.
    char buf[72];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, magnitude, base);
    std::string s(buf, ec == std::errc() ? ptr : buf);
    if (upper)
        for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return s;
}

std::string sign_for(bool negative, const Directive& d) {
    if (negative) return "-";
    if (d.plus) return "+";
    if (d.blank) return " ";
    return "";
}

// Pads sign + body to the width: zeros between them for numbers with '0',
// else blanks on the left (or right with '-').
std::string pad(const std::string& sign, const std::string& body, const Directive& d, bool numeric) {
    // "%05d" with -42 has length 3 and fill 2, giving "-0042"; "%-5d" gives "-42" and two blanks.
    // '-' is tested first, so it overrides '0'.
    std::int64_t length = std::int64_t(utf8::length(sign) + utf8::length(body));
    if (length >= d.width) return sign + body;
    std::size_t fill = std::size_t(d.width - length);
    if (d.left) return sign + body + std::string(fill, ' ');
    if (d.zero && numeric) return sign + std::string(fill, '0') + body;
    return std::string(fill, ' ') + sign + body;
}

std::string format_whole(const Variant& arg, const Directive& d) {
    std::int64_t v = arg.to_int();
    bool negative = v < 0;
    // Subtracting in unsigned arithmetic is defined even for INT64_MIN, where negating the signed
    // value would overflow. Hex and octal use the magnitude too, so -255 with %x gives "-ff", not
    // two's complement.
    std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
    int base = d.conversion == 'o' ? 8 : (d.conversion == 'x' || d.conversion == 'X') ? 16 : 10;
    std::string digits = unsigned_digits(magnitude, base, d.conversion == 'X');
    // Precision is a minimum digit count, and giving one switches off zero padding to the width:
    // "%05.3d" with 7 gives two blanks and "007".
    if (d.precision >= 0 && std::int64_t(digits.size()) < d.precision)
        digits.insert(0, std::size_t(d.precision) - digits.size(), '0');
    return pad(sign_for(negative, d), digits, d, d.precision < 0);
}

std::string format_real(const Variant& arg, const Directive& d) {
    double v = arg.to_float();
    // signbit also catches -0.0, which prints as "-0.000000"; a NaN's sign bit is ignored.
    bool negative = std::signbit(v) && !std::isnan(v);
    double magnitude = std::abs(v);
    // Passed as not numeric, so '0' pads these with blanks rather than writing "00inf".
    if (!std::isfinite(v)) return pad(sign_for(negative, d), std::isnan(v) ? "nan" : "inf", d, false);
    // The cap keeps the result inside buf: the largest double has 309 whole digits, and with the
    // point and 100 decimals that makes 410 characters, below 512.
    int precision = int(std::min<std::int64_t>(d.precision < 0 ? 6 : d.precision, 100));
    char buf[512];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, precision);
    std::string digits(buf, ec == std::errc() ? ptr : buf);
    return pad(sign_for(negative, d), digits, d, true);
}

std::string format_char(const Variant& arg, const Directive& d) {
    std::string body;
    if (arg.is_string()) {
        const std::string& s = arg.as_string();
        body = s.substr(0, utf8::offset_of(s, 1));
    } else {
        std::int64_t cp = arg.to_int();
        // Numbers outside 0..0x10FFFF become the replacement character instead of being cut down
        // to some other code point.
        utf8::append(body, cp >= 0 && cp <= 0x10FFFF ? char32_t(cp) : utf8::kReplacement);
    }
    return pad("", body, d, false);
}

std::string format_text(const Variant& arg, const Directive& d) {
    std::string body = variant_to_text(arg);
    // Precision limits the characters kept, and the cut falls on a character boundary so no UTF-8
    // sequence is split.
    if (d.precision >= 0) body.resize(utf8::offset_of(body, std::size_t(d.precision)));
    return pad("", body, d, false);
}

// Reads digits or '*' at fmt[pos]; '*' takes the next argument.
bool read_number(std::string_view fmt, std::size_t& pos, const VariantList& args, std::size_t& next_arg,
                 std::int64_t& out) {
    if (pos < fmt.size() && fmt[pos] == '*') {
        ++pos;
        if (next_arg >= args.size()) return false;
        // Limiting both ends keeps the later negation of a negative width in range.
        out = std::clamp<std::int64_t>(args[next_arg++].to_int(), -kMaxWidth, kMaxWidth);
        return true;
    }
    out = 0;
    while (pos < fmt.size() && fmt[pos] >= '0' && fmt[pos] <= '9') {
        // Clamping after every digit means out * 10 never exceeds 655360, so a long run of digits
        // cannot overflow. No digits at all reads as 0, which makes "%.f" a precision of 0.
        out = std::min<std::int64_t>(out * 10 + (fmt[pos] - '0'), kMaxWidth);
        ++pos;
    }
    return true;
}
}  // namespace

std::string format(std::string_view fmt, const VariantList& args) {
    std::string out;
    out.reserve(fmt.size() + 16 * args.size());
    std::size_t next_arg = 0;
    std::size_t pos = 0;
    while (pos < fmt.size()) {
        char c = fmt[pos];
        if (c != '%') {
            out += c;
            ++pos;
            continue;
        }
        std::size_t start = pos++;
        if (pos < fmt.size() && fmt[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        Directive d;
        for (; pos < fmt.size(); ++pos) {
            char f = fmt[pos];
            if (f == '-') d.left = true;
            else if (f == '0') d.zero = true;
            else if (f == '+') d.plus = true;
            else if (f == ' ') d.blank = true;
            else break;
        }
        bool ok = read_number(fmt, pos, args, next_arg, d.width);
        // A negative width can only come from '*': -8 means left-justified in 8 columns.
        if (d.width < 0) {
            d.left = true;
            d.width = -d.width;
        }
        if (ok && pos < fmt.size() && fmt[pos] == '.') {
            ++pos;
            ok = read_number(fmt, pos, args, next_arg, d.precision);
            // A negative '*' precision counts as not given, so %f falls back to 6 decimals.
            if (d.precision < 0) d.precision = -1;
        }
        d.conversion = pos < fmt.size() ? fmt[pos++] : 0;
        static constexpr std::string_view kConversions = "sdifxXoc";
        // A rejected directive is copied from its '%' up to pos, and scanning goes on behind it.
        // Arguments already taken by '*' stay taken, but the value argument is left for the next
        // directive.
        if (!ok || d.conversion == 0 || kConversions.find(d.conversion) == std::string_view::npos ||
            next_arg >= args.size()) {
            out.append(fmt.substr(start, pos - start));
            continue;
        }
        const Variant& arg = args[next_arg++];
        switch (d.conversion) {
            case 's': out += format_text(arg, d); break;
            case 'f': out += format_real(arg, d); break;
            case 'c': out += format_char(arg, d); break;
            default: out += format_whole(arg, d); break;
        }
    }
    return out;
}

}  // namespace eng
