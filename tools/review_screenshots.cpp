// Pictures of the Review screen after three solved puzzles: the page as it
// opens, the replay half solved with the whole picture, and the memory quiz
// answered, on a phone, a laptop and a desktop screen.
//
//   review_screenshots [FOLDER]   (default docs/images)
//
// Writes review_<page|replay|quiz>_<phone|laptop|desktop>.png.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/input/pointer_events.h"
#include "engine/platform/application.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "game/review/review_screen.h"
#include "tools/frame_png.h"

namespace {

// The board: a node that carries the solved picture.
class StageBoard : public eng::Node {
    ENG_CLASS(StageBoard, eng::Node)

public:
    eng::Ref<eng::Texture2D> puzzle_texture;
    std::string educational_sentence;

private:
    // The host hands the board out as a plain eng::Node, so these two names are what code without
    // the StageBoard type can look the picture and sentence up by.
    static void bind_members(eng::ClassInfo& c) {
        c.property("puzzle_texture", &StageBoard::puzzle_texture);
        c.property("educational_sentence", &StageBoard::educational_sentence);
    }
};

// A home controller reduced to what the review asks of it.
class StageHost : public game::review::ReviewHost {
public:
    // Borrowed, like `board`: the nodes belong to the tree, and this class frees neither. Stage's
    // constructor must set `root` before controller_node() is called, since that follows the
    // pointer unchecked.
    eng::Node* root = nullptr;
    StageBoard* board = nullptr;
    int solved = 0;
    eng::Node* live_board() override { return board; }
    eng::Node* active_board() override { return board; }
    eng::Node* session_manager() override { return nullptr; }
    int solved_count() const override { return solved; }
    bool debug_prints() const override { return false; }
    eng::Node* controller_node() override { return root->get_parent(); }
    eng::Node* screen_root() override { return root; }
    eng::Node* live_puzzle_host() override { return nullptr; }
    void set_status(std::string_view) override {}
    // The button comes back without a parent, so whoever asked for it has to place it in a tree.
    eng::Button* make_button(std::string_view text, eng::Vector2 min_size) override {
        auto* button = new eng::Button();
        button->set_text(std::string(text));
        button->set_custom_minimum_size(min_size);
        button->set_focus_mode(eng::Control::FOCUS_NONE);
        return button;
    }
    void show_back_home(bool) override {}
    void return_home() override {}
    eng::Node* dictionary_bridge() override { return nullptr; }
    void note_dictionary_word(std::string_view) override {}
};

struct Stage {
    // Member order matters: the renderer and loop are built on `tree` and the screen on `host`, so
    // both must come first. Destruction runs in reverse, which lets the screen go while the host
    // and the nodes still exist.
    eng::SceneTree tree;
    eng::OffscreenRenderer renderer;
    eng::HeadlessLoop loop{tree};
    StageHost host;
    game::review::ReviewScreen screen;

    explicit Stage(eng::Vector2i size, const std::string& user_folder)
        : renderer(tree, size),
          screen(host, game::review::LearningMemory(user_folder + "/memory.cfg", user_folder + "/profile.cfg")) {
        auto* backdrop = new eng::ColorRect();
        backdrop->set_color({0.05, 0.2, 0.26, 1});
        backdrop->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
        tree.get_root()->add_child(backdrop);
        auto* root = new eng::Control();
        root->set_name("StarlingmoorRuntimeRoot");
        root->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
        tree.get_root()->add_child(root);
        // By now `root` hangs under the tree's root, so controller_node() has a parent to return.
        host.root = root;
        host.board = new StageBoard();
        root->add_child(host.board);
        const char* puzzles[][2] = {{"C", "C is for cat."}, {"D", "D is for dog."}, {"A", "A is for apple."}};
        for (const auto& [letter, sentence] : puzzles) {
            // One board plays all three puzzles, each pass overwriting the last picture and
            // sentence, so capture() has to run before the next pass. The count goes up after it:
            // solved_count() reads 0, 1 and 2 during the captures and 3 once the loop ends.
            host.board->puzzle_texture = eng::load_texture(std::string("res://assets/backgrounds/puzzle/") + letter + ".png");
            host.board->educational_sentence = sentence;
            screen.snapshots().capture();
            ++host.solved;
        }
        screen.memory().load_profile();
    }

    bool shoot(const std::string& path) {
        // Steps three frames first, so that what the caller just changed has frames to take effect
        // in before the picture is saved.
        loop.step_frames(3);
        return tools::save_frame_png(renderer, path);
    }

    // Drops the first pieces onto their slots.
    void solve_some(int count) {
        // Events go straight to each piece rather than through the tree, so a piece lying on top
        // cannot take the press. A `count` beyond the last piece does no harm: null pieces are
        // skipped before the slot list is indexed.
        for (int p = 0; p < count; ++p) {
            game::review::ReplayPiece* piece = screen.replay().piece(p);
            if (piece == nullptr) continue;
            piece->deliver_gui_input(*eng::InputEventMouseButton::make({}, eng::MouseButton::Left, true));
            // The motion carries the distance still to go, read after the press: a piece at (300,
            // 500) with its slot at (100, 80) gets (-200, -420).
            piece->deliver_gui_input(*eng::InputEventMouseMotion::make(
                {}, screen.replay().geometry().slots[std::size_t(p)] - piece->get_position()));
            piece->deliver_gui_input(*eng::InputEventMouseButton::make({}, eng::MouseButton::Left, false));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The last argument, 0, keeps a value already set in the environment. Qt reads its platform
    // name when the application starts, so this has to come before ensure_application.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    const std::string folder = argc > 1 ? argv[1] : "docs/images";
    const std::string user_folder = folder + "/.review_screenshots_user";
    struct Screen {
        const char* name;
        eng::Vector2i size;
    };
    int written = 0;
    for (const Screen& screen : {Screen{"phone", {390, 844}}, Screen{"laptop", {1280, 720}}, Screen{"desktop", {1920, 1080}}}) {
        // A new tree, host and screen for each size, destroyed at the end of the pass; only
        // `user_folder` is shared between passes.
        Stage stage(screen.size, user_folder);
        stage.screen.open();
        // shoot() adds 1 when the PNG was saved and 0 when not, so a failed picture does not stop
        // the rest. Three sizes with three pictures each make the 9 that the exit code is checked
        // against.
        written += stage.shoot(folder + "/review_page_" + screen.name + ".png");
        stage.screen.repeat();
        stage.solve_some(5);
        written += stage.shoot(folder + "/review_replay_" + screen.name + ".png");
        stage.screen.scroll_by(100000);
        stage.screen.answer(0);
        written += stage.shoot(folder + "/review_quiz_" + screen.name + ".png");
    }
    // With an error code passed in, remove_all reports a failure there instead of throwing, so a
    // leftover folder does not change the exit code. The last Stage is already gone at this point.
    std::error_code ignored;
    std::filesystem::remove_all(user_folder, ignored);
    return written == 9 ? 0 : 1;
}
