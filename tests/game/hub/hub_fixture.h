// The real game started on the headless loop, from the launcher's hand-off
// into the home hub, with helpers to reach the controller and its widgets.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/os/system.h"
#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/task_pool.h"
#include "engine/ui/scroll_container.h"
#include "game/app/game_setup.h"
#include "game/intro/intro_skip.h"
#include "game/app/qbk_launcher.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "tests/support/temp_user_folder.h"

namespace hub_test {

using Controller = game::hub::StarlingmoorGameController;

class HubFixture : public ::testing::Test {
protected:
    TempUserFolder user_folder;  // each test starts with no saved profile
    eng::log::Capture capture;
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::InputInjector input{tree};
    eng::WeakRef<Controller> controller;

    void SetUp() override { eng::system::set_translation_locale("en"); }

    // Starts the game and skips the intro; the controller has taken the
    // hand-off when this returns (its first home page runs at this frame's end).
    // `after_create` runs once the game's tree exists, before the intro is skipped.
    void start_until_handoff(const std::function<void()>& after_create = {}) {
        ASSERT_TRUE(game::app::create_game(tree));
        if (after_create) after_create();
        auto* launcher = dynamic_cast<game::app::QBKLauncher*>(tree.get_current_scene());
        ASSERT_NE(launcher, nullptr);
        ASSERT_NE(game::intro::skip_intro(launcher->intro_instance()), nullptr);
        loop.step();  // the runtime scene is built
        controller = launcher->runtime_instance()->get_node_as<Controller>("MainGame/StarlingmoorRoot");
        ASSERT_TRUE(controller);
        loop.step();  // the launcher hands over
        ASSERT_TRUE(controller->handoff_seen());
    }

    // The hub is open and every screen of the staged construction is built.
    void start_on_hub(const std::function<void()>& after_create = {}) {
        start_until_handoff(after_create);
        for (int frame = 0; frame < 30 && !controller->deferred_boot_complete(); ++frame) loop.step();
        ASSERT_TRUE(controller->deferred_boot_complete());
        ASSERT_TRUE(controller->home_hub_panel()->is_visible_in_tree());
        eng::task_pool().wait_idle();  // the music's background decode is done; its stream lands on the next frames
        wait_ms(1300);  // page actions of the start-up have aged out
    }

    eng::ScrollContainer* card_scroll() const {
        return dynamic_cast<eng::ScrollContainer*>(controller->world_cards().front()->get_parent()->get_parent());
    }
    // Drags the cards up with a finger until the card shows whole, as a
    // player does on a window that scrolls them.
    void bring_into_view(eng::Button* card) {
        for (int drag = 0; drag < 8; ++drag) {
            const eng::Rect2 shown = card_scroll()->get_global_rect();
            const eng::Rect2 rect = card->get_global_rect();
            if (rect.position.y >= shown.position.y - 2 && rect.position.y + rect.size.y <= shown.position.y + shown.size.y + 2)
                return;
            const double up = std::min(shown.size.y * 0.5, rect.position.y + rect.size.y - (shown.position.y + shown.size.y) + 4);
            const eng::Vector2 from{shown.position.x + shown.size.x * 0.5, shown.position.y + shown.size.y * 0.75};
            input.touch_drag(from, from - eng::Vector2(0, up), 6);
            loop.step_frames(2);
        }
    }

    // Hub, PLAY PUZZLE, the world card, NEXT, 12 pieces, START, one frame
    // for the acknowledgement and one for the start work.
    void start_world(int card_index = 0) {
        tap(controller->home_buttons().front());
        bring_into_view(controller->world_cards()[std::size_t(card_index)]);
        tap(controller->world_cards()[std::size_t(card_index)]);
        wait_ms(1300);
        tap(controller->setup_button("next"));
        tap(controller->piece_count_chips().front());
        wait_ms(1300);
        tap(controller->setup_button("start"));
        loop.step_frames(2);
    }

    // Game time passes: the fake clock moves with the loop.
    void wait_ms(int ms) { loop.advance_seconds(ms / 1000.0); }

    static eng::Vector2 centre(const eng::Control* control) {
        const eng::Rect2 rect = control->get_global_rect();
        return rect.position + rect.size * 0.5;
    }
    void tap(const eng::Control* control) {
        input.tap(centre(control));
        loop.step();
    }
    void click(const eng::Control* control) {
        input.click(centre(control));
        loop.step();
    }
    static void press(eng::Button* button) { button->emit_signal(eng::signals::pressed); }

    int count_lines(const std::string& fragment) const {
        int count = 0;
        for (const std::string& line : capture.printed()) count += line.find(fragment) != std::string::npos;
        return count;
    }
    // Index of the first printed line holding the fragment, or -1.
    int line_index(const std::string& fragment) const {
        const std::vector<std::string> lines = capture.printed();
        for (int i = 0; i < int(lines.size()); ++i) {
            if (lines[std::size_t(i)].find(fragment) != std::string::npos) return i;
        }
        return -1;
    }
};

}  // namespace hub_test
