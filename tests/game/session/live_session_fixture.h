// A real session over the real board and generator on the headless loop:
// the board in the live puzzle host, a generator whose lesson engines are a
// stand-in serving one lesson unit, and pictures painted into a temporary
// per-user folder.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/pointer_events.h"
#include "engine/os/log.h"
#include "engine/render/image.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "game/app/game_setup.h"
#include "game/board/puzzle_board.h"
#include "game/generator/generator_contract.h"
#include "game/generator/puzzle_generator.h"
#include "game/lessons/lessons_contract.h"
#include "game/session/puzzle_session_manager.h"
#include "game/session/session_contract.h"
#include "tests/support/signal_log.h"
#include "tests/support/live_puzzle_host.h"
#include "tests/support/temp_user_folder.h"

namespace live_session_test {

using game::board::PuzzleBoard;
using game::board::QBKPuzzlePiece;
using game::generator::PuzzleGenerator;
using game::session::PuzzleSessionManager;
namespace gk = game::generator::contract::keys;

// Lesson engines serving whatever `unit` holds (an empty one: nothing).
class StandInLessons : public eng::Node {
    ENG_CLASS(StandInLessons, eng::Node)

public:
    // Called with the requested position. While it is unset the answer is an empty dictionary,
    // which the session treats as a failed generation and retries.
    std::function<eng::Dictionary(std::int64_t)> unit;
    // Lets a test tell a retry that reached the lessons from one that was ended before it.
    int requests = 0;

private:
    static void bind_members(eng::ClassInfo& c) {
        // Bound under the contract's name, because callers reach this node by method name and not
        // through a C++ base class.
        c.method(game::lessons::contract::language_global_priority_unit,
                 [](StandInLessons& s, std::int64_t position, std::int64_t, const std::string&) {
                     // Counted before `unit` is looked at, so requests answered with nothing count
                     // too.
                     ++s.requests;
                     return s.unit ? s.unit(position) : eng::Dictionary();
                 });
    }
};

// An opening-A lesson whose prepared picture is `picture`.
inline eng::Dictionary opening_lesson(const std::string& picture, std::int64_t position) {
    // The picture path is passed on unchecked, so a test can name a missing file on purpose. The
    // puzzle id follows the position: position 0 gives id 1, position 4 gives id 5.
    return eng::Dictionary{{gk::word, "apple"},
                           {gk::letter, "A"},
                           {gk::sentence_text, "A is for apple"},
                           {gk::word_tokens, eng::PackedStringArray{"A", "is", "for", "apple"}},
                           {gk::puzzle_id, 1 + position},
                           {gk::kids_language_opening_a_asset_lock, true},
                           {gk::kids_language_opening_a_asset_path, picture}};
}

// Wires manager, board, generator and lessons into one tree, so a test drives the session through
// start() and reads the result from the signals, the log and the board.
class LiveSession : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the folder outlives the tree and whatever its
    // nodes still do with files. The loop refers to the tree and must come after it.
    TempUserFolder user;
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::log::Capture log;
    // Plain pointers to nodes that belong to the tree once they are added. A test that takes one
    // out must delete it itself.
    PuzzleBoard* board = nullptr;
    PuzzleGenerator* generator = nullptr;
    StandInLessons* lessons = nullptr;
    PuzzleSessionManager* manager = nullptr;
    SignalLog signals;

    void SetUp() override {
        // Comes before the nodes are made and added, so that the classes are known by the time
        // anything looks them up.
        game::app::register_app_classes();
        if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({1920, 1080});
        eng::Control* host = add_live_puzzle_host(tree.get_root());
        board = new PuzzleBoard();
        board->set_name("PuzzleBoard");
        board->debug_prints = false;
        board->qbk_build_timing_log_enabled_aaa = false;
        board->qbk_top_anchor_crop_debug_aaa = false;
        host->add_child(board);

        generator = new PuzzleGenerator();
        generator->set_name("PuzzleGenerator");
        generator->debug_prints = false;
        lessons = new StandInLessons();
        lessons->set_name("LessonEngines");
        // Added while the generator is still outside the tree, so the lessons are already in place
        // when the generator enters it.
        generator->add_child(lessons);
        tree.get_root()->add_child(generator);

        manager = new PuzzleSessionManager();
        manager->set_name("PuzzleSessionManager");
        // Set before the manager is added; otherwise it could boot a session on ready, before the
        // test has served a lesson.
        manager->auto_boot_on_ready = false;
        // Must match the name and parent given to the generator above.
        manager->generator_node_path = eng::NodePath("/root/PuzzleGenerator");
        // Keeps the outcome independent of the machine running the test. Android confirms the
        // board in later frames, so tests of that path set the name themselves.
        manager->platform_name = "Linux";
        tree.get_root()->add_child(manager);
        signals.watch(*manager, {game::session::contract::session_started.text,
                                 game::session::contract::session_paused.text});
        loop.step_frames(2);
    }

