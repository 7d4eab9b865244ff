/*
 * Finds the picture file for an A to Z lesson, and paints a letter card from the payload alone.
 * The search goes from the most explicit source to the loosest: a path named in the payload, fixed
 * sheet names tested under the source's root, then a scored scan of the library's file keys. The
 * scans share the Best record, so a score only ranks paths within one scan. The card needs no
 * file: it layers bands, two panels, a letter disc, the word's symbol and a row of progress dots.
 */
#include "game/generator/letter_pictures.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "game/generator/generator_contract.h"
#include "game/generator/image_painter.h"
#include "game/generator/object_symbol.h"
#include "game/generator/picture_fitting.h"
#include "game/lessons/lessons_contract.h"
#include "game/services/record_fields.h"

namespace game::generator {
namespace {

using namespace paint;
using services::first_present;
using services::text_of;
namespace k = contract::keys;

const eng::Color kLetterPalette[8] = {
    {0.98, 0.28, 0.26}, {0.98, 0.58, 0.18}, {1.0, 0.82, 0.12}, {0.26, 0.78, 0.34},
    {0.1, 0.7, 0.86},   {0.22, 0.42, 0.95}, {0.58, 0.34, 0.92}, {0.94, 0.32, 0.72},
};
// Tried from first to last, so the order is the priority when a letter has several sheets on disk.
const char* const kSheetNames[] = {"%s=ALL.png", "%s = ALL.png", "%s_ALL.png", "%s-ALL.png", "%s ALL.png", "%s.png"};
constexpr eng::Color kFrameGold{1.0, 0.82, 0.0, 1.0};

// Gives the lower-case letter only if compact_asset_key leaves it unchanged. Otherwise the result
// is empty, and the callers skip their letter matches instead of comparing keys with an empty
// prefix.
std::string compact_letter(const std::string& sheet) {
    const std::string lower = eng::to_lower(sheet);
    return compact_asset_key(lower) == lower ? lower : std::string();
}

// The best-scoring path of the list; ties go to the earliest.
struct Best {
    // Starts below every score in use, so the first offer is always taken; an empty path after a
    // scan means nothing matched.
    int score = -1;
    std::string path;
    void offer(int candidate, const std::string& p) {
        if (candidate > score) {
            score = candidate;
            path = p;
        }
    }
};

}  // namespace

eng::Color kids_letter_color(std::string_view letter) {
    // Only the first byte counts. 'A' gives 0 and 'I' gives 8, so both take the first colour; 'a'
    // lies 32 higher, a multiple of 8, and matches 'A'. A digit makes the index negative, hence
    // the abs: '0' gives -17 and colour 1.
    const int index = letter.empty() ? 0 : int(static_cast<unsigned char>(letter[0])) - int('A');
    return kLetterPalette[std::abs(index) % 8];
}

std::string sheet_letter(std::string_view letter) {
    const std::string text = eng::to_upper(eng::trim(letter));
    return text.empty() ? std::string("A") : text.substr(0, 1);
}

// Tests the fixed names with source.exists first, then falls back to the library, whose paths are
// returned as listed. For letter B, key "ball" scores 2000, a longer key that starts with b and
// contains "all" 1800, "b01" 1200, and "alphabetball" 1000.
std::string resolve_letter_overview_path(const PictureSource& source, std::string_view letter) {
    const std::string L = sheet_letter(letter);
    for (const char* pattern : kSheetNames) {
        const std::string path = safe_picture_path(source.root, eng::format(pattern, L));
        if (!path.empty() && source.exists(path)) return path;
    }
    const std::string l = compact_letter(L);
    Best best;
    for (const std::string& path : source.library) {
        const std::string key = file_key(path);
        if (key.empty() || l.empty()) continue;
        if (key == l + "all") best.offer(2000, path);
        else if (eng::begins_with(key, l) && eng::contains(key, "all")) best.offer(1800, path);
        else if (eng::begins_with(key, l) && key.size() <= 3) best.offer(1200, path);
        else if (eng::contains(key, "alphabet" + l) && eng::contains(key, "all")) best.offer(1000, path);
    }
    return best.path;
}

// The learning route writes the opening keys without the "_a"; the older
// spelling is still read so that stored payloads keep their picture.
bool is_opening_a_payload(const eng::Dictionary& payload) {
    namespace lk = lessons::contract::keys;
    // Either phase name is enough by itself, without any of the flags, but it must match exactly.
    const std::string phase = text_of(payload.get(k::language_priority_phase, ""));
    return payload.get(lk::language_opening_real_image_required, false).to_bool() ||
           payload.get(lk::kids_language_opening_asset_lock, false).to_bool() ||
           payload.get(k::language_opening_a_real_image_required, false).to_bool() ||
           payload.get(k::kids_language_opening_a_asset_lock, false).to_bool() || phase == "00_opening_13_a_puzzles" ||
           phase == "00_opening_a_puzzles";
}

std::string opening_a_picture_name(const eng::Dictionary& payload, bool with_selected_path) {
    namespace lk = lessons::contract::keys;
    // The selected path comes last, so it is used only when none of the other keys is present.
    const eng::Variant name =
        with_selected_path ? first_present(payload, {lk::kids_language_opening_asset_path, k::kids_language_opening_a_asset_path,
                                                     k::file_name, k::image_path, k::selected_image_path}, "")
                           : first_present(payload, {lk::kids_language_opening_asset_path, k::kids_language_opening_a_asset_path,
                                                     k::file_name, k::image_path}, "");
    return eng::trim(text_of(name));
}

// The steps run in falling order of trust in the payload: opening-A name, locked letter sheet,
// named file, best word match, best sheet match, then the overview rules. Only the opening-A step
// writes `recorded`; on the other routes the caller's string keeps its old value. An opening-A
// payload without a name goes on through the ordinary steps.
std::string resolve_az_lesson_picture_path(const PictureSource& source, const eng::Dictionary& payload,
                                           std::string& recorded, bool debug_prints) {
    if (is_opening_a_payload(payload)) {
        const std::string name = opening_a_picture_name(payload, true);
        if (!name.empty()) {
            // Returned untested: a missing prepared picture fails at its loader.
            const std::string path = safe_picture_path(source.root, name);
            recorded = path;
            eng::log::print_if(debug_prints,
                               eng::format("[PuzzleGenerator] KIDS LANGUAGE OPENING A PATH AAA -> path=%s phase=%s word=%s",
                                           path, text_of(payload.get(k::language_priority_phase, "")),
                                           text_of(payload.get(k::word, ""))));
            return path;
        }
    }
    const std::string letter = text_of(payload.get(k::letter, "A"));
    // The lock puts the letter's sheet ahead of the named file, but does not end the search when
    // no sheet is found.
    if (payload.get(k::kids_language_az_520_lock, false).to_bool()) {
        if (std::string sheet = resolve_letter_overview_path(source, letter); !sheet.empty()) return sheet;
    }
    std::string direct = eng::trim(text_of(payload.get(k::file_name, "")));
    // The image path counts only when the file name is blank after trimming, not when the named
    // file is missing.
    if (direct.empty()) direct = eng::trim(text_of(payload.get(k::image_path, "")));
    if (!direct.empty()) {
        const std::string path = safe_picture_path(source.root, direct);
        if (!path.empty() && source.exists(path)) return path;
    }
    const std::string L = sheet_letter(letter);
    const std::string l = compact_letter(L);
    const std::string w = compact_asset_key(eng::trim(text_of(first_present(payload, {k::word, k::dictionary_word}, ""))));
    // Two separate contests over one scan; a path may enter both. A word match wins over a sheet
    // whatever the scores, since word_best is looked at first.
    Best word_best, sheet_best;
    for (const std::string& path : source.library) {
        const std::string key = file_key(path);
        if (key.empty()) continue;
        const bool begins = !l.empty() && eng::begins_with(key, l);
        const bool mark = begins || (!l.empty() && (eng::contains(key, "letter" + l) || eng::contains(key, "alphabet" + l)));
        if (!w.empty() && eng::contains(key, w)) {
            // For word "apple" and letter A, key "appleframe" scores 1000 + 350 + 80 = 1430 and
            // "alphabetapple" 1000 + 350 + 150 = 1500, so the second is chosen.
            word_best.offer(1000 + (mark ? 350 : 0) + (eng::contains(key, "alphabet") ? 150 : 0) +
                                (eng::contains(key, "frame") ? 80 : 0),
                            path);
        }
        if (mark && eng::contains(key, "all")) {
            // For letter B, key "ball" scores 900 + 300 + 500 = 1700, and "alphabetball", which
            // does not start with b, 900 + 80 = 980.
            sheet_best.offer(900 + (begins ? 300 : 0) + (key == l + "all" ? 500 : 0) + (key == l + "allpng" ? 500 : 0) +
                                 (eng::contains(key, "alphabet") ? 80 : 0),
                             path);
        }
    }
    if (!word_best.path.empty()) return word_best.path;
    if (!sheet_best.path.empty()) return sheet_best.path;
    // Still worth a call after the scan: it tests fixed names on disk that the library may not
    // list, and accepts short keys without "all".
    return resolve_letter_overview_path(source, L);
}

eng::Image cut_opening_a_single_card(const eng::Image& sheet, int card, eng::Vector2i requested) {
    if (sheet.is_empty()) return {};
    // Cards count from 1, row by row, and a number out of range takes the nearest card. Card 8 is
    // column 1, row 1; on a 600 x 1000 sheet its cell starts at (100, 403) and measures 100 x 198.
    const int n = std::clamp(card, 1, 20);
    const double header = 0.205 * sheet.get_height();
    const double cell_w = sheet.get_width() / 6.0, cell_h = (sheet.get_height() - header) / 4.0;
    const int column = (n - 1) % 6, row = (n - 1) / 6;
    const eng::Rect2i cell{std::int64_t(column * cell_w), std::int64_t(header + row * cell_h),
                           std::max<std::int64_t>(1, std::int64_t(cell_w)), std::max<std::int64_t>(1, std::int64_t(cell_h))};
    eng::Image picture = sheet.get_region(cell);
    const eng::Vector2i size = safe_canvas_size(requested);
    picture.resize(int(size.x), int(size.y), eng::Interpolation::Lanczos);
    return picture;
}

void draw_block_letter(eng::Image& image, std::string_view /*letter*/, const eng::Rect2i& area,
                       const eng::Color& colour) {
    const int cx = int(area.position.x + area.size.x / 2), cy = int(area.position.y + area.size.y / 2);
    // An area of 200 x 300 gives r = 68 and the minimum stroke of 12. The white disc goes down
    // first, so the coloured one leaves a ring 22 pixels wide. That width is fixed and shapes clip
    // at the image, not at the area, so in a small area the ring can reach past its edge.
    const int r = trunc_int(0.34 * double(std::min(area.size.x, area.size.y)));
    const int t = std::max(12, trunc_int(0.15 * r));
    draw_circle(image, {cx, cy}, r + 22, kWhite);
    draw_circle(image, {cx, cy}, r, colour);
    draw_line(image, {cx - r / 2, cy + r / 2}, {cx, cy - r / 2}, kWhite, t);
    draw_line(image, {cx, cy - r / 2}, {cx + r / 2, cy + r / 2}, kWhite, t);
    draw_line(image, {cx - r / 4, cy + r / 8}, {cx + r / 4, cy + r / 8}, kWhite, t);
}

eng::Image build_az_card_image(const eng::Dictionary& payload, eng::Vector2i requested) {
    const eng::Vector2i size = safe_canvas_size(requested);
    const int W = int(size.x), H = int(size.y);
    const std::string letter = eng::to_upper(eng::trim(text_of(payload.get(k::letter, "A"))));
    // Counts from 1 like the dots below; a value outside 1 to 20 highlights none of them.
    const int frame = int(payload.get(k::az_frame, 1).to_int());
    // Lower-cased because the symbol keys are compared with case. The dictionary word goes first
    // here, whereas the path search prefers the plain word.
    const std::string word_key =
        eng::to_lower(eng::trim(text_of(first_present(payload, {k::dictionary_word, k::word}, "Apple"))));
    const eng::Color c = kids_letter_color(letter);

    eng::Image card = eng::Image::create(W, H);
    // Later shapes blend over earlier ones, so the order from background to bands, panels, symbols
    // and dots must stay.
    draw_rect(card, {0, 0, W, H}, tint(c, kWhite, 0.72));
    draw_rect(card, {0, 0, W, trunc_int(0.18 * H)}, tint(c, kWhite, 0.18));
    const int bottom = trunc_int(0.17 * H);
    draw_rect(card, {0, H - bottom, W, bottom}, tint(c, kBlack, 0.08));
    // Paints the panel and returns its outer rectangle. It runs while the arguments of the draw
    // calls below are evaluated, so each panel is in place before its symbol.
    const auto panel = [&](double x, double w, double inner_tint) {
        const eng::Rect2i rect{trunc_int(x * W), trunc_int(0.22 * H), trunc_int(w * W), trunc_int(0.56 * H)};
        draw_rect(card, rect, {1, 1, 1, 0.98});
        draw_rect(card, {rect.position.x + 10, rect.position.y + 10, rect.size.x - 20, rect.size.y - 20},
                  tint(c, kWhite, inner_tint));
        return rect;
    };
    draw_block_letter(card, letter, panel(0.04, 0.38, 0.58), tint(c, kBlack, 0.18));
    draw_kids_object_symbol(card, panel(0.48, 0.46, 0.66), word_key, c);
    // 0.085 is half of the bottom band's 0.17, which centres the dots in the band.
    const int dot_y = H - trunc_int(0.085 * H);
    const int x0 = trunc_int(0.18 * W), gap = std::max(12, trunc_int(0.032 * W));
    for (int i = 0; i < 20; ++i) {
        const bool current = i + 1 == frame;
        draw_circle(card, {x0 + i * gap, dot_y}, current ? 13 : 7, current ? kFrameGold : kWhite);
    }
    return card;
}

}  // namespace game::generator
