// What the Review screen shows and how it pages, its word links into the
// dictionary, and the quiz answers.
#include "game/review/review_screen.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/render/viewport.h"
#include "game/review/memory_quiz.h"
#include "game/review/replay_layout.h"
#include "game/review/review_card_layout.h"
#include "game/review/review_contract.h"
#include "game/review/review_dictionary_entry.h"
#include "game/review/review_lesson_variation.h"
#include "game/review/review_markup.h"
#include "game/review/review_popup_hider.h"
#include "game/review/review_words.h"
#include "game/server/server_contract.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::review {

namespace {

namespace keys = contract::snapshot;

// Hover time is summed from frame deltas: at 60 frames a second, the 17th frame (about 0.283 s) is
// the first to pass the limit.
constexpr double hover_delay_seconds = 0.28;
constexpr std::uint64_t hover_cooldown_ms = 450;
// These are indexes into actions_, so the buttons must be stored there in this order; refresh()
// relies on it to disable the right ones.
enum ActionIndex { previous_action, repeat_action, dictionary_action, next_action, close_action };

const eng::Color correct_mark_colour{0.82, 1.0, 0.76, 1.0};
const eng::Color wrong_mark_colour{1.0, 0.74, 0.74, 1.0};

}  // namespace

ReviewScreen::ReviewScreen(ReviewHost& host, LearningMemory memory)
    : host_(host), snapshots_(host), memory_(std::move(memory)) {
    memory_.set_debug_prints(host.debug_prints());
}

bool ReviewScreen::is_open() const {
    const eng::Panel* panel = panel_.get();
    return panel != nullptr && panel->is_visible();
}

// Gives a zero size while there is no panel or the panel has no viewport. Callers must cope with
// that: show_lesson_text() then passes zeros on, and restore_preview() assumes a size.
eng::Vector2 ReviewScreen::viewport_size() const {
    const eng::Panel* panel = panel_.get();
    const eng::Viewport* viewport = panel != nullptr ? panel->get_viewport() : nullptr;
    return viewport != nullptr ? viewport->get_visible_rect().size : eng::Vector2{};
}

ReviewCardLayout ReviewScreen::page_layout(eng::Vector2 viewport) const {
    return review_card_layout(viewport, host_.bottom_controls_top(viewport));
}

// Never below 1, so that page_count() - 1 is a valid upper bound even without snapshots;
// std::clamp in refresh() needs a bound no lower than 0.
int ReviewScreen::page_count() const { return std::max(1, int(snapshots_.list().size())); }

// Builds the widgets if needed, shows the panel, clears the host's account screens away and only
// then fills and lays out the page. Popups are looked for again at the end because refresh and
// layout may have changed the scene; that second call returns at once if nothing did.
void ReviewScreen::open() {
    build();
    eng::Panel* panel = panel_.get();
    if (panel == nullptr) return;
    panel->show();
    host_.show_back_home(true);
    for (eng::Node* screen : host_.account_screens()) {
        // Entries that are null or cannot be drawn fail the cast and are skipped.
        if (auto* item = dynamic_cast<eng::CanvasItem*>(screen)) item->hide();
    }
    hide_legacy_popups();
    refresh();
    apply_layout();
    style_page(viewport_size());
    hide_legacy_popups();
    // This is -1073741824, further than any page is tall yet still within a 32-bit int.
    scroll_by(-1 << 30);
    if (eng::Node* bridge = host_.dictionary_bridge()) {
        if (bridge->has_method(wordhelp::contract::hide_dictionary_panel)) {
            bridge->call(wordhelp::contract::hide_dictionary_panel);
        }
    }
}

void ReviewScreen::hide_legacy_popups() {
    // The pass judges the controls' names and texts: with no control come,
    // renamed or given a new text since the last pass there is nothing new to hide.
    const auto counts = [] { return std::pair{eng::Node::scene_change_serial(), eng::Node::text_change_serial()}; };
    // popups_judged_at_ is empty before the first pass, so that pass always runs.
    if (popups_judged_at_ && *popups_judged_at_ == counts()) return;
    // The panel and the live puzzle are shut out with everything under them. Side screens and the
    // active board are only exempt themselves, so a popup inside one is still found. A null root
    // is skipped by the pass, and a null protected entry matches no node.
    PopupHiderScope scope{{host_.screen_root(), host_.controller_node()},
                          {panel_.get(), host_.live_puzzle_host()},
                          host_.side_screens()};
    scope.protected_nodes.push_back(host_.active_board());
    // The pass replaces this record with the controls it met and found harmless. Hidden popups are
    // left out of it, so a later pass judges them again.
    scope.judged = &popups_judged_;
    hide_legacy_review_popups(scope);
    popups_judged_at_ = counts();  // after the pass: what it hid counts as a change
}

