// The A to Z lessons' pictures: the path rules that find a letter's
// overview sheet or a lesson's picture by file name, and the letter card
// painted when no picture exists.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math_types.h"
#include "engine/core/variant.h"
#include "engine/render/image.h"
#include "engine/render/rect2i.h"
#include "game/generator/picture_paths.h"

namespace game::generator {

eng::Color kids_letter_color(std::string_view letter);
// Trimmed, upper-cased, "A" when empty, cut to its first character.
std::string sheet_letter(std::string_view letter);

std::string resolve_letter_overview_path(const PictureSource& source, std::string_view letter);
// The lesson's picture path, or empty; the opening-A rule sets `recorded`.
std::string resolve_az_lesson_picture_path(const PictureSource& source, const eng::Dictionary& payload,
                                           std::string& recorded, bool debug_prints);
// Whether the payload belongs to the opening-A lessons.
bool is_opening_a_payload(const eng::Dictionary& payload);
// The first present of the opening-A asset path, file name, image path (and
// selected image path when asked), trimmed.
std::string opening_a_picture_name(const eng::Dictionary& payload, bool with_selected_path);

// Card n (1 to 20) of an opening-A sheet: below a header of 20.5 % of the
// height, a grid of 6 columns by 4 rows; the cell is stretched to the canvas.
// Nothing in the game calls it. Empty when the sheet is empty.
eng::Image cut_opening_a_single_card(const eng::Image& sheet, int card, eng::Vector2i requested);

void draw_block_letter(eng::Image& image, std::string_view letter, const eng::Rect2i& area, const eng::Color& colour);
eng::Image build_az_card_image(const eng::Dictionary& payload, eng::Vector2i requested);

}  // namespace game::generator
