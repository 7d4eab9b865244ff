// What the review needs of the home controller that owns it: the live board
// and the session manager, the solved count, the bottom status line, the
// controller's button look, BACK HOME and the return to the home hub, and
// the dictionary bridge that opens the drawer. A host may answer nullptr for
// a collaborator it lacks; the review then skips what needs it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"

namespace game::review {

class ReviewHost {
public:
    virtual ~ReviewHost() = default;

    // The live puzzle board (the bound one, else the one at its fixed place).
    virtual eng::Node* live_board() = 0;
    // The bound board only; nullptr before the first puzzle.
    virtual eng::Node* active_board() = 0;
    virtual eng::Node* session_manager() = 0;
    // Puzzles solved in total (before the one being completed is counted).
    virtual int solved_count() const = 0;
    // The controller's own puzzle picture setting; "" when unset.
    virtual std::string configured_puzzle_image_path() const { return {}; }
    virtual bool debug_prints() const { return true; }
    // The player's age from the account screen's AGE entry; 12 when unknown.
    virtual int player_age() const { return 12; }

    // The controller itself, and the parent of every screen, the review included.
    virtual eng::Node* controller_node() = 0;
    virtual eng::Node* screen_root() = 0;
    // The live puzzle host and the account and language screens (nullptr when missing).
    virtual eng::Node* live_puzzle_host() = 0;
    virtual std::vector<eng::Node*> side_screens() { return {}; }
    // The account and language screens that exist; the review steps in front of them.
    virtual std::vector<eng::Node*> account_screens() { return {}; }
    virtual void set_status(std::string_view text) = 0;
    // The controller's last corrections of its fixed controls, one and two frames on.
    virtual void request_final_corrections() {}
    // The controller's interface text of a key in the player's language; empty
    // when the host has none (the review then shows its English word).
    virtual std::string interface_text(std::string_view /*key*/) { return {}; }
    // A new button in the controller's glossy look, not yet in the tree.
    virtual eng::Button* make_button(std::string_view text, eng::Vector2 min_size) = 0;
    virtual void show_back_home(bool should_show) = 0;
    virtual void return_home() = 0;
    // The node that offers the dictionary drawer's operations by name.
    virtual eng::Node* dictionary_bridge() = 0;
    // The word the drawer shows again on a language change (a hovered review word).
    virtual void note_dictionary_word(std::string_view word) = 0;
};

}  // namespace game::review
