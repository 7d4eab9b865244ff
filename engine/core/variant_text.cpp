/*
 * Turns a Variant into text by one recursive walk that appends to a single string. variant_to_text
 * starts append_value at depth 0; arrays and dictionaries hand their items to append_nested one
 * level deeper, which quotes strings and sends the rest back to append_value. Reals go through
 * real_to_display_text, which falls back on real_to_text where rounding would hide the value.
 */
#include "engine/core/variant_text.h"

#include <charconv>
#include <cmath>

#include "engine/core/hex_digits.h"
#include "engine/core/object_registry.h"

namespace eng {

namespace {
constexpr int kMaxTextDepth = 128;
constexpr int kRealDecimals = 14;
constexpr int kVectorDecimals = 6;
constexpr int kColorDecimals = 4;

void append_escaped(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be
                // negative, pass the test and be escaped as a control character.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    append_hex_byte(out, static_cast<unsigned char>(c));
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

std::string vector_component(double d) { return real_to_display_text(d, kVectorDecimals, false); }

void append_value(std::string& out, const Variant& v, int depth);

template <class Items, class AppendItem>
void append_list(std::string& out, const Items& items, int depth, AppendItem append_item) {
    // The top level is depth 0, so 128 nested levels print and the next gives the marker, which is
    // also what ends a list that holds itself. The items are not looked at first, so even an empty
    // list prints as [...] here.
    if (depth >= kMaxTextDepth) {
        out += "[...]";
        return;
    }
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ", ";
        first = false;
        append_item(item);
    }
    out += ']';
}

// append_value writes strings and paths bare, so container items come through here; otherwise the
// string 1 and the number 1 would look the same in a list.
void append_nested(std::string& out, const Variant& v, int depth) {
    using T = Variant::Type;
    if (v.type() == T::String) append_escaped(out, v.as_string());
    else if (v.type() == T::NodePath) append_escaped(out, v.as_node_path().path);
    else append_value(out, v, depth);
}

void append_value(std::string& out, const Variant& v, int depth) {
    using T = Variant::Type;
    switch (v.type()) {
        case T::Nil: out += "<null>"; return;
        case T::Bool: out += v.to_bool() ? "true" : "false"; return;
        case T::Int: out += std::to_string(v.to_int()); return;
        case T::Float: out += real_to_display_text(v.to_float(), kRealDecimals, true); return;
        case T::String: out += v.as_string(); return;
        case T::NodePath: out += v.as_node_path().path; return;
        case T::Vector2: {
            auto p = v.as_vector2();
            out += "(" + vector_component(p.x) + ", " + vector_component(p.y) + ")";
            return;
        }
        case T::Vector2i: {
            auto p = v.as_vector2i();
            out += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
            return;
        }
        case T::Rect2: {
            auto r = v.as_rect2();
            out += "[P: ";
            append_value(out, Variant(r.position), depth);
            out += ", S: ";
            append_value(out, Variant(r.size), depth);
            out += "]";
            return;
        }
        case T::Color: {
            auto c = v.as_color();
            auto part = [](double d) { return real_to_display_text(d, kColorDecimals, false); };
            out += "(" + part(c.r) + ", " + part(c.g) + ", " + part(c.b) + ", " + part(c.a) + ")";
            return;
        }
        case T::Array:
            append_list(out, v.as_array(), depth, [&](const Variant& item) { append_nested(out, item, depth + 1); });
            return;
        case T::PackedStringArray:
            append_list(out, v.as_packed_strings(), depth, [&](const std::string& item) { append_escaped(out, item); });
            return;
        case T::Dictionary: {
            const auto& dict = v.as_dictionary();
            // Emptiness is tested before depth, so an empty dictionary prints as {} even at the
            // limit, unlike an empty list.
            if (dict.empty()) {
                out += "{}";
                return;
            }
            if (depth >= kMaxTextDepth) {
                out += "{...}";
                return;
            }
            out += "{ ";
            bool first = true;
            for (const auto& [key, item] : dict) {
                if (!first) out += ", ";
                first = false;
                append_escaped(out, key);
                out += ": ";
                append_nested(out, item, depth + 1);
            }
            out += " }";
            return;
        }
        case T::Object:
            out += "<Object#" + std::to_string(object_registry::id_of(v.as_object())) + ">";
            return;
    }
}
}  // namespace

std::string real_to_text(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, ec == std::errc() ? ptr : buf);
    // An exponent already marks the text as a real, so 1e+20 stays as it is while 2 becomes 2.0.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

std::string real_to_display_text(double value, int decimals, bool whole_suffix) {
    if (!std::isfinite(value)) return real_to_text(value);
    const std::string suffix = whole_suffix ? ".0" : "";
    // The bound keeps the cast within int64, whose limit is about 9.2e18. Negative zero also takes
    // this path and loses its sign.
    if (value == std::trunc(value) && std::abs(value) < 1e18)
        return std::to_string(static_cast<std::int64_t>(value)) + suffix;
    double magnitude = std::abs(value);
    // Large values give up decimals so that the count of significant digits stays about level:
    // 1234.5 has a log10 of about 3.09, so 14 decimals become 11.
    if (magnitude > 10) decimals -= static_cast<int>(std::floor(std::log10(magnitude)));
    if (decimals < 0) decimals = 0;
    // The largest double has 309 digits before the point, and by then decimals is down to 0 for
    // the counts used here, so 400 characters hold it.
    char buf[400];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return real_to_text(value);
    std::string s(buf, ptr);
    if (s.find('.') != std::string::npos) {
        // Zeros are cut only after a point was found, or 100 would shrink to 1. With 6 decimals
        // 1.9999999 becomes 2.000000, then "2.", then 2.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    // A tiny non-zero value would read as 0; show its real digits instead.
    if (s == "0" || s == "-0") return real_to_text(value);
    if (s.find('.') == std::string::npos) s += suffix;
    return s;
}

std::string quoted_text(const std::string& text) {
    std::string out;
    append_escaped(out, text);
    return out;
}

std::string variant_to_text(const Variant& v) {
    std::string out;
    append_value(out, v, 0);
    return out;
}

}  // namespace eng
