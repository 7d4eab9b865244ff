// The controller's side of the review it owns: the host answers the review
// asks of the controller, each from the controller's own state.
#pragma once

#include "game/review/review_host.h"

namespace game::hub {

class StarlingmoorGameController;

class ControllerReviewHost : public review::ReviewHost {
public:
    explicit ControllerReviewHost(StarlingmoorGameController& controller) : controller_(controller) {}

    eng::Node* live_board() override;
    eng::Node* active_board() override;
    eng::Node* session_manager() override;
    int solved_count() const override;
    std::string configured_puzzle_image_path() const override;
    bool debug_prints() const override;
    int player_age() const override;
    eng::Node* controller_node() override;
    eng::Node* screen_root() override;
    eng::Node* live_puzzle_host() override;
    std::vector<eng::Node*> side_screens() override;
    std::vector<eng::Node*> account_screens() override;
    void set_status(std::string_view text) override;
    void request_final_corrections() override;
    std::string interface_text(std::string_view key) override;
    eng::Button* make_button(std::string_view text, eng::Vector2 min_size) override;
    void show_back_home(bool should_show) override;
    void return_home() override;
    eng::Node* dictionary_bridge() override;
    void note_dictionary_word(std::string_view word) override;

private:
    StarlingmoorGameController& controller_;
};

// The review's operations the controller offers by name: the board raise
// of every mount, the staged construction of the review screen and of the
// retired dictionary page, closing the review (for the screens that replace
// it), and the latest capture's sentence and count.
void bind_review_link(eng::ClassInfo& c);

}  // namespace game::hub
