// The review as the controller's child: created on first use, answered by the
// controller through its host, and reached by the dictionary bridge and the
// hub through the controller's forwarding members.
#include "game/hub/review_link.h"

#include "engine/os/log.h"
#include "game/hub/hub_contract.h"
#include "game/hub/later_shares.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/review/board_front.h"
#include "game/review/review_contract.h"
#include "game/review/review_practice.h"

namespace game::hub {

namespace {
constexpr const char* kReviewNodeName = "ReviewPractice";
}  // namespace

// Prefers the board bound to the puzzle in play and falls back to the fixed one. active_board()
// below has no fallback, so the two can give different answers when no puzzle is bound.
eng::Node* ControllerReviewHost::live_board() {
    if (eng::Node* bound = controller_.active_board()) return bound;
    return controller_.fixed_board();
}
eng::Node* ControllerReviewHost::active_board() { return controller_.active_board(); }
eng::Node* ControllerReviewHost::session_manager() { return controller_._qbk_find_puzzle_session_manager_final(); }
int ControllerReviewHost::solved_count() const { return controller_._puzzle_completed_total; }
std::string ControllerReviewHost::configured_puzzle_image_path() const { return controller_.puzzle_image_path; }
bool ControllerReviewHost::debug_prints() const { return controller_.debug_prints; }
int ControllerReviewHost::player_age() const { return controller_.player_age(); }
eng::Node* ControllerReviewHost::controller_node() { return &controller_; }
eng::Node* ControllerReviewHost::screen_root() { return controller_.runtime_root(); }
eng::Node* ControllerReviewHost::live_puzzle_host() { return controller_.live_puzzle_host(); }

// Copies the pointers one by one, because a vector of controls does not convert to a vector of
// nodes. The order is kept, and the list is made afresh on each call.
std::vector<eng::Node*> ControllerReviewHost::side_screens() {
    std::vector<eng::Node*> screens;
    for (eng::Control* screen : controller_.side_screens()) screens.push_back(screen);
    return screens;
}

// Gives at most two screens, account before language. The lesson panel is left out, although
// is_main_screen counts it.
std::vector<eng::Node*> ControllerReviewHost::account_screens() {
    std::vector<eng::Node*> screens;
    for (const eng::KeyName& property : {contract::account_panel, contract::language_panel}) {
        // A property that is not registered is skipped, and so is one that holds no control yet,
        // so the list has no null entries.
        if (!controller_.has_property(property)) continue;
        if (auto* screen = controller_.get(property).as<eng::Control>()) screens.push_back(screen);
    }
    return screens;
}

void ControllerReviewHost::set_status(std::string_view text) { controller_.set_status(std::string(text)); }
void ControllerReviewHost::request_final_corrections() {
    // The work waits until after the current call instead of running inside it. The lambda holds
    // this host by pointer, so the host must still exist when it runs.
    controller_.call_deferred_fn([this] { controller_._qbk_force_requested_ui_final_corrected_deferred_aaa(); });
}

std::string ControllerReviewHost::interface_text(std::string_view key) { return controller_.ui_text(std::string(key)); }

eng::Button* ControllerReviewHost::make_button(std::string_view text, eng::Vector2 min_size) {
    return controller_._make_button(std::string(text), min_size);
}

void ControllerReviewHost::show_back_home(bool should_show) {
    controller_._qbk_show_bottom_back_home_button_aaa(should_show);
}
double ControllerReviewHost::bottom_controls_top(eng::Vector2 viewport) const {
    return controller_.bottom_controls_top(viewport);
}
void ControllerReviewHost::return_home() { controller_._qbk_return_to_home_from_anywhere_aaa(); }
// The bridge is the controller itself, the same node that controller_node() returns.
eng::Node* ControllerReviewHost::dictionary_bridge() { return &controller_; }

void ControllerReviewHost::note_dictionary_word(std::string_view word) {
    controller_.note_drawer_word(std::string(word));
}

// Registers the names under which other nodes reach the review. Apart from the board raise and the
// retired dictionary page, each entry goes through review_practice(), so even reading a property
// creates the review if it does not exist yet.
void bind_review_link(eng::ClassInfo& c) {
    using Controller = StarlingmoorGameController;
    c.method(review::contract::force_puzzle_board_front_only,
             [](Controller& self, eng::Node* puzzle_board) {
                 // The flag is read at each call, so switching debug prints on later takes effect
                 // here.
                 review::force_puzzle_board_front_only(puzzle_board, self.debug_prints);
             },
             {"puzzle_board"});
    c.method(later::build_lesson_panel, [](Controller& self) { self.review_practice()->build_screen(); });
    c.method(review::contract::hide_review_panel, [](Controller& self) { self.review_practice()->close(); });
    // The drawer took the old built-in dictionary page's place: nothing to build.
    c.method(later::build_dictionary_panel, [](Controller& self) {
        eng::log::print_if(self.debug_prints,
                           "[StarlingmoorDictionary] OLD PANEL REMOVED AAA -> DictionaryVisualPanel owns UI");
    });
    // Only a getter is given: the value is asked of the review each time and no copy is kept in
    // the controller.
    c.property(review::contract::last_completed_sentence,
               [](Controller& self) { return self.review_practice()->last_completed_sentence(); });
    c.property(review::contract::last_completed_puzzle_total,
               [](Controller& self) { return self.review_practice()->last_completed_puzzle_total(); });
}

// Creates the review on the first call and returns the same node afterwards, so callers need not
// test for null or care who asks first.
review::ReviewPractice* StarlingmoorGameController::review_practice() {
    if (!_review_practice) {
        auto* practice = new review::ReviewPractice();
        practice->set_name(kReviewNodeName);
        add_child(practice);
        // The host arrives after add_child, so whatever the node does on entering the tree must
        // manage without it. Neither step may call review_practice() again, as the member is set
        // only on the next line.
        practice->attach_host(_review_host);
        _review_practice = practice;
    }
    return _review_practice.get();
}

// Unlike review_practice(), this creates nothing, so it suits a mere look at the state. It gives
// null until both the review and its screen exist.
eng::Panel* StarlingmoorGameController::review_panel() const {
    const review::ReviewPractice* practice = _review_practice.get();
    return practice != nullptr && practice->screen() != nullptr ? practice->screen()->panel() : nullptr;
}

// LEARN ENGLISH and the hub's REVIEW: the hub and the setup pages step aside.
void StarlingmoorGameController::_on_learn_button_pressed() {
    // Either panel may not be built yet, so each is tested. They are hidden before the review
    // opens, so the screens never lie over one another.
    if (_qbk_home_hub_panel) _qbk_home_hub_panel->hide();
    if (_qbk_puzzle_select_panel) _qbk_puzzle_select_panel->hide();
    review_practice()->open();
    set_status("Review");  // the page it is on, not the hub it came from
}

// Asking for the word counts as first use, so this may create the review.
std::string StarlingmoorGameController::_qbk_review_active_dictionary_word_aaa() {
    return review_practice()->active_dictionary_word();
}

std::string StarlingmoorGameController::_get_current_lesson_word() { return review_practice()->current_lesson_word(); }

}  // namespace game::hub