void ReviewScreen::close() {
    if (eng::Panel* panel = panel_.get()) panel->hide();
}

void ReviewScreen::leave() {
    close();
    host_.return_home();
}

// Rebuilds the whole page for the current snapshot: picks word, title and message, then fills
// header, lesson, quiz, preview and replay from them. previous(), next() and repeat() all end up
// here, so it must work from any index and with no snapshot at all.
void ReviewScreen::refresh() {
    host_.request_final_corrections();
    // Forgetting the last hovered word lets the same word open the dictionary again by hover on
    // the new page.
    last_hovered_word_.clear();
    pending_hover_word_.clear();
    hover_delay_ = 0.0;
    if (snapshots_.empty()) snapshots_.capture();
    // The list may have shrunk since the index was set. With 3 pages an index of 5 becomes 2; with
    // none it becomes 0.
    snapshots_.set_index(std::clamp(snapshots_.index(), 0, page_count() - 1));

    std::string word = "review";
    std::string message(review_waiting_message);
    std::string title;
    const eng::Dictionary snapshot = snapshots_.current();
    if (!snapshot.empty()) {
        const std::string snapshot_word = dictionary_form(plain_text(snapshot.get(keys::word)));
        if (!snapshot_word.empty()) word = snapshot_word;
        title = eng::trim(plain_text(snapshot.get(keys::title)));
        if (title.empty()) title = "Review Puzzle " + std::to_string(snapshots_.index() + 1);
        // The sentence stands in only when the record has no message key. A message that is there
        // but blank leads to the fixed line below instead.
        const eng::Variant text = snapshot.has(keys::message) ? snapshot.get(keys::message) : snapshot.get(keys::sentence);
        message = eng::trim(plain_text(text));
        if (message.empty()) message = "Review this completed puzzle again.";
    } else {
        // No snapshot to show: word is still "review", message is the waiting text, and 0 takes
        // the place of the snapshot index.
        message = review_lesson_message(word, message, {host_.solved_count(), 0, host_.player_age(), eng::clock::ticks_msec()});
    }
    const eng::Dictionary entry = review_dictionary_entry(word);
    const std::string english_meaning = plain_text(entry.get("english_meaning"));
    // Asked only so that a missing translation is fetched for the drawer.
    if (eng::Node* bridge = host_.dictionary_bridge()) {
        if (bridge->has_method(server::contract::get_localized_dictionary_meaning)) {
            bridge->call(server::contract::get_localized_dictionary_meaning, word, english_meaning);
        }
    }

    if (eng::Label* header = header_.get()) {
        header->set_text(snapshot.empty() ? std::string("Review Waiting • Complete one puzzle first")
                                          : eng::format("Review Completed Puzzle • %d/%d • %s", snapshots_.index() + 1,
                                                        page_count(), title));
    }
    // Kept so that show_lesson_text() can render the same lesson for another viewport size without
    // a full refresh.
    lesson_word_ = word;
    lesson_message_ = message;
    lesson_meaning_ = english_meaning;
    show_lesson_text(viewport_size());
    refresh_quiz(word, message);
    hide_legacy_popups();
    style_page(viewport_size());
    restore_preview();
    // On page 1 of 3 only "previous" is disabled, on page 3 only "next"; with a single page both
    // are.
    if (eng::Button* previous = actions_[previous_action].get()) previous->set_disabled(snapshots_.index() <= 0);
    if (eng::Button* next = actions_[next_action].get()) next->set_disabled(snapshots_.index() >= page_count() - 1);
}

void ReviewScreen::show_lesson_text(eng::Vector2 viewport) {
    eng::RichTextLabel* lesson = lesson_text_.get();
    if (lesson == nullptr) return;
    // Before the panel has a real viewport, the font scale is asked for with a column and height
    // of 0 rather than with a layout computed from nothing.
    const bool sized = viewport.x > 1 && viewport.y > 1;
    const double column = sized ? page_layout(viewport).column_width : 0.0;
    lesson->set_text(review_lesson_markup(lesson_word_, lesson_message_, lesson_meaning_,
                                          review_lesson_font_scale(column, sized ? viewport.y : 0.0)));
}

