/*
 * Puts the review screen behind a scene node, passing what the home controller asks on to the
 * ReviewScreen it owns. attach_host() has to come first, since it creates that screen; until then
 * each call does nothing or gives a neutral answer: false, 0, an empty value or the word "lesson".
 * Calls arrive either from C++ or by the contract names that bind_members() registers. Puzzle
 * records are reached through the screen's snapshots() and the learning profile through its
 * memory(), so this class holds no review data of its own.
 */
#include "game/review/review_practice.h"

#include "engine/os/clock.h"
#include "game/review/review_contract.h"
#include "game/review/review_lesson_variation.h"

namespace game::review {

// A name in braces stands for a parameter of the method, in the order of its signature.
// build_screen(), snapshot_list(), drop_newest_snapshots() and the two last_completed getters are
// not registered here, so they are called from C++.
void ReviewPractice::bind_members(eng::ClassInfo& c) {
    c.method(contract::show_review_panel, &ReviewPractice::open);
    c.method(contract::hide_review_panel, &ReviewPractice::close);
    c.method(contract::capture_completed_puzzle, &ReviewPractice::capture);
    c.method(contract::import_review_snapshots, &ReviewPractice::import_snapshots, {"stored", "replace_existing"});
    c.method(contract::export_review_snapshots, &ReviewPractice::export_snapshots);
    c.method(contract::review_active_dictionary_word, &ReviewPractice::active_dictionary_word);
    c.method(contract::current_lesson_word, &ReviewPractice::current_lesson_word);
    c.method(contract::process_review_hover, &ReviewPractice::process_hover, {"delta"});
    c.method(contract::apply_review_layout, &ReviewPractice::apply_layout);
    c.method(contract::review_scroll_by, &ReviewPractice::scroll_by, {"delta_pixels"});
    c.method(contract::hide_legacy_review_popups, &ReviewPractice::hide_legacy_popups);
    c.method(contract::load_adaptive_brain_profile, &ReviewPractice::load_profile);
    c.method(contract::apply_shape_variation, &ReviewPractice::apply_shape_variation, {"board"});
}

// The host is kept by address and must outlive its use here. A second call replaces the screen:
// the new one is built in full before the old one is destroyed.
void ReviewPractice::attach_host(ReviewHost& host) {
    host_ = &host;
    screen_ = std::make_unique<ReviewScreen>(host, LearningMemory::in_user_folder());
}

void ReviewPractice::build_screen() {
    if (screen_) screen_->build();
}

void ReviewPractice::open() {
    if (screen_) screen_->open();
}

void ReviewPractice::close() {
    if (screen_) screen_->close();
}

bool ReviewPractice::capture() { return screen_ && screen_->snapshots().capture(); }

void ReviewPractice::import_snapshots(const eng::Array& stored, bool replace_existing) {
    if (screen_) screen_->snapshots().import_stored(stored, replace_existing);
}

eng::Array ReviewPractice::export_snapshots() const { return screen_ ? screen_->snapshots().export_records() : eng::Array(); }

// Returns a reference, so the empty list is a static that outlives the call; a temporary would
// leave the caller with a dangling reference.
const eng::Array& ReviewPractice::snapshot_list() const {
    static const eng::Array none;
    return screen_ ? screen_->snapshots().list() : none;
}

void ReviewPractice::drop_newest_snapshots(std::size_t count) {
    if (screen_) screen_->snapshots().drop_newest(count);
}

std::string ReviewPractice::active_dictionary_word() const { return screen_ ? screen_->active_dictionary_word() : std::string(); }

// Falls back to the same word as ReviewScreen::current_lesson_word(), so a caller gets a non-empty
// word before and after a host is attached.
std::string ReviewPractice::current_lesson_word() const {
    return screen_ ? screen_->current_lesson_word() : std::string("lesson");
}

void ReviewPractice::process_hover(double delta) {
    if (screen_) screen_->process(delta);
}

void ReviewPractice::apply_layout() {
    if (screen_) screen_->apply_layout();
}

void ReviewPractice::scroll_by(int delta_pixels) {
    if (screen_) screen_->scroll_by(delta_pixels);
}

void ReviewPractice::hide_legacy_popups() {
    if (screen_) screen_->hide_legacy_popups();
}

void ReviewPractice::load_profile() {
    if (screen_) screen_->memory().load_profile();
}

std::string ReviewPractice::last_completed_sentence() const {
    return screen_ ? screen_->snapshots().last_sentence() : std::string();
}

int ReviewPractice::last_completed_puzzle_total() const { return screen_ ? screen_->snapshots().last_puzzle_total() : 0; }

void ReviewPractice::apply_shape_variation(eng::Node* board) {
    if (!screen_ || host_ == nullptr) return;
    // The values are matched by position: solved count, snapshot index, player age, clock ticks.
    // ReviewScreen::refresh() fills its lesson inputs in the same order.
    const VariationInputs inputs{host_->solved_count(), screen_->snapshots().index(), host_->player_age(),
                                 eng::clock::ticks_msec()};
    apply_shape_variation_to_board(board, inputs, host_->debug_prints());
}

}  // namespace game::review
