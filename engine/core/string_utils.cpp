/*
 * Implements the text helpers on UTF-8 bytes, converting to character positions where a caller
 * counts characters. Searching and cutting work directly on bytes, since a valid UTF-8 needle
 * cannot match in the middle of another character. Case mapping has a short path for ASCII and
 * goes through QString for the rest. The word-forming helpers build on these: they split or walk
 * the characters, lower-case the text and upper-case the first letters.
 */
#include "engine/core/string_utils.h"

#include <QChar>
#include <QString>

#include "engine/core/utf8.h"

namespace eng {

bool is_ascii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

namespace {

bool is_trim_space(char32_t c) {
    if (c <= 0x20 || c == 0x7F || c == 0x85 || c == 0xA0) return true;
    if (c >= 0x2000 && c <= 0x200B) return true;
    return c == 0x1680 || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 ||
           c == 0xFEFF;
}

std::u32string decode(std::string_view text) {
    std::u32string out;
    // One character takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out += utf8::next(text, pos);
    return out;
}

std::string encode(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) utf8::append(out, c);
    return out;
}

QString to_qstring(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

std::string from_qstring(const QString& text) {
    QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

bool is_upper(char32_t c) { return QChar::isUpper(c); }
bool is_lower(char32_t c) { return QChar::isLower(c); }
bool is_blank_or_underscore(char32_t c) { return c == U'_' || c == U' '; }

// Upper-cases the first character of an already lower-cased word.
std::string upper_first(std::string_view word) {
    std::size_t end = utf8::offset_of(word, 1);
    return to_upper(word.substr(0, end)) + std::string(word.substr(end));
}
}  // namespace

bool is_letter_or_mark(char32_t c) { return QChar::isLetter(c) || QChar::isMark(c); }
bool is_space(char32_t c) { return QChar::isSpace(c); }

std::string trim(std::string_view text, bool left, bool right) {
    std::size_t begin = 0, end = text.size();
    if (left) {
        while (begin < end) {
            // Decodes on a copy of the position, so `begin` moves on only once the character has
            // proved to be a blank.
            std::size_t pos = begin;
            if (!is_trim_space(utf8::next(text, pos))) break;
            begin = pos;
        }
    }
    if (right) {
        // Walk forward to find where the trailing run of spaces starts.
        std::size_t last_kept_end = begin;
        for (std::size_t pos = begin; pos < end;) {
            char32_t c = utf8::next(text, pos);
            if (!is_trim_space(c)) last_kept_end = pos;
        }
        end = last_kept_end;
    }
    return std::string(text.substr(begin, end - begin));
}

std::string to_lower(std::string_view text) {
    if (is_ascii(text)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = char(c + 32);
        return out;
    }
    // Mapping may change the byte length, so offsets into the input do not carry over to the
    // result.
    return from_qstring(to_qstring(text).toLower());
}

std::string to_upper(std::string_view text) {
    if (is_ascii(text)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = char(c - 32);
        return out;
    }
    return from_qstring(to_qstring(text).toUpper());
}

// Dropped empty pieces still count as splits: ",,a,b" without empties and with max_splits 2 gives
// the single piece "a,b". Empty text gives one empty piece if those are allowed, but none when the
// delimiter is empty too.
PackedStringArray split(std::string_view text, std::string_view delimiter, bool allow_empty, int max_splits) {
    PackedStringArray out;
    auto add = [&](std::string_view piece) {
        if (allow_empty || !piece.empty()) out.push_back(std::string(piece));
    };
    int splits = 0;
    std::size_t start = 0;
    // Needs its own loop: searching for an empty delimiter would match at `start` each time and
    // never advance.
    if (delimiter.empty()) {
        for (std::size_t pos = 0; pos < text.size();) {
            if (max_splits > 0 && splits == max_splits) break;
            std::size_t begin = pos;
            utf8::next(text, pos);
            add(text.substr(begin, pos - begin));
            start = pos;
            ++splits;
        }
        // Text is left here only when max_splits ended the loop early: "abc" with a limit of 1
        // gives "a" and "bc".
        if (start < text.size()) add(text.substr(start));
        return out;
    }
    while (true) {
        // Once the limit is reached the search is skipped, and the remainder is added whole,
        // delimiters included.
        std::size_t at = (max_splits > 0 && splits == max_splits) ? std::string_view::npos
                                                                   : text.find(delimiter, start);
        if (at == std::string_view::npos) {
            add(text.substr(start));
            return out;
        }
        add(text.substr(start, at - start));
        start = at + delimiter.size();
        ++splits;
    }
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Tests the index, not whether `out` is empty, so empty parts keep their separators and
        // join undoes a split that kept its empty pieces.
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string join(const PackedStringArray& parts, std::string_view separator) { return join(parts.items, separator); }

std::string replace(std::string_view text, std::string_view what, std::string_view with) {
    // An empty `what` would match at the same place for ever.
    if (what.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // The search resumes in the source text after the match, so inserted text is not searched
    // again: "a" to "aa" turns "aba" into "aabaa".
    for (std::size_t at; (at = text.find(what, start)) != std::string_view::npos; start = at + what.size()) {
        out += text.substr(start, at - start);
        out += with;
    }
    out += text.substr(start);
    return out;
}

bool begins_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool ends_with(std::string_view text, std::string_view suffix) {
    // The size test must come first; otherwise the subtraction would wrap and substr would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool contains(std::string_view text, std::string_view needle) {
    return !needle.empty() && text.find(needle) != std::string_view::npos;
}

std::int64_t find(std::string_view text, std::string_view needle, std::int64_t from) {
    if (needle.empty()) return -1;
    // `from` is turned from characters into bytes, and the hit back into characters below. In
    // "äbc" the "c" sits at byte 3 and the result is 2. A negative `from` counts as 0.
    std::size_t start = utf8::offset_of(text, std::size_t(std::max<std::int64_t>(from, 0)));
    std::size_t at = text.find(needle, start);
    if (at == std::string_view::npos) return -1;
    return std::int64_t(utf8::length(text.substr(0, at)));
}

std::string substr(std::string_view text, std::int64_t from, std::int64_t length) {
    std::size_t begin = utf8::offset_of(text, std::size_t(std::max<std::int64_t>(from, 0)));
    std::string_view rest = text.substr(begin);
    if (length < 0) return std::string(rest);
    // The length is measured on `rest`, so it counts characters from the new start, not from that
    // of `text`.
    return std::string(rest.substr(0, utf8::offset_of(rest, std::size_t(length))));
}

std::size_t char_count(std::string_view text) { return utf8::length(text); }

std::string capitalize(std::string_view text) {
    std::u32string chars = decode(text);
    // Starts with one part so that parts.back() is valid from the first character on.
    std::vector<std::u32string> parts(1);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i];
        if (is_blank_or_underscore(c)) {
            parts.emplace_back();
            continue;
        }
        bool starts_word = false;
        if (i > 0 && is_upper(c)) {
            char32_t before = chars[i - 1];
            bool lower_follows = i + 1 < chars.size() && is_lower(chars[i + 1]);
            // A capital starts a word after a small letter, or as the last capital of a run
            // followed by a small letter. In "HTTPServer" the S has P before and e after, giving
            // "HTTP" and "Server"; in "ICE" no small letter follows, so it stays whole. After a
            // hyphen neither case holds, so "T-Shirt" is one part and becomes "T-shirt".
            starts_word = is_lower(before) || (is_upper(before) && lower_follows);
        }
        if (starts_word) parts.emplace_back();
        parts.back() += c;
    }
    std::string out;
    for (const auto& part : parts) {
        // Leading, trailing and repeated separators leave empty parts; skipping them keeps extra
        // blanks out of the result.
        if (part.empty()) continue;
        if (!out.empty()) out += ' ';
        out += upper_first(to_lower(encode(part)));
    }
    return out;
}

std::string title_case(std::string_view text) {
    std::string lowered = to_lower(replace(text, "_", " "));
    std::string out;
    out.reserve(lowered.size());
    bool at_word_start = true;
    for (std::size_t pos = 0; pos < lowered.size();) {
        std::size_t begin = pos;
        char32_t c = utf8::next(lowered, pos);
        std::string_view ch(lowered.data() + begin, pos - begin);
        out += at_word_start ? to_upper(ch) : std::string(ch);
        // Only a plain blank starts a new word, so "a-b" becomes "A-b".
        at_word_start = c == U' ';
    }
    return out;
}

// The rest keeps its case, unlike in capitalize: "zEBRA" gives "ZEBRA".
std::string capitalize_first(std::string_view text) { return upper_first(text); }

namespace {
std::string padding(std::string_view text, std::size_t min_length, std::string_view fill) {
    std::size_t length = utf8::length(text);
    // An empty fill would add no length and the loop below would not end. Text that is already
    // long enough gets no padding and is not cut.
    if (fill.empty() || length >= min_length) return {};
    std::size_t fill_length = utf8::length(fill);
    std::string out;
    for (; length < min_length; length += fill_length) out += fill;
    return out;
}
}  // namespace

std::string lpad(std::string_view text, std::size_t min_length, std::string_view fill) {
    return padding(text, min_length, fill) + std::string(text);
}

std::string rpad(std::string_view text, std::size_t min_length, std::string_view fill) {
    return std::string(text) + padding(text, min_length, fill);
}

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
std::size_t skip_sign(std::string_view text) { return !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0; }
std::size_t skip_digits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && is_digit(text[pos])) ++pos;
    return pos;
}
}  // namespace

