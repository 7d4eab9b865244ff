// The real game in its own window on the offscreen platform: the window
// steps and draws it on the real clock at the display's rate, as it does for
// a player. A benchmark gives a script of steps, each polled after every
// drawn frame until it is done (a tap through the engine's input dispatch, a
// wait in real time, a wait for something to show), and reads the time
// between shown frames, which is what a player sees as a frame.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/render/game_window.h"
#include "engine/scene/callable.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "game/app/game_setup.h"
#include "game/app/qbk_launcher.h"
#include "game/board/puzzle_board.h"
#include "game/board/puzzle_piece.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/intro/intro_skip.h"
#include "tools/hub_road.h"

namespace bench {

// Two refreshes at 60 Hz: a frame shown later than this after the one
// before has dropped at least one refresh the player would have seen.
inline constexpr double kLongFrameMs = 2000.0 / 60.0;

class PacedGame {
public:
    using Clock = std::chrono::steady_clock;
    using Step = std::function<bool()>;  // true once done

    explicit PacedGame(eng::Vector2i size) : window_(tree, options(size)), input(tree) {
        tree.connect(eng::signals::frame_started, eng::Callable::from(nullptr, [this] { work_start_ = Clock::now(); }));
        tree.connect(eng::signals::frame_drawn, eng::Callable::from(nullptr, [this] { after_frame(); }));
    }

    eng::SceneTree tree;

private:
    eng::GameWindow window_;

public:
    eng::InputInjector input;
    game::hub::StarlingmoorGameController* controller = nullptr;

    static eng::WindowOptions options(eng::Vector2i size) {
        eng::WindowOptions o;
        o.title = "bench";
        o.size = size;
        o.resizable = false;
        return o;
    }

    // Starts the game; false when its launcher scene cannot load.
    bool create() { return game::app::create_game(tree); }

