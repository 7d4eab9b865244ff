/*
 * Turns markup into plain text plus runs, blocks and links that refer to it by code point, in one
 * pass from left to right. A recognised tag changes the current style or alignment and goes on a
 * stack; anything else is copied as literal text. Runs and blocks are recorded late: text is
 * appended first, and a change of style or alignment closes the stretch before it. Links are
 * created when their tag opens and get their length when it closes or the input ends. Escaping
 * does the reverse for plain text, so that its brackets survive parsing.
 */
#include "engine/ui/rich_text_markup.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/core/string_utils.h"
#include "engine/core/utf8.h"

namespace eng::rich_text {

namespace {

// Equality covers the link index too, so two adjacent links that look the same still end up in
// separate runs.
struct Style {
    bool bold = false, italic = false, underline = false, strike = false;
    std::optional<Color> color;
    std::optional<int> font_size;
    int link = -1;
    bool operator==(const Style&) const = default;
};

struct Open {
    std::string name;
    Style before;         // the style to return to
    Align align_before = Align::Inherit;
    bool is_align = false;
    int link = -1;                 // the link a [url] opened
    bool target_from_text = false;  // [url] without a target: the text is the target
    // A byte offset, unlike the code point positions in the document: after "é" it is 2 while the
    // link's start is 1.
    std::size_t text_byte_start = 0;
};

bool is_align_tag(std::string_view name) {
    return name == "center" || name == "right" || name == "left" || name == "fill";
}

Align align_of(std::string_view name) {
    if (name == "center") return Align::Center;
    if (name == "right") return Align::Right;
    if (name == "left") return Align::Left;
    return Align::Fill;
}

std::optional<int> parse_int(std::string_view raw) {
    const std::string text = trim(raw);
    // Six digits at most keeps the value within 999999, so the sum below cannot overflow. Signs
    // and units are rejected by the digit check.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Strips one pair of quotes around a tag value.
std::string unquote(std::string_view v) {
    std::string s = trim(v);
    // The size check keeps a lone quote character from counting as both ends of a pair.
    if (s.size() >= 2 && ((s.front() == '"' && s.back() == '"') || (s.front() == '\'' && s.back() == '\'')))
        s = s.substr(1, s.size() - 2);
    return s;
}

class Parser {
public:
    explicit Parser(std::string_view markup) : in_(markup) {}

    Document run() {
        for (std::size_t i = 0; i < in_.size();) {
            if (in_[i] == '[') {
                const std::size_t close = in_.find(']', i + 1);
                if (close != std::string_view::npos && tag(in_.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // A bracket that starts no valid tag is copied alone and scanning resumes right after
            // it. In "[x[b]" the first try reads "x[b" and fails, so "[x" stays text and "[b]"
            // still opens bold.
            const std::size_t start = i;
            std::size_t next = i;
            utf8::next(in_, next);
            put(in_.substr(start, next - start));
            i = next;
        }
        // Tags left open are legal; this gives their links a length and target before the document
        // is moved out.
        for (std::size_t i = stack_.size(); i-- > 0;) finish(stack_[i]);
        flush_run();
        close_block();
        return std::move(doc_);
    }

private:
    int count() const { return int(utf8::length(doc_.text)); }

    void put(std::string_view chars) {
        if (chars.empty()) return;
        if (run_start_ < 0) run_start_ = count();
        doc_.text += chars;
    }

    void flush_run() {
        if (run_start_ < 0) return;
        const int end = count();
        if (end > run_start_) {
            Run r;
            r.start = run_start_;
            r.length = end - run_start_;
            r.bold = style_.bold;
            r.italic = style_.italic;
            r.underline = style_.underline;
            r.strike = style_.strike;
            r.color = style_.color;
            r.font_size = style_.font_size;
            r.link = style_.link;
            doc_.runs.push_back(r);
        }
        run_start_ = -1;
    }

    void set_style(const Style& s) {
        if (s == style_) return;
        // The pending run must be written while style_ still holds the style its text was added
        // under. "a[b]c" gives a plain run at 0 and a bold one at 1.
        flush_run();
        style_ = s;
    }

    void close_block() {
        const int end = count();
        // Empty blocks are dropped except the first, so even empty markup yields one block.
        if (end > block_start_ || doc_.blocks.empty()) doc_.blocks.push_back({block_start_, end - block_start_, align_});
        block_start_ = end;
    }

    void set_align(Align a) {
        if (a == align_) return;
        flush_run();
        close_block();
        align_ = a;
    }

    // Reads one tag (without brackets). False leaves it as literal text.
    bool tag(std::string_view body) {
        if (body == "lb") return put("["), true;
        if (body == "rb") return put("]"), true;
        if (!body.empty() && body.front() == '/') return close_tag(body.substr(1));
        std::string name(body.substr(0, body.find_first_of("= ")));
        std::string value;
        if (const std::size_t eq = body.find('='); eq != std::string_view::npos) value = unquote(body.substr(eq + 1));
        Style next = style_;
        // Style, alignment and text size are captured before the tag takes effect, since closing
        // it restores or measures from them.
        Open open{name, style_, align_, false, -1, false, doc_.text.size()};
        if (name == "b") {
            next.bold = true;
        } else if (name == "i") {
            next.italic = true;
        } else if (name == "u") {
            next.underline = true;
        } else if (name == "s") {
            next.strike = true;
        } else if (name == "color") {
            auto c = parse_color(value);
            // A bad value returns before the stack or document is touched, so the whole tag can be
            // shown as text.
            if (!c) return false;
            next.color = c;
        } else if (name == "font_size") {
            auto size = parse_int(value);
            if (!size || *size <= 0) return false;
            next.font_size = *size;
        } else if (name == "url") {
            open.link = int(doc_.links.size());
            open.target_from_text = value.empty();
            // The length stays 0 until finish() sets it, and the index remains valid because links
            // are only appended.
            doc_.links.push_back({count(), 0, value});
            // An inner link replaces the outer one for its text; closing it brings the outer index
            // back with the saved style.
            next.link = open.link;
        } else if (is_align_tag(name) && body == name) {
            open.is_align = true;
            stack_.push_back(open);
            set_align(align_of(name));
            return true;
        } else {
            return false;
        }
        stack_.push_back(open);
        set_style(next);
        return true;
    }

    bool close_tag(std::string_view name) {
        // [/] closes the latest tag; [/name] the latest one of that name.
        std::size_t at = stack_.size();
        for (std::size_t i = stack_.size(); i-- > 0;) {
            if (name.empty() || stack_[i].name == name) {
                at = i;
                break;
            }
        }
        if (at == stack_.size()) return false;
        // Copied, because the resize below destroys the stack entry.
        const Open open = stack_[at];
        // Tags opened inside it close with it.
        for (std::size_t i = stack_.size(); i-- > at;) finish(stack_[i]);
        stack_.resize(at);
        if (open.is_align)
            set_align(open.align_before);
        else
            set_style(open.before);
        return true;
    }

    void finish(const Open& open) {
        if (open.link < 0) return;
        Link& link = doc_.links[std::size_t(open.link)];
        link.length = count() - link.start;
        // Reads everything from the tag to the current end of the text, so it must run before more
        // text is appended.
        if (open.target_from_text) link.target = trim(std::string_view(doc_.text).substr(open.text_byte_start));
    }

    std::string_view in_;
    Document doc_;
    Style style_;
    Align align_ = Align::Inherit;
    int run_start_ = -1;
    int block_start_ = 0;
    std::vector<Open> stack_;
};

}  // namespace

Document parse(std::string_view markup) { return Parser(markup).run(); }

// "a[b]" becomes "a[lb]b[rb]". Going byte by byte is fine for UTF-8, whose multi-byte sequences
// never contain bracket bytes.
std::string escape(std::string_view plain) {
    std::string out;
    for (char c : plain) {
        if (c == '[')
            out += "[lb]";
        else if (c == ']')
            out += "[rb]";
        else
            out += c;
    }
    return out;
}

// Names are tried first, then 3, 6 or 8 hex digits with or without "#", ignoring case and outer
// spaces: "F80" and "#f80" give the same colour. Digits are checked here so that malformed values
// return nothing, which makes the parser keep the tag as text.
std::optional<Color> parse_color(std::string_view value) {
    static const std::array<std::pair<const char*, Color>, 16> named = {{
        {"white", Color(1, 1, 1)},          {"black", Color(0, 0, 0)},
        {"red", Color(1, 0, 0)},            {"green", Color(0, 1, 0)},
        {"blue", Color(0, 0, 1)},           {"yellow", Color(1, 1, 0)},
        {"cyan", Color(0, 1, 1)},           {"magenta", Color(1, 0, 1)},
        {"gray", Color(0.75, 0.75, 0.75)},  {"grey", Color(0.75, 0.75, 0.75)},
        {"orange", Color(1, 0.65, 0)},      {"purple", Color(0.63, 0.13, 0.94)},
        {"pink", Color(1, 0.75, 0.8)},      {"gold", Color(1, 0.84, 0)},
        {"lime", Color(0.2, 0.8, 0.2)},     {"transparent", Color(1, 1, 1, 0)},
    }};
    const std::string v = to_lower(trim(value));
    if (v.empty()) return std::nullopt;
    for (const auto& [name, color] : named)
        if (v == name) return color;
    const std::string hex = v.front() == '#' ? v.substr(1) : v;
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return Color::from_html("#" + hex);
}

}  // namespace eng::rich_text
