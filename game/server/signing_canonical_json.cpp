#include "game/server/signing_canonical_json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/json.h"

namespace game::server {

namespace {

std::string string_literal(const std::string& text) { return eng::json_stringify(eng::Variant(text)); }

std::string fixed_point(double value) {
    if (!std::isfinite(value)) return "null";
    if (value == 0.0) return "0";
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), "%.15f", value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

void write(std::string& out, const eng::Variant& value, RealForm reals);

template <class List>
void write_list(std::string& out, const List& items, RealForm reals) {
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ',';
        first = false;
        write(out, eng::Variant(item), reals);
    }
    out += ']';
}

void write(std::string& out, const eng::Variant& value, RealForm reals) {
    using Type = eng::Variant::Type;
    switch (value.type()) {
        case Type::Nil: out += "null"; return;
        case Type::Bool: out += value.to_bool() ? "true" : "false"; return;
        case Type::Int: out += std::to_string(value.to_int()); return;
        case Type::Float:
            out += reals == RealForm::fixed_point ? fixed_point(value.to_float()) : eng::json_stringify(value);
            return;
        case Type::String: out += string_literal(value.as_string()); return;
        case Type::Array: write_list(out, value.as_array(), reals); return;
        case Type::PackedStringArray: write_list(out, value.as_packed_strings(), reals); return;
        case Type::Dictionary: {
            std::vector<const eng::Dictionary::Entry*> members;
            for (const eng::Dictionary::Entry& entry : value.as_dictionary()) members.push_back(&entry);
            std::sort(members.begin(), members.end(), [](auto* a, auto* b) { return a->first < b->first; });
            out += '{';
            bool first = true;
            for (const eng::Dictionary::Entry* entry : members) {
                if (!first) out += ',';
                first = false;
                out += string_literal(entry->first) + ':';
                write(out, entry->second, reals);
            }
            out += '}';
            return;
        }
        default: out += string_literal(value.to_string()); return;
    }
}

}  // namespace

std::string signing_canonical_json(const eng::Variant& value, RealForm reals) {
    std::string out;
    write(out, value, reals);
    return out;
}

}  // namespace game::server
