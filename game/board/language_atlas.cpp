/*
 * Finds which letter card a payload means and cuts that card out of an atlas picture.
 * read_language_frame_number tries the frame keys, then a prompt, then the puzzle id, and takes
 * the first usable answer. language_atlas_cell turns a frame into a pixel rectangle, which
 * language_atlas_card copies and enlarges. The path test works on the name alone and opens no
 * file.
 */
#include "game/board/language_atlas.h"

#include <algorithm>
#include <cctype>

#include "engine/core/string_utils.h"
#include "game/board/picture_marker.h"
#include "game/generator/generator_contract.h"

namespace game::board {

namespace {

namespace key = game::generator::contract::keys;

constexpr int kLastSplitFrame = 20;

// Frames end at 20 although the 6 x 4 grid has 24 cells.
bool is_split_frame(std::int64_t n) { return n >= 1 && n <= kLastSplitFrame; }

// The number behind "frame " in a prompt, case ignored; -1 without one.
std::int64_t frame_in_prompt(const std::string& prompt) {
    const std::string lower = eng::to_lower(prompt);
    const std::size_t at = lower.find("frame ");
    if (at == std::string::npos) return -1;
    // Only the first "frame " is looked at, and whatever stands before the next digit is skipped:
    // "Frame no. 7" gives 7.
    std::size_t i = at + 6;
    while (i < lower.size() && !std::isdigit(static_cast<unsigned char>(lower[i]))) ++i;
    // Stays -1 when no digit follows; the first digit lifts it to 0 before adding, so "12" runs
    // -1, 1, 12.
    std::int64_t number = -1;
    for (; i < lower.size() && std::isdigit(static_cast<unsigned char>(lower[i])); ++i) {
        number = std::max<std::int64_t>(number, 0) * 10 + (lower[i] - '0');
        if (number > kLastSplitFrame) return -1;  // too large to be a frame, and no overflow
    }
    return number;
}

}  // namespace

int read_language_frame_number(const eng::Dictionary& payload) {
    if (payload.empty()) return -1;
    for (const eng::KeyName name : {key::frame, key::frame_index, key::alphabet_frame, key::alphabet_frame_index,
                                    key::generated_frame, key::generated_frame_index}) {
        const eng::Variant* value = payload.find(name);
        if (!value) continue;
        const std::int64_t n = value->to_int();
        // Zero counts as the first frame, while another value outside 1 to 20 lets the next key
        // try.
        if (n == 0) return 1;
        if (is_split_frame(n)) return int(n);
    }
    for (const eng::KeyName name : {key::generated_image_prompt, key::image_prompt}) {
        const eng::Variant* value = payload.find(name);
        if (!value) continue;
        const std::int64_t n = frame_in_prompt(value->to_string());
        if (is_split_frame(n)) return int(n);
        break;  // only the first prompt present is read
    }
    if (const eng::Variant* id = payload.find(key::generated_puzzle_id)) {
        const std::int64_t n = id->to_int();
        // Ids wrap round the 20 frames: 20 gives 20, 21 gives 1 and 45 gives 5.
        if (n >= 1) return int((n - 1) % kLastSplitFrame) + 1;
    }
    return -1;
}

bool is_language_atlas_path(std::string_view path) {
    std::string trimmed = eng::trim(path);
    if (eng::begins_with(trimmed, "res://")) trimmed.erase(0, 6);
    if (!eng::begins_with(trimmed, kPuzzlePictureFolder) || !eng::ends_with(trimmed, ".png")) return false;
    const std::string name = trimmed.substr(kPuzzlePictureFolder.size());
    // A further slash after the folder means a subfolder, whose pictures do not count.
    if (name.find('/') != std::string::npos) return false;
    const std::string stem = name.substr(0, name.size() - 4);
    if (eng::char_count(stem) == 1) return true;
    return eng::begins_with(eng::to_upper(stem), eng::to_upper(kOpeningSetPictureMarker) + " ");
}

eng::Rect2i language_atlas_cell(eng::Vector2i picture_size, int frame) {
    const int width = int(picture_size.x), height = int(picture_size.y);
    const int cell_w = std::max(1, width / kAtlasColumns);
    const int cell_h = std::max(1, height / kAtlasRows);
    // Frame 8 is column 1, row 1. The frame must be 1 or more: the -1 that stands for "none" would
    // give a negative column.
    const int col = (frame - 1) % kAtlasColumns;
    const int row = (frame - 1) / kAtlasColumns;
    const int x = col * cell_w, y = row * cell_h;
    // The last column takes what the division left over: at width 1283 cells are 213 wide, and the
    // last one starts at 1065 and is 218 wide.
    const int w = col == kAtlasColumns - 1 ? width - x : cell_w;
    const int h = row == kAtlasRows - 1 ? height - y : cell_h;
    return eng::Rect2i(x, y, std::max(1, w), std::max(1, h));
}

eng::Image language_atlas_card(const eng::Image& atlas, int frame) {
    if (atlas.is_empty()) return {};
    eng::Image source = atlas;
    if (source.get_format() != eng::Image::Format::RGBA8) source.convert(eng::Image::Format::RGBA8);
    const eng::Rect2i cell = language_atlas_cell(source.get_size(), frame);
    eng::Image card = eng::Image::create(int(cell.size.x), int(cell.size.y));
    card.fill(eng::Color(1, 1, 1, 1));
    card.blit_rect(source, cell, {0, 0});
    // The cell is stretched about 6 times across and 4 times down, so its proportions change: 200
    // x 200 out of a 1200 x 800 atlas becomes 1200 x 800.
    card.resize(source.get_width(), source.get_height(), eng::Interpolation::Lanczos);
    return card;
}

}  // namespace game::board