void ReviewScreen::restore_preview() {
    eng::TextureRect* preview = preview_.get();
    if (preview == nullptr) return;
    const eng::Dictionary snapshot = snapshots_.current();
    const eng::Ref<eng::Texture2D> picture = snapshots_.current_texture();
    if (snapshot.empty() || !picture) {
        preview->set_texture(nullptr);
        preview->hide();
        replay_.show_nothing();
        return;
    }
    eng::Vector2 viewport = viewport_size();
    // Without a viewport the size is zero, which would give the preview no usable layout, so a
    // 1366 x 768 view is assumed.
    if (viewport.x <= 0) viewport = {1366, 768};
    const ReviewCardLayout layout = page_layout(viewport);
    const eng::Vector2 size = replay_preview_size(viewport, layout.column_width);
    preview->set_texture(picture);
    preview->show();
    preview->set_custom_minimum_size(size);
    preview->set_size(size);

    // The replay stands right under the header line, above the full picture.
    if (eng::PanelContainer* replay_panel = replay_panel_.get()) {
        if (eng::Label* header = header_.get()) {
            // The header's index only means something among its own siblings, so the panel is
            // moved only when both share a parent.
            if (replay_panel->get_parent() == header->get_parent()) {
                replay_panel->get_parent()->move_child(replay_panel, header->get_index() + 1);
            }
        }
    }
    // The scramble depends on the puzzle's own number, so a puzzle keeps its order when its page
    // number shifts. A record without that number falls back to the page: index 2 gives seed 3.
    const std::int64_t seed = snapshot.get(keys::puzzle_total, snapshots_.index() + 1).to_int();
    replay_.build(picture, seed, layout.replay_target);
    scroll_by(-1 << 30);
    eng::log::print_if(host_.debug_prints(),
                       eng::format("[Starlingmoor] REVIEW GLOBAL QUIZ + IMAGE + REPLAY AAA -> page=%d/%d word=%s tex=%s "
                                   "size=%s",
                                   snapshots_.index() + 1, int(snapshots_.list().size()),
                                   plain_text(snapshot.get(keys::word)), eng::Variant(picture->get_size()).to_string(),
                                   eng::Variant(size).to_string()));
}

// Replaces quiz_ and resets the buttons, undoing the marks and the disabling left by answer().
// Without the question label it returns early and the previous quiz stays.
void ReviewScreen::refresh_quiz(const std::string& word, const std::string& message) {
    if (!quiz_question_) return;
    const QuizContext context{snapshots_.index(), host_.solved_count(), snapshots_.current(), snapshots_.words()};
    quiz_ = build_memory_quiz(word, message, context);
    quiz_question_->set_text("Review Quiz: " + plain_text(quiz_.get("question")));
    const eng::Array answers = quiz_.get("answers").as_array();
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        eng::Button* button = answers_[i].get();
        if (button == nullptr) continue;
        button->remove_theme_color_override("font_color");
        // With three answers, buttons from index 3 on are hidden and keep their old text.
        button->set_visible(i < answers.size());
        if (i >= answers.size()) continue;
        button->set_text(answers.at(i).to_string());
        button->set_disabled(false);
    }
}

// Records the choice, then marks the buttons. It reads quiz_, so the buttons must still show the
// quiz that refresh_quiz() built last; an index without an answer is ignored.
void ReviewScreen::answer(int button_index) {
    const eng::Array answers = quiz_.get("answers").as_array();
    if (quiz_.empty() || button_index < 0 || button_index >= int(answers.size())) return;
    const std::string chosen = answers.at(std::size_t(button_index)).to_string();
    const std::string correct = plain_text(quiz_.get("correct"));
    const bool is_correct = chosen == correct;
    // The save may report back after this screen is gone. The callback holds only a weak reference
    // to alive_ and tests it before it touches any member.
    const std::weak_ptr<int> alive = alive_;
    const bool savable = memory_.record_answer(quiz_, chosen, is_correct, host_.solved_count(),
                                               [this, alive, is_correct](bool saved) {
                                                   if (!alive.expired()) say_answer_saved(saved, is_correct);
                                               });

    for (std::size_t i = 0; i < answers_.size(); ++i) {
        eng::Button* button = answers_[i].get();
        if (button == nullptr) continue;
        // All buttons are disabled, chosen or not, so a quiz is answered once until refresh_quiz()
        // enables them again.
        button->set_disabled(true);
        const std::string text = i < answers.size() ? answers.at(i).to_string() : std::string();
        // The correct answer is tested first, so a right choice gets only the tick. With b correct
        // among a, b, c and c pressed, b gets the tick, c the cross, and a stays plain.
        if (text == correct) {
            button->set_text("✓ " + text);
            button->add_theme_color_override("font_color", correct_mark_colour);
            button->add_theme_color_override("font_disabled_color", correct_mark_colour);
        } else if (int(i) == button_index) {
            button->set_text("✕ " + text);
            button->add_theme_color_override("font_color", wrong_mark_colour);
            button->add_theme_color_override("font_disabled_color", wrong_mark_colour);
        }
    }
    // When record_answer() refuses the answer outright, the failure is reported from here.
    if (!savable) say_answer_saved(false, is_correct);
}

void ReviewScreen::say_answer_saved(bool saved, bool is_correct) {
    if (!saved) {
        host_.set_status("Smart Memory could not be saved.");
        return;
    }
    host_.set_status(is_correct ? "Smart Memory saved: correct answer." : "Smart Memory saved: review again later.");
}

