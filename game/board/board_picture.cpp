// Picture intake: the current path, the picture taken by texture or by path,
// and the prepared picture the pieces are cut from (the file itself, read
// again in full, or the texture's own pixels when the file cannot be read).
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "game/board/language_atlas.h"
#include "game/board/learning_card_painter.h"
#include "game/board/picture_marker.h"
#include "game/board/puzzle_board.h"

namespace game::board {

namespace {

std::string size_text(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Gives the caller its own image to crop or convert, always RGBA8 unless it is empty; the argument
// is left as it was.
eng::Image rgba_copy(const eng::Image& image) {
    eng::Image copy = image;
    if (!copy.is_empty() && copy.get_format() != eng::Image::Format::RGBA8) copy.convert(eng::Image::Format::RGBA8);
    return copy;
}

}  // namespace

// Takes the first of the three path fields that is not blank, then the default.
// set_current_image_path keeps the last non-empty path as that default, so blanking the three
// fields brings back the previous picture and not an empty path.
std::string PuzzleBoard::get_current_image_path() const {
    for (const std::string* path : {&current_image_path, &source_image_path, &image_path}) {
        std::string trimmed = eng::trim(*path);
        if (!trimmed.empty()) return trimmed;
    }
    return default_puzzle_image_path;
}

void PuzzleBoard::set_current_image_path(const std::string& path) {
    const std::string trimmed = eng::trim(path);
    // A card marker is not a file path. Returning here leaves the old path and the payload
    // signature untouched.
    if (eng::begins_with(trimmed, "MATCHED_VISUAL_CARD:")) {
        eng::log::print("[PuzzleBoard] SET PATH REJECTED MATCHED_VISUAL_CARD AAA -> " + trimmed);
        return;
    }
    // All three are written together, so the lookup order in get_current_image_path cannot bring
    // up an older picture.
    current_image_path = source_image_path = image_path = trimmed;
    if (!trimmed.empty()) default_puzzle_image_path = trimmed;
    // The path is part of the payload signature, and the reset marks the change even when the same
    // path is set again.
    qbk_force_payload_signature_reset();
}

// Each failure gives an empty image and no error; set_puzzle_texture takes that as the sign to use
// the texture's own pixels.
eng::Image PuzzleBoard::load_full_source_image_from_current_path() const {
    const std::string path = eng::trim(get_current_image_path());
    if (path.empty() || is_generated_card_marker(path)) return {};
    // A path is read only inside the packaged content or the per-user folder.
    if (!eng::files::resolve_resource_path(path)) return {};
    // Through the shared texture: the picture the generator just decoded for
    // this path is taken as it is, not decoded a second time.
    const eng::Ref<eng::Texture2D> texture = eng::load_texture(path);
    if (!texture) return {};
    eng::Image image = texture->get_image();
    if (image.is_empty() || image.get_width() <= 0 || image.get_height() <= 0) return {};
    image = rgba_copy(image);
    log("[PuzzleBoard] REAL IMPORTED TEXTURE IMAGE USED AAA -> size=" +
        size_text(image.get_width(), image.get_height()) + " path=" + path);
    return image;
}

// Returns an RGBA8 copy at its full width, shortened only when the crop is switched on and the
// picture is taller than the target aspect allows.
eng::Image PuzzleBoard::top_anchor_prepare_source_image(const eng::Image& source) const {
    if (source.is_empty()) return {};
    eng::Image copy = rgba_copy(source);
    const std::string path = get_current_image_path();
    const int w = copy.get_width(), h = copy.get_height();
    if (!qbk_top_anchor_source_crop_enabled_aaa) {
        eng::log::print_if(qbk_top_anchor_crop_debug_aaa,
                           "[PuzzleBoard] FULL PICTURE USED -> size=" + size_text(w, h) + " | path=" + path);
        return copy;
    }
    if (w <= 0 || h <= 0) return copy;
    // The height that fits the target aspect, with 0.1 as the floor so that a zero setting cannot
    // divide by zero. A picture of 1600x1200 with an aspect of 1.6 gives 1000, so the lowest 200
    // rows go.
    const int wanted = int(eng::trunc_to_int(w / std::max(0.1, qbk_top_anchor_target_aspect_aaa)));
    if (h <= wanted) {
        eng::log::print_if(qbk_top_anchor_crop_debug_aaa, "[PuzzleBoard] NO TOP CROP ACTIVE -> No crop needed | size=" +
                                                              size_text(w, h) + " | path=" + path);
        return copy;
    }
    copy.crop(w, wanted);  // keeps the top rows: only the bottom is cut away
    eng::log::print_if(qbk_top_anchor_crop_debug_aaa,
                       "[PuzzleBoard] BOTTOM-ONLY CROP: " + std::to_string(h - wanted) + "px removed from bottom | " +
                           size_text(w, h) + " -> " + size_text(w, wanted) + " | path=" + path);
    return copy;
}

// The central step of the picture intake: it picks the source pixels, cuts out a language card if
// one is due, crops, and makes the texture that the pieces and the preview use. Callers set the
// current path first, because both the signature and the file read depend on it.
void PuzzleBoard::set_puzzle_texture(const eng::Ref<eng::Texture2D>& texture) {
    if (!texture) return;
    // Path and size identify the picture, as in "cards/a.png|(800, 600)"; the pixels themselves
    // are not compared.
    const std::string signature = eng::trim(get_current_image_path()) + "|(" + std::to_string(texture->get_width()) +
                                  ", " + std::to_string(texture->get_height()) + ")";
    // The image and the texture must both be there as well: a matching signature alone would also
    // pass when the last preparation had produced no image.
    if (signature == piece_source_signature_ && !puzzle_img_.is_empty() && puzzle_texture) {
        // The pixels are kept, but the payload around them may be new, so the signature is reset
        // on this path too.
        qbk_force_payload_signature_reset();
        log("[PuzzleBoard] FAST TEXTURE REUSE AAA -> " + signature);
        return;
    }
    if (signature != piece_source_signature_) {
        // Cached pieces were cut from the old picture and must go before the new signature is
        // stored.
        clear_piece_texture_cache();
        piece_source_signature_ = signature;
    }
    eng::Image source = load_full_source_image_from_current_path();
    if (source.is_empty()) source = rgba_copy(texture->get_image());
    // The card is taken before the crop, because trimming the bottom of the whole atlas first
    // would move its grid.
    if (auto card = make_language_single_card_source_image(source)) source = std::move(*card);
    puzzle_img_ = top_anchor_prepare_source_image(source);
    // Dropped whenever puzzle_img_ is replaced, so the next cut starts from the new image.
    cutter_.reset();
    // With no readable pixels the given texture is still shown as it came, while puzzle_img_ stays
    // empty.
    puzzle_texture = puzzle_img_.is_empty() ? texture : eng::Ref<eng::Texture2D>(eng::ImageTexture::create_from_image(puzzle_img_));
    qbk_force_payload_signature_reset();
    if (!puzzle_img_.is_empty()) {
        log("[PuzzleBoard] Texture ready FAST AAA -> size=" + size_text(puzzle_img_.get_width(), puzzle_img_.get_height()) +
            " | path=" + get_current_image_path());
    }
}

void PuzzleBoard::set_puzzle_image(const std::string& path) {
    // Nothing is taken in, not even the path, while the board's context does not allow it to show.
    if (!apply_board_context_visibility()) return;
    const std::string trimmed = eng::trim(path);
    if (trimmed.empty()) return;
    if (is_generated_card_marker(trimmed)) {
        eng::log::print("[PuzzleBoard] SET PUZZLE IMAGE REJECTED GENERATED CARD AAA -> " + trimmed);
        return;
    }
    if (!eng::files::resolve_resource_path(trimmed) || !eng::texture_exists(trimmed)) {
        eng::log::warning("[PuzzleBoard] missing image: " + trimmed);
        return;
    }
    // Loaded before the path is changed, so a failed load leaves the board on its present picture.
    const eng::Ref<eng::Texture2D> texture = eng::load_texture(trimmed);
    if (!texture) return;
    // Must precede set_puzzle_texture, which would otherwise read the old path's file and store
    // the new picture under the old path.
    set_current_image_path(trimmed);
    set_puzzle_texture(texture);
}

// ---- language atlas cards ----

std::optional<eng::Image> PuzzleBoard::make_language_single_card_source_image(const eng::Image& source) {
    if (!should_split_language_atlas() || source.is_empty()) return std::nullopt;
    const int frame = _qbk_read_language_frame_number_aaa();
    // Frames count from 1 to columns times rows; a number outside that range means that the
    // picture is used whole.
    if (frame < 1 || frame > kAtlasColumns * kAtlasRows) return std::nullopt;
    language_single_card_signature_ =
        eng::trim(get_current_image_path()) + "|frame=" + std::to_string(frame) + "|pre_split_single_card";
    return language_atlas_card(source, frame);
}

// The later chance to cut a card, run at the end of the payload intake on a texture that is
// already set.
void PuzzleBoard::apply_language_atlas_single_word_texture() {
    if (!puzzle_texture) return;
    // This mark is left by make_language_single_card_source_image. Cutting the grid out of a card
    // that is already single would leave a fragment of it.
    if (eng::contains(language_single_card_signature_, "|pre_split_single_card")) return;
    if (!should_split_language_atlas()) return;
    const int frame = _qbk_read_language_frame_number_aaa();
    if (frame < 1) return;
    const eng::Image atlas = puzzle_img_.is_empty() ? rgba_copy(puzzle_texture->get_image()) : puzzle_img_;
    eng::Image card = language_atlas_card(atlas, frame);
    if (card.is_empty()) return;
    puzzle_img_ = std::move(card);
    puzzle_texture = eng::ImageTexture::create_from_image(puzzle_img_);
    // Comes after the new card is in place: pieces cut from the atlas no longer match, and the
    // cutter is dropped with them.
    clear_piece_texture_cache();
    language_single_card_signature_ =
        eng::trim(get_current_image_path()) + "|frame=" + std::to_string(frame) + "|grid=6x4|cropped";
    qbk_force_payload_signature_reset();
}

int PuzzleBoard::_qbk_read_language_frame_number_aaa() const {
    return read_language_frame_number(qbk_generated_payload);
}

// ---- the learning card ----

eng::Ref<eng::Texture2D> PuzzleBoard::_qbk_make_bright_matched_visual_card_aaa(const eng::Dictionary& payload,
                                                                                const std::string& matched_path) {
    // Only the word reaches the painted card; the sentence is looked up just for the log line.
    const std::string word = learning_card_word(payload, matched_path);
    log("[PuzzleBoard] BRIGHT MATCHED VISUAL CARD AAA -> word=" + word +
        " sentence=" + learning_card_sentence(payload, educational_sentence));
    return eng::ImageTexture::create_from_image(paint_learning_card(word));
}

// The cache and its order list are emptied together, so the order never names an entry that is
// gone.
void PuzzleBoard::clear_piece_texture_cache() {
    piece_cache_.clear();
    piece_cache_order_.clear();
    cutter_.reset();
}

}  // namespace game::board
