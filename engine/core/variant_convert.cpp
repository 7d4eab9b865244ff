// Conversions between Variant types, following the game's rules: reals to
// whole numbers are cut toward zero, text reads as a number only when it is
// an optional sign and digits (or a plain decimal for reals).
#include <charconv>
#include <cmath>

#include "engine/core/variant.h"
#include "engine/core/variant_text.h"

namespace eng {

namespace {
// Writes out only on success. A sign with no digits is rejected.
bool parse_int_text(const std::string& s, std::int64_t& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        int digit = s[i] - '0';
        // Checks before multiplying, so value can't overflow: after 922337203685477580 a final 7
        // still fits and an 8 is refused. It also keeps the negation below in range.
        if (value > (INT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    out = negative ? -value : value;
    return true;
}

// out may be written even on failure, as "12abc" stores 12 before the end check fails, so callers
// must test the result first.
bool parse_float_text(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* begin = s.data();
    // from_chars accepts a leading minus but no plus.
    if (*begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, s.data() + s.size(), out);
    // The whole text must be used up. from_chars also reads "inf" and "nan", which the last test
    // turns away.
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}
}  // namespace

bool Variant::to_bool() const {
    // A freed weak object already has type Nil here and gives false. Rect2 and Color reach the
    // default and are true even when zero.
    switch (type()) {
        case Type::Nil: return false;
        case Type::Bool: return std::get<bool>(v_);
        case Type::Int: return std::get<std::int64_t>(v_) != 0;
        case Type::Float: return std::get<double>(v_) != 0.0;
        case Type::String: return !as_string().empty();
        case Type::Vector2: return !(as_vector2() == Vector2{});
        case Type::Vector2i: return !(as_vector2i() == Vector2i{});
        case Type::NodePath: return !as_node_path().empty();
        case Type::Array: return !as_array().empty();
        case Type::PackedStringArray: return !as_packed_strings().empty();
        case Type::Dictionary: return !as_dictionary().empty();
        case Type::Object: return as_object() != nullptr;
        default: return true;
    }
}

std::int64_t Variant::to_int() const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
        case Type::Int: return std::get<std::int64_t>(v_);
        case Type::Float: {
            double d = std::get<double>(v_);
            // Infinities and NaN have no whole-number value and give 0.
            if (!std::isfinite(d)) return 0;
            return trunc_to_int(d);
        }
        case Type::String: {
            std::int64_t out = 0;
            // Whole-number text is tried first to stay exact: 9007199254740993 would lose its last
            // digit as a double. "3.7" fails here and goes through the Float case.
            if (parse_int_text(as_string(), out)) return out;
            double d = 0;
            if (parse_float_text(as_string(), d)) return Variant(d).to_int();
            return 0;
        }
        default: return 0;
    }
}

double Variant::to_float() const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_) ? 1.0 : 0.0;
        case Type::Int: return double(std::get<std::int64_t>(v_));
        case Type::Float: return std::get<double>(v_);
        case Type::String: {
            double d = 0;
            // Text that is not a number gives 0.0, as other types do in the default.
            return parse_float_text(as_string(), d) ? d : 0.0;
        }
        default: return 0.0;
    }
}

std::string Variant::to_string() const { return variant_to_text(*this); }

}  // namespace eng