bool is_valid_int(std::string_view text) {
    std::size_t start = skip_sign(text);
    std::size_t end = skip_digits(text, start);
    // Needs at least one digit, so "" and "+" fail. The value's size is not checked: a number too
    // long for int64 passes too.
    return end > start && end == text.size();
}

bool is_valid_float(std::string_view text) {
    std::size_t pos = skip_sign(text);
    std::size_t int_end = skip_digits(text, pos);
    std::size_t digits = int_end - pos;
    pos = int_end;
    if (pos < text.size() && text[pos] == '.') {
        std::size_t frac_end = skip_digits(text, pos + 1);
        // Subtracts the point itself from the count. Digits on either side are enough, so "5." and
        // ".5" pass while "." fails below.
        digits += frac_end - pos - 1;
        pos = frac_end;
    }
    if (digits == 0) return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        // The sign is looked for just after the "e". In "-.5e+3" the e is at 3, so exp_start is 5
        // and exp_end is 6, the full length, and the text is valid; "1e" and "1e+" have no
        // exponent digits and fail.
        std::size_t exp_start = pos + 1 + skip_sign(text.substr(pos + 1));
        std::size_t exp_end = skip_digits(text, exp_start);
        if (exp_end == exp_start) return false;
        pos = exp_end;
    }
    return pos == text.size();
}

}  // namespace eng
