/*
 * Turns Variant values into single-line config text and reads such text back. Writing walks the
 * value recursively in write_value, appending to one string. Reading is a recursive descent:
 * read_value picks a branch by the next character, and the methods below it share the position
 * pos_. A fault is recorded once and travels back as false to read_all, which reports it with its
 * character position. The two halves mirror each other, so a change to a written form needs the
 * same change in the reader.
 */
#include "engine/core/config_value.h"

#include <charconv>
#include <cmath>

#include "engine/core/hex_digits.h"
#include "engine/core/utf8.h"
#include "engine/core/variant_text.h"

namespace eng {

// ---- writing ----

namespace {
// Whatever could break the line or the quotes is escaped, so the text stays on one line. A NUL
// goes out as \x00, so no raw NUL byte from a text reaches the file.
void write_string(std::string& out, std::string_view s) {
    out += '"';
    for (std::size_t pos = 0; pos < s.size();) {
        std::size_t begin = pos;
        char32_t cp = utf8::next(s, pos);
        // A replacement character truly present in the text is longer than one byte, so only the
        // one-byte case marks invalid input. The escape keeps the raw byte for read_string to
        // restore.
        if (cp == utf8::kReplacement && pos - begin == 1) {  // an invalid byte, kept as it is
            out += "\\x";
            append_hex_byte(out, static_cast<unsigned char>(s[begin]));
            continue;
        }
        switch (cp) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (cp < 0x20 || cp == 0x7F) {
                    out += "\\x";
                    append_hex_byte(out, static_cast<unsigned char>(cp));
                } else {
                    out.append(s.substr(begin, pos - begin));
                }
        }
    }
    out += '"';
}

// Writes the items between `open` and `close`, parted by ", ".
template <class Items, class WriteItem>
void write_list(std::string& out, char open, char close, const Items& items, WriteItem write_item) {
    out += open;
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ", ";
        first = false;
        write_item(item);
    }
    out += close;
}

void write_reals(std::string& out, const char* name, std::initializer_list<double> parts) {
    out += name;
    write_list(out, '(', ')', parts, [&](double d) { out += real_to_text(d); });
}

// `depth` is 0 for the outermost value and grows by one per Array or Dictionary level, which
// bounds the recursion.
void write_value(std::string& out, const Variant& v, int depth) {
    using T = Variant::Type;
    if (depth > kConfigMaxDepth) {
        out += "null";
        return;
    }
    switch (v.type()) {
        case T::Nil: out += "null"; return;
        case T::Bool: out += v.to_bool() ? "true" : "false"; return;
        case T::Int: out += std::to_string(v.to_int()); return;
        case T::Float: out += real_to_text(v.to_float()); return;
        case T::String: write_string(out, v.as_string()); return;
        case T::Vector2: {
            Vector2 p = v.as_vector2();
            write_reals(out, "Vector2", {p.x, p.y});
            return;
        }
        case T::Vector2i: {
            Vector2i p = v.as_vector2i();
            out += "Vector2i(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
            return;
        }
        case T::Rect2: {
            Rect2 r = v.as_rect2();
            write_reals(out, "Rect2", {r.position.x, r.position.y, r.size.x, r.size.y});
            return;
        }
        case T::Color: {
            Color c = v.as_color();
            write_reals(out, "Color", {c.r, c.g, c.b, c.a});
            return;
        }
        case T::NodePath:
            out += "NodePath(";
            write_string(out, v.as_node_path().path);
            out += ')';
            return;
        case T::Array:
            write_list(out, '[', ']', v.as_array(), [&](const Variant& item) { write_value(out, item, depth + 1); });
            return;
        case T::PackedStringArray:
            out += "PackedStringArray";
            write_list(out, '(', ')', v.as_packed_strings(), [&](const std::string& item) { write_string(out, item); });
            return;
        case T::Dictionary:
            write_list(out, '{', '}', v.as_dictionary(), [&](const Dictionary::Entry& entry) {
                // Keys are quoted whatever they contain, as read_value takes no bare keys.
                write_string(out, entry.first);
                out += ": ";
                write_value(out, entry.second, depth + 1);
            });
            return;
        // An object has no text form here, so it reads back as nil.
        case T::Object: out += "null"; return;
    }
}
}  // namespace

std::string value_to_config_text(const Variant& value) {
    std::string out;
    write_value(out, value, 0);
    return out;
}

// ---- reading ----

namespace {
// Good for one read_all, since pos_ and error_ are not reset. The text is only viewed and must
// outlive the reader.
class ValueReader {
public:
    explicit ValueReader(std::string_view text) : text_(text) {}

