// Reading aids for puzzles with a sentence: the host's sentence box and
// progress label, and the board's own overlay that names each word as it
// locks and, when the puzzle is complete, builds the sentence word by word.
#include "engine/core/string_utils.h"
#include "engine/render/style_box_flat.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"
#include "game/board/puzzle_board.h"
#include "game/board/sentence_build.h"
#include "game/hub/hub_contract.h"

namespace game::board {

namespace {
// Shows reading progress in two places: labels owned by the host, and a panel with one label that
// the board puts on a canvas layer under the tree root. Boot looks these nodes up, queues the
// layer if it is missing, and builds the panel in a deferred second step. A locked word flashes a
// short notice on the panel; a finished puzzle grows the sentence there step by step. Both run as
// coroutines on the same panel, so completion_run_ and reading_completed_ tell a waiting notice
// when to leave it alone. Node refs are fetched again after waits, since the nodes may be gone by
// then.
constexpr const char* kOverlayRootName = "ReadingOverlayRoot";
}

void PuzzleBoard::boot_educational_ui() {
    sentence_box_ = resolve_external_label(
        sentence_box_path, {"EducationalSentenceLabel", "SentenceBox", "QuoteBoxLabel", "LearningSentenceLabel"});
    sentence_progress_label_ = resolve_external_label(
        sentence_progress_path, {"EducationalProgressLabel", "SentenceProgressLabel", "ReadingProgressLabel"});
    reading_overlay_root_ = resolve_overlay_root(reading_overlay_root_path);
    _refresh_sentence_box();
    // A layer just made by resolve_overlay_root is only queued for adding and not yet held in
    // reading_overlay_root_, so the panel waits for this later step, which looks the layer up
    // again.
    call_deferred_fn([this] { finalize_educational_ui_boot(); });
}

void PuzzleBoard::finalize_educational_ui_boot() {
    if (!reading_overlay_root_.get()) {
        reading_overlay_root_ = dynamic_cast<eng::CanvasLayer*>(find_in_tree(kOverlayRootName));
    }
    if (reading_overlay_root_.get()) ensure_reading_overlay();
    // Cleared even when the lookup failed, so that a later boot may queue a layer again.
    pending_overlay_root_create_ = false;
}

// The configured path wins, then the names in their order. A node of another type counts as not
// found and the search goes on. Null means there is no such label, which _refresh_sentence_box
// accepts.
eng::Label* PuzzleBoard::resolve_external_label(const std::string& path, const std::vector<std::string>& names) const {
    if (!path.empty()) {
        if (auto* label = dynamic_cast<eng::Label*>(get_node_or_null(eng::NodePath(path)))) return label;
    }
    for (const std::string& name : names) {
        if (auto* label = dynamic_cast<eng::Label*>(find_in_tree(name))) return label;
    }
    return nullptr;
}

// Also returns null when it has just queued a new layer, so a null here does not mean that none is
// coming.
eng::CanvasLayer* PuzzleBoard::resolve_overlay_root(const std::string& path) {
    if (!path.empty()) {
        if (auto* layer = dynamic_cast<eng::CanvasLayer*>(get_node_or_null(eng::NodePath(path)))) return layer;
    }
    if (auto* layer = dynamic_cast<eng::CanvasLayer*>(find_in_tree(kOverlayRootName))) return layer;
    // Until the queued add has run, a lookup by name cannot find the new layer; the flag keeps a
    // second call from queueing a twin.
    if (!pending_overlay_root_create_ && is_inside_tree()) {
        pending_overlay_root_create_ = true;
        auto* layer = new eng::CanvasLayer();
        layer->set_name(kOverlayRootName);
        // It lives under the tree root and outlives the board.
        eng::Node* root = get_tree()->get_root();
        root->call_deferred_fn([root, layer] { root->add_child(layer); });
    }
    return nullptr;
}

// Can be called again at any time: panel and label are checked one by one, so only what is missing
// is made, and the placing is redone each time.
void PuzzleBoard::ensure_reading_overlay() {
    eng::CanvasLayer* layer = reading_overlay_root_.get();
    if (!layer) return;
    if (!reading_overlay_panel_.get()) {
        auto* panel = new eng::Panel();
        panel->set_name("ReadingOverlayPanel");
        // A notice, not a wall: presses reach the pieces below it.
        panel->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
        layer->add_child(panel);
        // A pale card with a gold rim: dark words on it read on every background.
        panel->add_theme_stylebox_override("panel", eng::make_flat_style({1.0, 0.99, 0.93, 1.0}, {0.95, 0.72, 0.1, 1.0}, 4, 18));
        panel->hide();
        panel->set_modulate({1, 1, 1, 0.96});
        reading_overlay_panel_ = panel;
    }
    if (!reading_overlay_label_.get()) {
        auto* label = new eng::Label();
        label->set_name("ReadingOverlayLabel");
        label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
        label->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
        label->set_vertical_alignment(eng::Control::VERTICAL_ALIGNMENT_CENTER);
        label->set_autowrap_mode(eng::AutowrapMode::WORD);
        label->add_theme_color_override("font_color", {0.08, 0.12, 0.18, 1.0});
        // Relies on the panel block above having run, as the label's coordinates in
        // place_reading_overlay are relative to the panel.
        reading_overlay_panel_->add_child(label);
        reading_overlay_label_ = label;
    }
    place_reading_overlay();
}

// Beside the picture where the play area has room for it there (a landscape
// phone's), else at the foot of the play area, clear of the bottom buttons
// and of most of the picture; tall enough for three lines of its words, in
// a font a short window's lower play area takes.
void PuzzleBoard::place_reading_overlay() {
    eng::Panel* panel = reading_overlay_panel_.get();
    eng::Label* label = reading_overlay_label_.get();
    if (!panel || !label) return;
    constexpr double kMargin = 16, kBesideAtLeast = 280;
    const eng::Vector2 screen = device_profile().viewport;
    // Below 720 px of height the font shrinks in proportion, but not under 18: a height of 600
    // gives 23.3, rounded to 23, and 400 gives 15.6, raised to 18.
    const int font = screen.y < 720 ? int(std::max(18.0, std::round(28 * screen.y / 720))) : 28;
    label->add_theme_font_size_override("font_size", font);
    // With font 28 a line is 40 px, so the height is 3 * 40 + 32 = 152.
    eng::Vector2 size(std::min(760.0, screen.x - 16.0), 3 * std::round(font * 1.43) + 2 * kMargin);
    const eng::Vector2 origin = is_inside_tree() ? get_global_transform_with_canvas().origin : eng::Vector2();
    // The play area and the picture are kept relative to the board; adding the board's canvas
    // origin makes them comparable with the screen size.
    const eng::Rect2 area{live_screen_.play_area.position + origin, live_screen_.play_area.size};
    const eng::Rect2 picture{board_top_left + origin, board_draw_size_};
    // The place used when there is no live screen: centred, 60 px above the bottom. On 1280 x 720
    // with font 28 that is (260, 508).
    eng::Vector2 at{(screen.x - size.x) / 2.0, screen.y - 60.0 - size.y};
    if (!live_screen_.empty()) {
        // Width left between picture and right edge of the play area after one margin. A picture
        // ending at 900 in an area ending at 1280 leaves 364, enough for the panel to stand at x =
        // 916, 364 px wide.
        const double beside = area.end().x - (picture.end().x + kMargin);
        if (beside >= kBesideAtLeast && picture.size.y > 0) {
            size.x = std::min(760.0, beside);
            at = {picture.end().x + kMargin, picture.center().y - size.y / 2};
            // std::clamp needs its upper bound not to be below the lower one. When the panel is
            // taller than the area, the inner max makes both bounds the area's top.
            at.y = std::clamp(at.y, area.position.y, std::max(area.position.y, area.end().y - size.y));
        } else {
            // Only y changes here; x stays centred on the screen. A panel taller than the area
            // starts at the area's top.
            at.y = area.position.y + std::max(0.0, area.size.y - size.y);
        }
    }
    panel->set_position({at.x, std::max(0.0, at.y)});
    panel->set_size(size);
    label->set_position({kMargin, kMargin});
    label->set_size(size - eng::Vector2(2 * kMargin, 2 * kMargin));
}

void PuzzleBoard::_refresh_sentence_box() {
    if (eng::Label* box = sentence_box_.get()) box->set_text(eng::trim(educational_sentence));
    eng::Label* progress = sentence_progress_label_.get();
    if (!progress) return;
    const int total = int(sentence_words_in_order_.size());
    // The index is clamped so that the label cannot show a count outside 0 to total.
    const int done = eng::clamp_value(next_expected_word_index_, 0, total);
    // All words locked is not enough: while the completion sequence still runs, reading_completed_
    // is false and the label keeps a count such as "Read 5 / 5". Without words it reads "Read 0 /
    // 0".
    if (total > 0 && done >= total && reading_completed_) {
        progress->set_text("Sentence complete");
    } else {
        progress->set_text("Read " + std::to_string(done) + " / " + std::to_string(total));
    }
}

// Changes opacity only, since the target starts as a copy of the present tint. Returns null when
// the panel is gone, so callers test the result before they wait on it.
std::shared_ptr<eng::Tween> PuzzleBoard::fade_panel(double alpha, double seconds) {
    eng::Panel* panel = reading_overlay_panel_.get();
    if (!panel) return nullptr;
    eng::Color target = panel->get_modulate();
    target.a = alpha;
    auto tween = panel->create_tween();
    tween->tween_property(panel, "modulate", target, seconds);
    return tween;
}

namespace {
void show_panel_transparent(eng::CanvasLayer* layer, eng::Panel* panel) {
    if (layer) layer->show();
    panel->show();
    eng::Color tint = panel->get_modulate();
    // Starting at zero opacity lets the following fade_panel call run up from nothing, whatever
    // opacity an earlier fade left.
    tint.a = 0.0;
    panel->set_modulate(tint);
}
}  // namespace

eng::Task PuzzleBoard::show_word_locked_overlay(QBKPuzzlePiece* piece) {
    eng::Panel* panel = reading_overlay_panel_.get();
    eng::Label* label = reading_overlay_label_.get();
    if (!panel || !label || !piece) co_return;
    const int index = piece->piece_order_index;
    const int total = int(sentence_words_in_order_.size());
    if (index < 0 || index >= total) co_return;
    // A reference into the word list, so it is used up before the first wait; a reset during the
    // wait may clear that list.
    const std::string& word = sentence_words_in_order_[std::size_t(index)];
    // The expected index has already moved past a word locked in turn: with three words locked in
    // order it is 3, so the piece with index 2 gets "Word 3 / ...". Other pieces get the plainer
    // notice.
    if (enforce_sentence_order && index != next_expected_word_index_ - 1) {
        label->set_text("Locked piece: " + word + "\nReading progress is updated.");
    } else {
        label->set_text("Word " + std::to_string(index + 1) + " / " + std::to_string(total) + ": " + word);
    }
    place_reading_overlay();
    show_panel_transparent(reading_overlay_root_.get(), panel);
    fade_panel(0.97, 0.18);
    // Taken before the wait, to be compared after it.
    const std::uint64_t completion_at_start = completion_run_.current();
    co_await eng::seconds(this, 0.9);
    // A completion that began meanwhile owns the panel.
    if (reading_completed_ || !completion_run_.is_current(completion_at_start)) co_return;
    if (auto fade = fade_panel(0.0, 0.22)) co_await eng::tween_finished(fade);
    // Asked again because a completion can also begin during the fade; hiding the panel then would
    // cut off its sentence.
    if (reading_completed_ || !completion_run_.is_current(completion_at_start)) co_return;
    if (eng::Panel* still = reading_overlay_panel_.get()) still->hide();
}

eng::Task PuzzleBoard::handle_sentence_complete() {
    notify_controller_hook(game::hub::contract::aaa_register_puzzle_complete,
                           "[PuzzleBoardEconomy] puzzle complete notified");
    // Every finished picture is celebrated, with or without a sentence.
    other_half(contract::_trigger_completion_celebration);
    if (sentence_words_in_order_.empty()) {
        reading_completed_ = true;
        _refresh_sentence_box();
        co_return;
    }
    // The flag chooses the version that fades the panel in and out and marks the reading complete
    // at the end. Neither way waits for input from the player.
    if (require_read_confirmation) {
        co_await run_sentence_completion_sequence();
        co_return;
    }
    reading_completed_ = true;
    _refresh_sentence_box();
    co_await animate_full_sentence_softly();
}

eng::Task PuzzleBoard::run_sentence_completion_sequence() {
    eng::Panel* panel = reading_overlay_panel_.get();
    eng::Label* label = reading_overlay_label_.get();
    if (!panel || !label) {
        reading_completed_ = true;
        _refresh_sentence_box();
        co_await animate_full_sentence_softly();
        co_return;
    }
    // Makes the number held by any waiting word notice out of date, so that notice ends without
    // touching the panel.
    completion_run_.begin();
    reading_completed_ = false;
    place_reading_overlay();
    show_panel_transparent(reading_overlay_root_.get(), panel);
    // Cleared while the panel is still fully transparent, so the last notice does not show through
    // the fade-in.
    label->set_text("");
    if (auto fade = fade_panel(0.98, sentence_animation_fade_sec)) co_await eng::tween_finished(fade);
    co_await animate_full_sentence_softly();
    reading_completed_ = true;
    _refresh_sentence_box();
    co_await eng::seconds(this, sentence_complete_hold_sec);
    // The fade-out takes at least 0.2 seconds, even when the configured fade is zero.
    if (auto fade = fade_panel(0.0, std::max(0.2, sentence_animation_fade_sec))) co_await eng::tween_finished(fade);
    if (eng::Panel* still = reading_overlay_panel_.get()) still->hide();
}

eng::Task PuzzleBoard::animate_full_sentence_softly() {
    if (!reading_overlay_label_.get()) co_return;
    // Each word comes with the punctuation after it, so the sentence reads as written all along.
    for (const std::string& step : sentence_build_steps(educational_sentence, sentence_words_in_order_)) {
        // Fetched anew for each step; if the label has gone, the steps still take their time but
        // write nothing.
        if (eng::Label* label = reading_overlay_label_.get()) label->set_text(step);
        co_await eng::seconds(this, sentence_animation_word_step_sec);
    }
    // Read again after the waits. A hard reset in the meantime empties the sentence, and the
    // coroutine then ends without writing it.
    const std::string sentence = eng::trim(educational_sentence);
    if (sentence.empty()) co_return;
    if (eng::Label* label = reading_overlay_label_.get()) label->set_text(sentence);
    co_await eng::seconds(this, auto_complete_read_confirmation_sec);
}

void PuzzleBoard::show_sentence_needs_reading_overlay() {
    eng::Panel* panel = reading_overlay_panel_.get();
    eng::Label* label = reading_overlay_label_.get();
    if (!panel || !label) return;
    label->set_text("Read the complete sentence.");
    panel->show();
    eng::Color tint = panel->get_modulate();
    // Set outright, because an earlier fade may have left the panel at zero opacity.
    tint.a = 0.96;
    panel->set_modulate(tint);
}

}  // namespace game::board
