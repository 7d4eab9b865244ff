#include "engine/core/variant_text.h"

#include <charconv>
#include <cmath>

#include "engine/core/object_registry.h"

namespace eng {

namespace {
void append_quoted(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    out += '"';
}

void append_value(std::string& out, const Variant& v, bool nested) {
    using T = Variant::Type;
    switch (v.type()) {
        case T::String:
            if (nested) append_quoted(out, v.as_string());
            else out += v.as_string();
            return;
        case T::NodePath:
            if (nested) append_quoted(out, v.as_node_path().path);
            else out += v.as_node_path().path;
            return;
        case T::Array: {
            out += '[';
            bool first = true;
            for (const auto& item : v.as_array()) {
                if (!first) out += ", ";
                first = false;
                append_value(out, item, true);
            }
            out += ']';
            return;
        }
        case T::PackedStringArray: {
            out += '[';
            bool first = true;
            for (const auto& item : v.as_packed_strings()) {
                if (!first) out += ", ";
                first = false;
                append_quoted(out, item);
            }
            out += ']';
            return;
        }
        case T::Dictionary: {
            out += '{';
            bool first = true;
            for (const auto& [k, item] : v.as_dictionary()) {
                if (!first) out += ", ";
                first = false;
                append_quoted(out, k);
                out += ": ";
                append_value(out, item, true);
            }
            out += '}';
            return;
        }
        default: out += variant_to_text(v);
    }
}
}  // namespace

std::string real_to_text(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, ec == std::errc() ? ptr : buf);
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

std::string variant_to_text(const Variant& v) {
    using T = Variant::Type;
    switch (v.type()) {
        case T::Nil: return "<null>";
        case T::Bool: return v.to_bool() ? "true" : "false";
        case T::Int: return std::to_string(v.to_int());
        case T::Float: return real_to_text(v.to_float());
        case T::String: return v.as_string();
        case T::Vector2: {
            auto p = v.as_vector2();
            auto num = [](double d) {
                return d == std::trunc(d) && std::abs(d) < 1e15 ? std::to_string(std::int64_t(d)) : real_to_text(d);
            };
            return "(" + num(p.x) + ", " + num(p.y) + ")";
        }
        case T::Vector2i: {
            auto p = v.as_vector2i();
            return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
        }
        case T::Rect2: {
            auto r = v.as_rect2();
            return "[P: " + Variant(r.position).to_string() + ", S: " + Variant(r.size).to_string() + "]";
        }
        case T::Color: {
            auto c = v.as_color();
            return "(" + real_to_text(c.r) + ", " + real_to_text(c.g) + ", " + real_to_text(c.b) + ", " +
                   real_to_text(c.a) + ")";
        }
        case T::NodePath: return v.as_node_path().path;
        case T::Object: return "<Object#" + std::to_string(object_registry::id_of(v.as_object())) + ">";
        default: {
            std::string out;
            append_value(out, v, false);
            return out;
        }
    }
}

}  // namespace eng
