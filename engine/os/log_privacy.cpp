/*
 * Replaces personal data in a line with short marks, in passes that each work on the result of the
 * one before. Registered values go first, then one matcher per pattern: a matcher judges a single
 * position and says how many bytes it claims, and rewrite does the copying. The registered values
 * are the only shared state, a bounded queue behind its own mutex. Letter case and character
 * classes are ASCII only, and lengths count bytes.
 */
#include "engine/os/log_privacy.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace eng::log {

namespace {

// Shorter values would match ordinary short words all over the log.
constexpr std::size_t kMinValueLength = 3;
constexpr std::size_t kMaxValues = 64;
constexpr std::size_t kMinHexRun = 16;
constexpr int kMinPhoneDigits = 7;

// Both views point at string literals, so a mark can be handed out without a copy and outlives any
// lookup.
struct PrivateWord {
    std::string_view word;
    std::string_view mark;
};

// A key is private when its lower-case name contains one of these...
constexpr std::array kPrivateCompounds{
    PrivateWord{"first_name", "<name>"}, PrivateWord{"last_name", "<name>"}, PrivateWord{"full_name", "<name>"},
    PrivateWord{"display_name", "<name>"}, PrivateWord{"user_name", "<name>"}, PrivateWord{"username", "<name>"},
    PrivateWord{"player_name", "<name>"}, PrivateWord{"child_name", "<name>"}, PrivateWord{"birth", "<birth_date>"},
    PrivateWord{"account_key", "<account_key>"}, PrivateWord{"account_id", "<account_id>"},
    PrivateWord{"device_id", "<device_id>"}, PrivateWord{"x-qbk-device", "<device_id>"},
    PrivateWord{"user_id", "<user_id>"}, PrivateWord{"user_uuid", "<user_id>"}, PrivateWord{"x-qbk-user", "<user_id>"},
    PrivateWord{"login_code", "<code>"}, PrivateWord{"authorization", "<token>"}, PrivateWord{"cookie", "<token>"},
    PrivateWord{"email_address", "<email>"}, PrivateWord{"phone_number", "<phone>"},
};
// ...or its last part after "_" or "-" is one of these ("session_token",
// "X-QBK-Sign"; not "signature_reset").
constexpr std::array kPrivateParts{
    PrivateWord{"email", "<email>"},         PrivateWord{"mail", "<email>"},
    PrivateWord{"phone", "<phone>"},         PrivateWord{"mobile", "<phone>"},
    PrivateWord{"token", "<token>"},         PrivateWord{"passcode", "<passcode>"},
    PrivateWord{"password", "<passcode>"},   PrivateWord{"pin", "<passcode>"},
    PrivateWord{"secret", "<passcode>"},     PrivateWord{"signature", "<signature>"},
    PrivateWord{"sign", "<signature>"},      PrivateWord{"sig", "<signature>"},
    PrivateWord{"fingerprint", "<device_id>"},
};

// These tests ignore the locale and accept any char value; bytes of 0x80 and above belong to no
// class.
bool is_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_letter(char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_hex(char c) { return is_digit(c) || is_hex_letter(c); }
bool is_key_char(char c) { return is_alnum(c) || c == '_' || c == '-'; }
bool is_space(char c) { return c == ' ' || c == '\t'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Swaps byte for byte, so an offset in the lowered text is the same offset in the original.
// replace_kept_values relies on this.
std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && (is_space(text.front()) || text.front() == '\n' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (is_space(text.back()) || text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return std::string(text);
}

struct KeptValue {
    std::string lowered_value;
    std::string mark;
};

std::mutex& values_mutex() {
    static std::mutex mutex;
    return mutex;
}

// Oldest value first, newest last. Hold values_mutex while using the reference.
std::deque<KeptValue>& kept_values() {
    static std::deque<KeptValue> values;
    return values;
}

// Rewrites `text` left to right: at each position `match` may claim a span
// (its length) and give the mark that replaces it.
using Matcher = std::function<std::size_t(const std::string& text, std::size_t at, std::string& mark)>;

// A length of 0 means no claim, and one byte is copied as it stands. Matchers see the input, not
// the output, so text[at - 1] is the original character even right after a replaced span. Claimed
// spans never overlap.
std::string rewrite(const std::string& text, const Matcher& match) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::string mark;
        const std::size_t length = match(text, i, mark);
        if (length == 0) {
            out.push_back(text[i++]);
            continue;
        }
        out += mark;
        i += length;
    }
    return out;
}

// Tells whether a value may end at `at`: "ann" does not end a word in "anna", but does in "ann,"
// or at the end of the text.
bool word_edge(const std::string& text, std::size_t at, char value_end) {
    return !is_alnum(value_end) || at >= text.size() || !is_alnum(text[at]);
}

std::string replace_kept_values(std::string text) {
    std::vector<KeptValue> values;
    {
        // Copied so that the lock is not held during the search and the sort leaves the queue's
        // age order alone.
        std::lock_guard lock(values_mutex());
        values.assign(kept_values().begin(), kept_values().end());
    }
    if (values.empty()) return text;
    // Longest first, so a full name is marked before a part of it.
    std::sort(values.begin(), values.end(),
              [](const KeptValue& a, const KeptValue& b) { return a.lowered_value.size() > b.lowered_value.size(); });
    // low is searched and text is rewritten; both get the same replacement at the same place, so
    // one offset serves both.
    std::string low = lowered(text);
    for (const KeptValue& value : values) {
        const std::string& needle = value.lowered_value;
        std::size_t from = 0;
        while ((from = low.find(needle, from)) != std::string::npos) {
            const std::size_t end = from + needle.size();
            const bool edges = (from == 0 || !is_alnum(needle.front()) || !is_alnum(text[from - 1])) &&
                               word_edge(text, end, needle.back());
            if (!edges) {
                // Try again one byte on. With "ann" kept, "joann ann" refuses the hit at 2, since
                // "o" precedes it, and replaces the one at 6.
                ++from;
                continue;
            }
            text.replace(from, needle.size(), value.mark);
            low.replace(from, needle.size(), value.mark);
            // Steps over the mark: a value "name" marked "<name>" would otherwise be found inside
            // its own mark without end.
            from += value.mark.size();
        }
    }
    return text;
}

bool is_email_local_char(char c) { return is_alnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-'; }
bool is_domain_char(char c) { return is_alnum(c) || c == '.' || c == '-'; }

// "name@host.tld" starting at `at`.
std::size_t email_at(const std::string& text, std::size_t at, std::string& mark) {
    // Only the first character of a run may start an address, so a run that failed is not tried
    // again from its middle.
    if (!is_email_local_char(text[at]) || (at > 0 && is_email_local_char(text[at - 1]))) return 0;
    std::size_t i = at;
    while (i < text.size() && is_email_local_char(text[i])) ++i;
    if (i == at || i >= text.size() || text[i] != '@') return 0;
    std::size_t end = i + 1;
    while (end < text.size() && is_domain_char(text[end])) ++end;
    while (end > i + 1 && (text[end - 1] == '.' || text[end - 1] == '-')) --end;
    const std::string_view domain(text.data() + i + 1, end - i - 1);
    const std::size_t dot = domain.rfind('.');
    // A domain needs a dot inside it, so "a@host" stays.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= domain.size()) return 0;
    mark = "<email>";
    return end - at;
}

std::size_t hex_run(const std::string& text, std::size_t at) {
    std::size_t i = at;
    while (i < text.size() && is_hex(text[i])) ++i;
    return i - at;
}

// 8-4-4-4-12 hexadecimal digits.
std::size_t uuid_at(const std::string& text, std::size_t at, std::string& mark) {
    if (at > 0 && is_alnum(text[at - 1])) return 0;
    std::size_t i = at;
    for (const std::size_t group : {8, 4, 4, 4, 12}) {
        // hex_run measures the whole run, so a group with a digit too many fails as surely as a
        // short one.
        if (hex_run(text, i) != group) return 0;
        i += group;
        if (group != 12) {
            if (i >= text.size() || text[i] != '-') return 0;
            ++i;
        }
    }
    if (i < text.size() && is_alnum(text[i])) return 0;
    mark = "<uuid>";
    return i - at;
}

// "+" and at least seven digits, with blanks, dots, dashes and brackets between.
std::size_t phone_at(const std::string& text, std::size_t at, std::string& mark) {
    if (text[at] != '+' || at + 1 >= text.size() || !is_digit(text[at + 1])) return 0;
    // end follows the last digit while i runs ahead over separators: "+1234567 (home)" claims 8
    // bytes and keeps " (home)".
    std::size_t i = at + 1, end = at + 1;
    int digits = 0;
    while (i < text.size() && (is_digit(text[i]) || is_space(text[i]) || text[i] == '-' || text[i] == '.' ||
                               text[i] == '(' || text[i] == ')')) {
        if (is_digit(text[i])) {
            ++digits;
            end = i + 1;
        }
        ++i;
    }
    if (digits < kMinPhoneDigits) return 0;
    mark = "<phone>";
    return end - at;
}

// Gives the mark for a private key, or an empty view for any other. Compounds match anywhere and
// are tried first, so "user_id_token" yields "<user_id>"; a last part must match whole, so "spin"
// is not "pin".
std::string_view private_key_mark(std::string_view key) {
    const std::string low = lowered(key);
    for (const PrivateWord& compound : kPrivateCompounds) {
        if (low.find(compound.word) != std::string::npos) return compound.mark;
    }
    const std::size_t cut = low.find_last_of("_-");
    // A key without "_" or "-" is compared whole.
    const std::string_view last_part = std::string_view(low).substr(cut == std::string::npos ? 0 : cut + 1);
    for (const PrivateWord& word : kPrivateParts) {
        if (last_part == word.word) return word.mark;
    }
    return {};
}

// `key` then its value ("key": "v", key=v, Key: v); the value becomes the key's mark.
std::size_t private_pair_at(const std::string& text, std::size_t at, std::string& mark) {
    if (!is_key_char(text[at]) || (at > 0 && is_key_char(text[at - 1]))) return 0;
    std::size_t i = at;
    while (i < text.size() && is_key_char(text[i])) ++i;
    const std::string_view key_mark = private_key_mark(std::string_view(text).substr(at, i - at));
    if (key_mark.empty()) return 0;
    // The key's own closing quote; a JSON text inside a printed string escapes it.
    if (at > 0 && (text[at - 1] == '"' || text[at - 1] == '\'')) {
        // i may equal the text's size here; compare allows that and finds no match.
        if (text.compare(i, 2, "\\\"") == 0) {
            i += 2;
        } else if (i < text.size() && text[i] == text[at - 1]) {
            ++i;
        }
    }
    while (i < text.size() && is_space(text[i])) ++i;
    // Without a separator the word is plain prose: "token expired" stays.
    if (i >= text.size() || (text[i] != ':' && text[i] != '=')) return 0;
    const char separator = text[i++];
    while (i < text.size() && is_space(text[i])) ++i;
    // An object or list is not one value; rewrite goes on into it and tries the keys inside.
    if (i >= text.size() || text[i] == '{' || text[i] == '[') return 0;
    std::size_t value_start = i, value_end = i;
    if (text.compare(i, 2, "\\\"") == 0) {
        value_start = i + 2;
        value_end = text.find("\\\"", value_start);
        // A value with no closing quote, as in a line cut short, is private up to the end.
        if (value_end == std::string::npos) value_end = text.size();
    } else if (text[i] == '"' || text[i] == '\'') {
        const char quote = text[i];
        value_start = ++i;
        while (i < text.size() && text[i] != quote) i += text[i] == '\\' ? 2 : 1;
        // Skipping an escape can carry i one past the end.
        value_end = std::min(i, text.size());
    } else {
        // After "=" a value ends at a blank; after ":" (a header) it runs on.
        const std::string_view stops = separator == '=' ? " \t\n\"',;&}])" : "\n\"',;&}])";
        while (i < text.size() && stops.find(text[i]) == std::string_view::npos) ++i;
        value_end = i;
    }
    if (value_end == value_start) return 0;
    // The claim starts at the key, so its text, separator and opening quote are put back before
    // the mark: pin="12" becomes pin="<passcode>", the closing quote being copied by rewrite.
    mark = text.substr(at, value_start - at) + std::string(key_mark);
    return value_end - at;
}

// Hexadecimal runs of 16 or more digits holding both digits and letters: ids, tokens, digests.
std::size_t hex_id_at(const std::string& text, std::size_t at, std::string& mark) {
    if (!is_hex(text[at]) || (at > 0 && is_hex(text[at - 1]))) return 0;
    const std::size_t length = hex_run(text, at);
    if (length < kMinHexRun) return 0;
    const std::string_view run(text.data() + at, length);
    // Long decimal numbers and runs of letters alone stay readable.
    if (std::none_of(run.begin(), run.end(), is_digit) || std::none_of(run.begin(), run.end(), is_hex_letter)) return 0;
    // The length helps tell kinds of ids apart: 32 digits read "<hex:32>".
    mark = "<hex:" + std::to_string(length) + ">";
    return length;
}

}  // namespace

std::string scrub_private(std::string_view line) {
    // Registered values go before the patterns, which could turn part of one into a mark and hide
    // the rest from the search.
    std::string text = replace_kept_values(std::string(line));
    // Pairs come after UUIDs, so a UUID under user_id ends as "<user_id>", and before bare hex
    // runs, so a long token under a private key takes the key's mark instead of "<hex:32>".
    for (const Matcher& match : {Matcher(email_at), Matcher(uuid_at), Matcher(phone_at), Matcher(private_pair_at),
                                 Matcher(hex_id_at)}) {
        text = rewrite(text, match);
    }
    return text;
}

void keep_out_of_log(std::string_view value, std::string_view mark) {
    std::string kept = lowered(trimmed(value));
    if (kept.size() < kMinValueLength) return;
    std::lock_guard lock(values_mutex());
    std::deque<KeptValue>& values = kept_values();
    // Registering a value again replaces its mark and makes it the newest, so it is dropped last.
    std::erase_if(values, [&](const KeptValue& v) { return v.lowered_value == kept; });
    values.push_back({std::move(kept), std::string(mark)});
    while (values.size() > kMaxValues) values.pop_front();
}

}  // namespace eng::log