    void then(Step step) { script_.push_back(std::move(step)); }
    // Runs the window until the script is done (or `limit_seconds` pass).
    void run(double limit_seconds) {
        limit_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit_seconds));
        window_.run();
    }
    bool finished() const { return next_ >= script_.size(); }
    // Frames the window painted and showed so far (a frame that shows
    // nothing new is not painted).
    std::uint64_t frames_painted() const { return window_.get_frames_painted(); }
    // How far the script came: steps done of steps given.
    std::size_t steps_done() const { return next_; }
    std::size_t steps() const { return script_.size(); }

    // Milliseconds since `start`.
    static double ms_since(Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    // When each frame was shown, in order (since the last mark()).
    const std::vector<Clock::time_point>& frames() const { return frames_; }
    // Each of those frames' work, in milliseconds: its input dispatch,
    // updates, timers, deferred work and paint.
    const std::vector<double>& frame_work_ms() const { return work_ms_; }
    // Starts the count afresh from the frame shown last, so the next frame's
    // time since it is counted.
    void mark() {
        if (frames_.size() > 1) frames_.erase(frames_.begin(), frames_.end() - 1);
        work_ms_.clear();
    }
    // The longest time between two shown frames since the last mark, and how
    // many of them were longer than two refreshes.
    double worst_frame_ms() const {
        double worst = 0.0;
        for (std::size_t i = 1; i < frames_.size(); ++i)
            worst = std::max(worst, std::chrono::duration<double, std::milli>(frames_[i] - frames_[i - 1]).count());
        return worst;
    }
    int long_frames() const {
        int count = 0;
        for (std::size_t i = 1; i < frames_.size(); ++i)
            count += std::chrono::duration<double, std::milli>(frames_[i] - frames_[i - 1]).count() > kLongFrameMs;
        return count;
    }

    // ---- script steps ----
    // SKIP AD, then the frame after the first one that showed the hub's
    // PUZZLE: the first frame a player's tap on it can land in.
    void reach_hub_shown() {
        auto launcher = std::make_shared<eng::WeakRef<game::app::QBKLauncher>>();
        then([this, launcher] {
            *launcher = dynamic_cast<game::app::QBKLauncher*>(tree.get_current_scene());
            return *launcher && game::intro::skip_intro((*launcher)->intro_instance()) != nullptr;
        });
        then([this, launcher, drawn = false]() mutable {
            // The runtime scene, under the launcher or, once promoted, the current scene.
            eng::Node* runtime = *launcher ? (*launcher)->runtime_instance() : tree.get_current_scene();
            controller = runtime != nullptr
                             ? runtime->get_node_as<game::hub::StarlingmoorGameController>("MainGame/StarlingmoorRoot")
                             : nullptr;
            const eng::Control* puzzle = controller != nullptr ? first(controller->home_buttons()) : nullptr;
            if (puzzle == nullptr || !puzzle->is_visible_in_tree()) return false;
            return std::exchange(drawn, true);  // shown in the frame just drawn: the next one takes the tap
        });
    }
    // The same, then the home hub with its staged construction done and its
    // start-up page actions aged out (`settle_seconds` after it).
    void reach_hub(double settle_seconds = 1.3) {
        reach_hub_shown();
        then([this] { return controller->deferred_boot_complete(); });
        wait(settle_seconds);
    }
    void wait(double seconds) {
        auto until = std::make_shared<Clock::time_point>();
        then([this, until, seconds, started = false]() mutable {
            if (!started) {
                started = true;
                *until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
            }
            return Clock::now() >= *until;
        });
    }
    void wait_until(std::function<bool()> done) { then(std::move(done)); }
    // The next `count` frames each paint the whole window, as after it was
    // uncovered; their work goes into `out`.
    void whole_window_frames(std::size_t count, std::shared_ptr<std::vector<double>> out) {
        then([this, count, out, asked = false]() mutable {
            if (asked) out->push_back(work_ms_.back());
            if (out->size() >= count) return true;
            window_.repaint_all();
            asked = true;
            return false;
        });
    }
    // A tap in the middle of the control that `find` names when the step runs.
    void tap(std::function<eng::Control*()> find) {
        then([this, find = std::move(find)] {
            eng::Control* control = find();
            if (control == nullptr) return false;
            const eng::Rect2 rect = control->get_global_rect();
            input.tap(rect.position + rect.size * 0.5);
            return true;
        });
    }
    void run_now(std::function<void()> work) {
        then([work = std::move(work)] {
            work();
            return true;
        });
    }

    // The hub's road to a board: PLAY PUZZLE, the first world, NEXT, the
    // piece count's chip, START (the pause between pages a child's own).
    void play_road_to_start(int pieces) {
        tap([this] { return first(controller->home_buttons()); });
        wait(0.6);
        tap([this] { return first(controller->world_cards()); });
        wait(1.3);
        tap([this] { return controller->setup_button("next"); });
        wait(0.6);
        tap([this, pieces] { return tools::chip_for(*controller, pieces); });
        wait(1.3);
    }
    game::board::PuzzleBoard* board() const {
        return controller != nullptr ? dynamic_cast<game::board::PuzzleBoard*>(controller->active_board()) : nullptr;
    }
    bool every_piece_visible() const {
        const game::board::PuzzleBoard* b = board();
        if (b == nullptr || b->pieces.empty()) return false;
        for (const auto& ref : b->pieces) {
            const auto* piece = ref.get();
            if (piece == nullptr || !piece->is_visible_in_tree() || piece->get_modulate().a <= 0.0) return false;
        }
        return true;
    }
    // Every piece in the tree and shown, or fading in: the board's spawn
    // motion starts each piece on a stagger of its own (up to 0.1 s) from
    // the frame that first shows the built board.
    bool every_piece_shown_or_fading_in() const {
        const game::board::PuzzleBoard* b = board();
        if (b == nullptr || b->pieces.empty()) return false;
        for (const auto& ref : b->pieces) {
            const auto* piece = ref.get();
            if (piece == nullptr || !piece->is_visible_in_tree()) return false;
            if (piece->get_modulate().a <= 0.0 && piece->live_tween_count() == 0) return false;
        }
        return true;
    }

private:
    static eng::Control* first(const std::vector<eng::Button*>& buttons) {
        return buttons.empty() ? nullptr : buttons.front();
    }
    void after_frame() {
        frames_.push_back(Clock::now());
        work_ms_.push_back(std::chrono::duration<double, std::milli>(frames_.back() - work_start_).count());
        while (next_ < script_.size() && script_[next_]()) ++next_;
        if ((finished() || Clock::now() > limit_) && !tree.is_quit_requested()) tree.quit(0);
    }

    std::vector<Step> script_;
    std::size_t next_ = 0;
    std::vector<Clock::time_point> frames_;
    std::vector<double> work_ms_;
    Clock::time_point work_start_ = Clock::now();
    Clock::time_point limit_ = Clock::time_point::max();
};

}  // namespace bench