void ReviewScreen::previous() {
    snapshots_.set_index(std::max(0, snapshots_.index() - 1));
    refresh();
    host_.set_status("Review previous lesson with puzzle preview.");
}

void ReviewScreen::repeat() {
    refresh();
    host_.set_status("Repeat: " + review_title_case(current_lesson_word()));
}

// Stops at the last page: with 3 pages, index 2 stays 2, and the page is still refreshed.
// previous() does the same at 0.
void ReviewScreen::next() {
    snapshots_.set_index(std::min(page_count() - 1, snapshots_.index() + 1));
    refresh();
    host_.set_status("Review next lesson with puzzle preview.");
}

void ReviewScreen::open_dictionary() {
    std::string word = active_dictionary_word();
    // active_dictionary_word() is empty while the screen is closed, whereas current_lesson_word()
    // always has a word to offer.
    if (word.empty()) word = current_lesson_word();
    eng::Node* bridge = host_.dictionary_bridge();
    if (bridge != nullptr && bridge->has_method(wordhelp::contract::show_dictionary_entry)) {
        bridge->call(wordhelp::contract::show_dictionary_entry, word);
    }
}

// Shared end of hover and click. Noting the word and starting the cooldown come first, so the
// hover events that follow the opening do not ask for it again.
void ReviewScreen::open_word(const std::string& word) {
    last_hovered_word_ = word;
    hover_cooldown_until_ms_ = eng::clock::ticks_msec() + hover_cooldown_ms;
    eng::Node* bridge = host_.dictionary_bridge();
    if (bridge != nullptr && bridge->has_method(wordhelp::contract::show_dictionary_entry)) {
        bridge->call(wordhelp::contract::show_dictionary_entry, word);
    }
    host_.set_status("Dictionary: " + review_title_case(word));
}

void ReviewScreen::on_word_hover(const std::string& meta) {
    const std::string word = dictionary_form(meta);
    if (word.empty()) return;
    // The host learns of the word even when the checks below keep the dictionary from opening.
    host_.note_dictionary_word(word);
    if (eng::clock::ticks_msec() < hover_cooldown_until_ms_) return;
    // A word already waiting returns here without resetting hover_delay_, so repeated hover events
    // cannot postpone its opening forever.
    if (word == last_hovered_word_ || word == pending_hover_word_) return;
    pending_hover_word_ = word;
    hover_delay_ = 0.0;
}

void ReviewScreen::process(double delta) {
    if (!is_open()) {
        // A hover still waiting when the screen closes is dropped; otherwise it would open the
        // dictionary once the screen is shown again.
        pending_hover_word_.clear();
        hover_delay_ = 0.0;
        return;
    }
    if (pending_hover_word_.empty()) return;
    hover_delay_ += delta;
    if (hover_delay_ < hover_delay_seconds) return;
    const std::string word = std::move(pending_hover_word_);
    // A moved-from string has an unspecified value, so it is cleared explicitly; the emptiness
    // test above depends on it.
    pending_hover_word_.clear();
    hover_delay_ = 0.0;
    if (word == last_hovered_word_) return;
    open_word(word);
}

// A click skips the delay, the cooldown and the check for a repeated word, so it can reopen the
// entry last shown. The waiting hover is dropped so that it does not open a second entry
// afterwards.
void ReviewScreen::on_word_click(const std::string& meta) {
    std::string word = dictionary_form(meta);
    if (word.empty()) word = active_dictionary_word();
    if (word.empty()) return;
    pending_hover_word_.clear();
    hover_delay_ = 0.0;
    open_word(word);
}

// Empty while the screen is closed, even if there are snapshots. When open, it tries the current
// snapshot's word, then the lesson word.
std::string ReviewScreen::active_dictionary_word() const {
    if (!is_open()) return {};
    const std::string word = dictionary_form(plain_text(snapshots_.current().get(keys::word)));
    if (!word.empty()) return word;
    const std::string lesson = dictionary_form(current_lesson_word());
    return lesson;
}

// Tries the current snapshot, then the data of the last generated puzzle, then the literal
// "lesson", so the result is never empty. Unlike active_dictionary_word(), it does not depend on
// the screen being open.
std::string ReviewScreen::current_lesson_word() const {
    if (!snapshots_.empty()) {
        const std::string word = dictionary_form(plain_text(snapshots_.current().get(keys::word)));
        if (!word.empty()) return word;
    }
    const eng::Dictionary generated = snapshots_.last_generated_data();
    const std::string word =
        dictionary_form(word_from_generated_data(generated, sentence_from_generated_data(generated)));
    return word.empty() ? std::string("lesson") : word;
}

}  // namespace game::review