    // A picture of bands and discs, so every cut has something to show.
    std::string paint_picture(const std::string& name, int w = 640, int h = 360) {
        eng::Image image = eng::Image::create(w, h);
        // Red grows with x and green with y, while blue flips between squares of 40 pixels. At
        // (40, 0) the sum is 1, so blue is on; at (40, 40) it is 2, so blue is off.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.set_pixel(x, y, {double(x) / w, double(y) / h, double((x / 40 + y / 40) % 2), 1});
        // EXPECT is needed here because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(image.save_jpg(user.file(name)));
        return "user://" + name;
    }

    void serve_opening_lesson(const std::string& picture) {
        // The lambda holds its own copy of the path, since the generator may ask long after the
        // argument is gone. Replacing `unit` doesn't empty the generator's cache; tests that
        // change lessons after a successful generation clear it themselves.
        lessons->unit = [picture](std::int64_t position) { return opening_lesson(picture, position); };
    }

    // START as the home hub gives it.
    void start(int pieces = 12) {
        // Setup, board and index have to be in place first, because start_session may build the
        // whole board before it returns.
        manager->set_quillbrook_puzzle_setup("language", pieces, "classic", "auto_fullscreen", "mint");
        manager->set_board_node(board);
        manager->set_start_index(1);
        manager->start_session();
    }

    std::size_t started_count() const { return signals.named("session_started").size(); }

    std::size_t lines_with(const std::string& fragment) const {
        std::size_t count = 0;
        // Counts lines and not occurrences, over the whole test so far. Expected numbers are
        // therefore running totals.
        for (const std::string& line : log.printed()) count += line.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }

    QBKPuzzlePiece* piece_with_id(int id) const {
        // Searches by id because the list order need not follow it. References that yield null are
        // skipped, and an unknown id gives null.
        for (const auto& ref : board->pieces) {
            if (QBKPuzzlePiece* p = ref.get(); p && p->piece_id == id) return p;
        }
        return nullptr;
    }

    void send(const std::shared_ptr<eng::InputEvent>& event) {
        // Stepping a frame after each event lets the press take effect before the motion arrives,
        // and the motion before the release.
        tree.push_input(event);
        loop.step();
    }

    // Drags a piece by the mouse so that its corner lands on its home.
    void drag_home(QBKPuzzlePiece* piece) {
        // Raises the piece above its neighbours, so that the press lands on it and not on one
        // overlapping it.
        piece->set_z_index(eng::CanvasItem::kZMax);
        const eng::Vector2 grab = piece->get_size() / 2.0;
        const eng::Vector2 from = piece->get_global_transform_with_canvas().xform(grab);
        // Adding the same grab offset puts the corner on its home and not the centre: with home
        // (100, 50) and size 80 by 80, the pointer ends at (140, 90).
        const eng::Vector2 to = piece->home_pos + grab;
        send(eng::InputEventMouseButton::make(from, eng::MouseButton::Left, true));
        // The motion carries the held button in its mask, so it reads as a drag and not as a
        // hover.
        send(eng::InputEventMouseMotion::make(to, to - from, eng::mouse_button_mask_bit(eng::MouseButton::Left)));
        send(eng::InputEventMouseButton::make(to, eng::MouseButton::Left, false));
        // Gives the board a little loop time after the release, before callers look at `locked`.
        loop.advance_seconds(0.07);
    }
};

}  // namespace live_session_test
