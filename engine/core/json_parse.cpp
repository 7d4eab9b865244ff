// JSON parsing: nlohmann's SAX parser feeding Variants directly, without the
// library's own document tree in between.
#include <algorithm>
#include <exception>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/json.h"

namespace eng {

namespace {
// The 1-based line of a byte offset.
int line_at(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
}

// Byte offset where nesting first goes beyond max_depth (strings skipped).
std::size_t offset_of_depth(std::string_view text, int max_depth) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_depth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax
// error ..." gives "syntax error ..." (our line is reported on its own).
std::string clean_message(const std::string& what) {
    std::size_t column = what.find("column ");
    std::size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    if (colon != std::string::npos) return what.substr(colon + 2);
    std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

class VariantBuilder {
public:
    using json = nlohmann::json;

    bool null() { return put(Variant()); }
    bool boolean(bool b) { return put(Variant(b)); }
    bool number_integer(json::number_integer_t v) { return put(Variant(std::int64_t(v))); }
    bool number_unsigned(json::number_unsigned_t v) {
        if (v <= json::number_unsigned_t(INT64_MAX)) return put(Variant(std::int64_t(v)));
        return put(Variant(double(v)));
    }
    bool number_float(json::number_float_t v, const json::string_t&) { return put(Variant(double(v))); }
    bool string(json::string_t& s) { return put(Variant(std::move(s))); }
    bool binary(json::binary_t&) { return put(Variant()); }

    bool start_object(std::size_t) { return open(true); }
    bool key(json::string_t& k) {
        frames_.back().key = std::move(k);
        return true;
    }
    bool end_object() {
        std::vector<Dictionary::Entry> entries = take_open(entries_);
        return put(Variant(Dictionary::from_entries(std::move(entries))));
    }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() {
        std::vector<Variant> items = take_open(items_);
        return put(Variant(Array(std::move(items))));
    }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
        error_offset_ = position == 0 ? 0 : position - 1;
        error_message_ = clean_message(ex.what());
        if (ex.id == kNumberOverflow) overflowing_number_ = token;
        return false;
    }
    // The number past the reals that stopped the parse, if one did.
    const std::string& overflowing_number() const { return overflowing_number_; }

    bool too_deep() const { return too_deep_; }
    std::size_t error_offset() const { return error_offset_; }
    const std::string& error_message() const { return error_message_; }
    Variant take_root() { return std::move(root_); }

private:
    // The open containers' members wait on two stacks shared by every
    // level, so each closed container takes its members in one allocation
    // of its own size, with no spare room left in what the parse returns.
    struct Frame {
        bool is_object = false;
        std::size_t first = 0;  // its first member on its stack
        std::string key;
    };

    bool open(bool is_object) {
        if (int(frames_.size()) >= kJsonMaxDepth) {
            too_deep_ = true;
            return false;
        }
        frames_.push_back({is_object, is_object ? entries_.size() : items_.size(), {}});
        return true;
    }

    // The innermost container's members, off their stack, and the container closed.
    template <class T> std::vector<T> take_open(std::vector<T>& stack) {
        const auto first = stack.begin() + std::ptrdiff_t(frames_.back().first);
        std::vector<T> members(std::make_move_iterator(first), std::make_move_iterator(stack.end()));
        stack.erase(first, stack.end());
        frames_.pop_back();
        return members;
    }

    bool put(Variant&& v) {
        if (frames_.empty()) {
            root_ = std::move(v);
        } else if (Frame& top = frames_.back(); top.is_object) {
            entries_.emplace_back(std::move(top.key), std::move(v));
        } else {
            items_.push_back(std::move(v));
        }
        return true;
    }

    std::vector<Frame> frames_;
    std::vector<Dictionary::Entry> entries_;
    std::vector<Variant> items_;
    Variant root_;
    static constexpr int kNumberOverflow = 406;  // the library's "number overflow" error
    bool too_deep_ = false;
    std::size_t error_offset_ = 0;
    std::string error_message_, overflowing_number_;
};

// The text with the number that ends at `end` written as the largest real of
// its sign; false when it is not found there.
bool replace_overflowing_number(std::string& text, std::size_t end, const std::string& number) {
    const std::size_t start = number.empty() || end < number.size() ? std::string::npos : text.rfind(number, end);
    if (start == std::string::npos || start + number.size() > end + 1) return false;
    text.replace(start, number.size(), number.front() == '-' ? "-1.7976931348623157e308" : "1.7976931348623157e308");
    return true;
}

// Numbers past the reals mended per parse: beyond that the text is taken as damage.
constexpr int kMaxOverflowingNumbers = 32;

JsonParseResult failure(int line, std::string message) {
    JsonParseResult result;
    result.error_line = line;
    result.error_message = std::move(message);
    return result;
}
}  // namespace

JsonParseResult json_parse(std::string_view text, std::size_t max_bytes) {
    if (text.size() > max_bytes)
        return failure(0, "text too large: " + std::to_string(text.size()) + " bytes, at most " +
                              std::to_string(max_bytes) + " allowed");
    // The parser takes a NUL byte for the end of the text, so whatever follows
    // would be dropped unseen; no JSON text holds one raw.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        return failure(line_at(text, nul), "NUL byte in the text");
    try {
        VariantBuilder builder;
        bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
        // A number past the reals is one value, not a broken text: it reads as
        // the largest real of its sign, for the reader to refuse that value alone.
        std::string mended;
        for (int i = 0; !ok && !builder.overflowing_number().empty() && i < kMaxOverflowingNumbers; ++i) {
            if (mended.empty()) mended = std::string(text);
            if (!replace_overflowing_number(mended, builder.error_offset() + 1, builder.overflowing_number())) break;
            builder = VariantBuilder();
            ok = nlohmann::json::sax_parse(mended.begin(), mended.end(), &builder);
        }
        if (builder.too_deep())
            return failure(line_at(text, offset_of_depth(text, kJsonMaxDepth)),
                           "nesting deeper than " + std::to_string(kJsonMaxDepth) + " levels");
        if (!ok) return failure(line_at(text, builder.error_offset()), builder.error_message());
        JsonParseResult result;
        result.ok = true;
        result.value = builder.take_root();
        return result;
    } catch (const std::exception& e) {
        return failure(0, std::string("cannot parse: ") + e.what());
    }
}

}  // namespace eng
