// JSON writing straight from Variants (see json.h for the rules).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/hex_digits.h"
#include "engine/core/json.h"
#include "engine/core/utf8.h"
#include "engine/core/variant_text.h"

namespace eng {

namespace {
// Appends one Variant tree to a single output string by recursion. value picks the form by type;
// list and object both go through container, which owns brackets, commas, line breaks and the
// depth limit, and calls back for each member. Depth is passed down as an argument, with the root
// at 0. take moves the text out, so a writer serves one document.
class JsonWriter {
public:
    explicit JsonWriter(JsonStyle style)
        : indent_(style == JsonStyle::Tabs || style == JsonStyle::SortedTabs),
          sorted_(style == JsonStyle::Sorted || style == JsonStyle::SortedTabs) {}

    void value(const Variant& v, int depth) {
        using T = Variant::Type;
        switch (v.type()) {
            case T::Nil: out_ += "null"; return;
            case T::Bool: out_ += v.to_bool() ? "true" : "false"; return;
            case T::Int: out_ += std::to_string(v.to_int()); return;
            case T::Float: {
                double d = v.to_float();
                // JSON has no spelling for inf or nan, so they must be caught before the number is
                // turned into text.
                out_ += std::isfinite(d) ? real_to_text(d) : "null";
                return;
            }
            case T::String: string(v.as_string()); return;
            case T::Array: {
                const auto& items = v.as_array().items();
                list(items.size(), depth, [&](std::size_t i) { value(items[i], depth + 1); });
                return;
            }
            case T::PackedStringArray: {
                const auto& items = v.as_packed_strings();
                list(items.size(), depth, [&](std::size_t i) { string(items[i]); });
                return;
            }
            case T::Dictionary: object(v.as_dictionary(), depth); return;
            default: string(variant_to_text(v)); return;
        }
    }

    std::string take() { return std::move(out_); }

private:
    void string(const std::string& raw) {
        // checked stays empty for valid text, which is then written from raw without a copy; only
        // invalid text pays for a cleaned one.
        const std::string checked = utf8::is_valid(raw) ? std::string() : utf8::sanitized(raw);
        const std::string& s = checked.empty() ? raw : checked;
        out_ += '"';
        for (char c : s) {
            switch (c) {
                case '"': out_ += "\\\""; break;
                case '\\': out_ += "\\\\"; break;
                case '\n': out_ += "\\n"; break;
                case '\r': out_ += "\\r"; break;
                case '\t': out_ += "\\t"; break;
                case '\b': out_ += "\\b"; break;
                case '\f': out_ += "\\f"; break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20) {
                        out_ += "\\u00";
                        append_hex_byte(out_, static_cast<unsigned char>(c));
                    } else {
                        out_ += c;
                    }
            }
        }
        out_ += '"';
    }

    void newline(int depth) {
        if (!indent_) return;
        out_ += '\n';
        out_.append(std::size_t(depth), '\t');
    }

    // Writes `count` members between brackets; write_item(i) writes member i.
    template <class WriteItem>
    void container(char open, char close, std::size_t count, int depth, WriteItem write_item) {
        // With the root at depth 0, containers at depths 0 to 511 are written, which is 512 levels
        // and the same nesting json_parse accepts. The test comes before the opening bracket so
        // that null replaces the whole container, and it also bounds the recursion.
        if (depth >= kJsonMaxDepth) {
            out_ += "null";
            return;
        }
        out_ += open;
        for (std::size_t i = 0; i < count; ++i) {
            if (i) out_ += ',';
            newline(depth + 1);
            write_item(i);
        }
        // The closing bracket goes back to the parent's indentation. Empty containers skip this
        // and stay "[]" or "{}" in the indented styles too.
        if (count) newline(depth);
        out_ += close;
    }

    template <class WriteItem>
    void list(std::size_t count, int depth, WriteItem write_item) {
        container('[', ']', count, depth, write_item);
    }

    void object(const Dictionary& dict, int depth) {
        const auto& entries = dict.entries();
        // Sorting pointers leaves the dictionary's own insertion order untouched and copies no
        // keys or values.
        std::vector<const Dictionary::Entry*> order;
        order.reserve(entries.size());
        for (const auto& e : entries) order.push_back(&e);
        // UTF-8 byte order is code-point order.
        if (sorted_)
            std::sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
        container('{', '}', order.size(), depth, [&](std::size_t i) {
            string(order[i]->first);
            out_ += indent_ ? ": " : ":";
            value(order[i]->second, depth + 1);
        });
    }

    std::string out_;
    bool indent_;
    bool sorted_;
};
}  // namespace

std::string json_stringify(const Variant& value, JsonStyle style) {
    JsonWriter writer(style);
    writer.value(value, 0);
    return writer.take();
}

}  // namespace eng
