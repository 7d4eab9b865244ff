// The square-bracket markup of rich text: [b] [i] [u] [s] [color=...]
// [font_size=N] [url] / [url=target] [center] [right] [left] [fill], the
// escapes [lb] and [rb], closing tags [/name] (or [/] for the latest).
// Unknown or malformed tags stay in the text as written; an unclosed tag
// runs to the end. Colours: "#rgb", "#rrggbb", "#rrggbbaa" or a name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math_types.h"

namespace eng::rich_text {

enum class Align { Inherit, Left, Center, Right, Fill };

// A run of characters with one look. Offsets count code points of `text`.
struct Run {
    int start = 0;
    int length = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    std::optional<Color> color;
    std::optional<int> font_size;
    int link = -1;  // index into links, -1: none
};

struct Link {
    int start = 0;
    int length = 0;
    std::string target;
};

// A stretch laid out with one alignment ([center] and its kin start one).
struct Block {
    int start = 0;
    int length = 0;
    Align align = Align::Inherit;
};

struct Document {
    std::string text;  // what shows, tags removed
    std::vector<Run> runs;
    std::vector<Link> links;
    std::vector<Block> blocks;
};

Document parse(std::string_view markup);

// Text written so markup reads it back as exactly these characters.
std::string escape(std::string_view plain);

// A colour by name or html code, as the [color] tag reads it.
std::optional<Color> parse_color(std::string_view value);

}  // namespace eng::rich_text