    // Blanks may follow the value but nothing else: `1 2` fails at character 3. A failed result
    // keeps its default value and carries only the error.
    ConfigValueRead read_all() {
        ConfigValueRead result;
        Variant v;
        if (read_value(v, 0)) {
            skip_blanks();
            if (pos_ == text_.size()) {
                result.ok = true;
                result.value = std::move(v);
                return result;
            }
            fail("unexpected text after the value");
        }
        result.error = error_ + " at character " + std::to_string(error_pos_ + 1);
        return result;
    }

private:
    // Keeps the first fault and where it arose, and returns false so that callers can return it
    // straight on.
    bool fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
            error_pos_ = pos_;
        }
        return false;
    }

    void skip_blanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    bool accept(char c) {
        skip_blanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool expect(char c) { return accept(c) || fail(std::string("expected '") + c + "'"); }

    // Takes the longest run that could form a number, keyword or type name; it may be empty, which
    // read_value checks.
    std::string_view word() {
        std::size_t start = pos_;
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            bool word_char = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '+' || c == '-' || c == '.' || c == '_';
            if (!word_char) break;
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }

    // Runs read_item for each comma-separated item until `close`.
    template <class ReadItem>
    bool read_list(char close, ReadItem read_item) {
        // The opening bracket is already consumed. An empty list ends here; after a comma an item
        // is required, so `[1,]` fails when read_value meets the bracket.
        if (accept(close)) return true;
        do {
            if (!read_item()) return false;
        } while (accept(','));
        return expect(close);
    }

    // `out` can hold a partly read list after a failure, so use it only when this returns true.
    bool read_value(Variant& out, int depth) {
        if (depth > kConfigMaxDepth) return fail("values nested too deeply");
        skip_blanks();
        if (pos_ >= text_.size()) return fail("missing value");
        char c = text_[pos_];
        if (c == '"') {
            std::string s;
            if (!read_string(s)) return false;
            out = Variant(std::move(s));
            return true;
        }
        if (c == '[') {
            ++pos_;
            std::vector<Variant> items;
            bool ok = read_list(']', [&] {
                // Nested reads fill lists of their own, so `items` does not grow while this
                // element is being written and the reference stays valid.
                items.emplace_back();
                return read_value(items.back(), depth + 1);
            });
            out = Variant(Array(std::move(items)));
            return ok;
        }
        if (c == '{') {
            ++pos_;
            std::vector<Dictionary::Entry> entries;
            bool ok = read_list('}', [&] {
                std::string key;
                skip_blanks();
                if (!read_string(key) || !expect(':')) return false;
                entries.emplace_back(std::move(key), Variant());
                return read_value(entries.back().second, depth + 1);
            });
            out = Variant(Dictionary::from_entries(std::move(entries)));
            return ok;
        }
        std::size_t start = pos_;
        std::string_view w = word();
        if (w.empty()) return fail("unexpected character");
        // An opening parenthesis makes any word a type name, tested before the keywords: `null(`
        // is reported as an unknown type.
        if (accept('(')) return read_typed(w, out, depth);
        if (w == "null") out = Variant();
        else if (w == "true") out = Variant(true);
        else if (w == "false") out = Variant(false);
        else if (!read_number(w, out)) {
            // Back to the word's start, so that `[1, maybe]` is reported at character 5 and not
            // behind the word.
            pos_ = start;
            return fail("unknown value '" + std::string(w) + "'");
        }
        return true;
    }

    static bool read_number(std::string_view w, Variant& out) {
        // These spellings hold no digits, so the whole-number path below would reject them.
        if (w == "inf" || w == "-inf" || w == "nan") {
            out = Variant(w == "nan" ? NAN : w == "inf" ? INFINITY : -INFINITY);
            return true;
        }
        // std::from_chars accepts a minus sign but no plus.
        std::string_view digits = !w.empty() && w[0] == '+' ? w.substr(1) : w;
        const char* end = digits.data() + digits.size();
        const bool whole = digits.find_first_of(".eE") == std::string_view::npos;
        if (whole) {
            std::int64_t i = 0;
            auto [ptr, ec] = std::from_chars(digits.data(), end, i);
            if (ec == std::errc() && ptr == end) {
                out = Variant(i);
                return true;
            }
            // Only a pure run of digits that is too large goes on: 99999999999999999999 ends up as
            // the real 1e20, while `12ab` is no number.
            if (ec != std::errc::result_out_of_range || ptr != end) return false;
        }
        // A number past what the game's numbers hold is still one value, so
        // the store reading it refuses that value alone and keeps the rest of
        // the file: a whole number past the 64-bit range reads as the nearest
        // real (infinite past the reals), a real past the reals as nan.
        double d = 0;
        auto [ptr, ec] = std::from_chars(digits.data(), end, d);
        if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) return false;
        // std::from_chars leaves `d` unchanged when out of range, so without this line it would
        // stay 0; `1e999` becomes nan.
        if (ec == std::errc::result_out_of_range) d = !whole ? NAN : digits.front() == '-' ? -INFINITY : INFINITY;
        out = Variant(d);
        return true;
    }

    bool read_reals(std::size_t count, double* parts, int depth) {
        std::size_t n = 0;
        bool ok = read_list(')', [&] {
            Variant v;
            if (!read_value(v, depth + 1)) return false;
            if (!v.is_number()) return fail("a number is needed");
            // Extra numbers are counted but not stored, so `parts` needs room for just `count`;
            // Vector2(1, 2, 3) ends with n = 3 and fails.
            if (n < count) parts[n] = v.to_float();
            ++n;
            return true;
        });
        return ok && (n == count || fail("expected " + std::to_string(count) + " numbers"));
    }

    // Called with the opening parenthesis consumed; the lists read here take the closing one. The
    // names must match what write_value emits.
    bool read_typed(std::string_view name, Variant& out, int depth) {
        double p[4] = {0, 0, 0, 0};
        if (name == "Vector2") {
            if (!read_reals(2, p, depth)) return false;
            out = Variant(Vector2(p[0], p[1]));
        } else if (name == "Rect2") {
            if (!read_reals(4, p, depth)) return false;
            out = Variant(Rect2(p[0], p[1], p[2], p[3]));
        } else if (name == "Color") {
            if (!read_reals(4, p, depth)) return false;
            out = Variant(Color(p[0], p[1], p[2], p[3]));
        } else if (name == "Vector2i") {
            std::vector<std::int64_t> parts;
            bool ok = read_list(')', [&] {
                Variant v;
                if (!read_value(v, depth + 1)) return false;
                // A whole number past 64 bits has been read as a real, so it is refused here just
                // like 2.5.
                if (!v.is_int()) return fail("a whole number is needed");
                parts.push_back(v.to_int());
                return true;
            });
            if (!ok) return false;
            if (parts.size() != 2) return fail("expected 2 whole numbers");
            out = Variant(Vector2i(parts[0], parts[1]));
        } else if (name == "NodePath" || name == "PackedStringArray") {
            std::vector<std::string> texts;
            bool ok = read_list(')', [&] {
                // read_string wants the quote right at pos_ and skips no blanks itself.
                skip_blanks();
                texts.emplace_back();
                return read_string(texts.back());
            });
            if (!ok) return false;
            if (name == "PackedStringArray") {
                out = Variant(PackedStringArray(std::move(texts)));
            } else {
                // PackedStringArray takes any number of texts, even none; NodePath() fails here.
                if (texts.size() != 1) return fail("expected one text");
                out = Variant(NodePath(texts[0]));
            }
        } else {
            return fail("unknown type '" + std::string(name) + "'");
        }
        return true;
    }

    // Takes exactly `count` digits: 41 gives 4 * 16 + 1 = 65. On a bad digit or the end of the
    // text pos_ stays there, so the error points at it.
    bool read_hex(std::size_t count, std::uint32_t& out) {
        out = 0;
        for (std::size_t i = 0; i < count; ++i, ++pos_) {
            int d = pos_ < text_.size() ? hex_digit_value(text_[pos_]) : -1;
            if (d < 0) return fail("bad hexadecimal escape");
            out = out * 16 + std::uint32_t(d);
        }
        return true;
    }

    bool read_string(std::string& out) {
        if (pos_ >= text_.size() || text_[pos_] != '"') return fail("expected a quoted text");
        ++pos_;
        while (pos_ < text_.size()) {
            char c = text_[pos_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character escapes nothing, so the text is unterminated.
            if (pos_ >= text_.size()) break;
            char e = text_[pos_++];
            std::uint32_t code = 0;
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'x':
                    if (!read_hex(2, code)) return false;
                    // One raw byte, not a code point, so bytes that are not valid UTF-8 come back
                    // as write_string found them.
                    out += static_cast<char>(code);
                    break;
                case 'u':
                    if (!read_hex(4, code)) return false;
                    // A code point stored as UTF-8; write_string never writes this form.
                    utf8::append(out, char32_t(code));
                    break;
                // Steps back so that the error points at the letter after the backslash.
                default: --pos_; return fail("unknown escape");
            }
        }
        return fail("unterminated text");
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
    std::size_t error_pos_ = 0;
};
}  // namespace

ConfigValueRead config_text_to_value(std::string_view text) { return ValueReader(text).read_all(); }

}  // namespace eng
