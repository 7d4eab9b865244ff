// Runs the game (or one scene file) without a window for a span of game time
// and writes the last frame as a PNG.
//
//   screenshot [--seconds S] [--size WxH] [--out FILE] [--scene PATH] [--tap X,Y@T]... [--solve T[:N]]...
//              [--press X,Y@T:D]... [--press-word WORD@T:D]... [--type TEXT@T]... [--resize WxH@T]...
//              [--shot FILE@T]... [--drawn]
//
// Each --tap touches the screen at pixel X,Y once T seconds of game time have
// passed, so a picture can show a page reached by buttons; --solve T drags
// every loose piece of the puzzle in play to its place at T, as a player does
// (--solve T:N only the first N, for a puzzle half done). A whole session
// plays in one run: --press holds the mouse down for D seconds (a long press;
// --press-word on the loose piece that carries WORD),
// --type types text into the focused field, --resize turns or resizes the
// window, and each --shot writes the frame as it stands at T. With --drawn
// every frame is painted as the game's window paints it (only what changed,
// none when nothing did), and each shot is checked against a paint of the
// same moment from nothing: a differing one is named, its fresh paint beside it.
//
// Game time runs on the fake clock in fixed 1/60 s frames, so a 10 s run
// takes as long as computing it, and the same run gives the same picture.
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <optional>
#include <vector>
#include <string>
#include <string_view>
#include <utility>

#include "engine/input/input_injector.h"
#include "engine/os/write_behind_file.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "game/account/profile_file.h"
#include "game/app/game_setup.h"
#include "game/app/user_folder_claim.h"
#include "tools/frame_compare.h"
#include "tools/fresh_user_folder.h"
#include "tools/solve_board.h"

namespace {

struct Options {
    double seconds = 3.0;
    eng::Vector2i size{1280, 720};
    std::string out = "screenshot.png";
    std::string scene;  // empty: the whole game
    struct Tap {
        enum class Kind { Touch, Solve, Press, Release, Type, Resize, Shot };
        double at_seconds;
        eng::Vector2 point;
        Kind kind = Kind::Touch;
        int pieces = -1;     // pieces to solve; -1: all
        std::string text{};    // typed text, the PNG a shot writes, or the word a press looks for
        eng::Vector2i size{};  // the window's new size
    };
    std::vector<Tap> taps;  // in time order
    bool drawn = false;     // every frame painted through the draw hook
};

void usage() {
    std::fprintf(stderr,
                 "usage: screenshot [--seconds S] [--size WxH] [--out FILE] [--scene PATH]\n"
                 "  --seconds  game time to run before the picture (default 3, at most 600)\n"
                 "  --size     frame size in pixels (default 1280x720)\n"
                 "  --out      PNG file to write (default screenshot.png)\n"
                 "  --scene    a scene file to show instead of starting the game\n"
                 "  --tap      X,Y@T: touch pixel X,Y after T seconds of game time (repeatable)\n"
                 "  --solve    T[:N]: after T seconds, drag every loose piece (or the first N) of the puzzle in play home\n"
                 "             (repeatable)\n"
                 "  --press    X,Y@T:D: hold the mouse down at X,Y from T for D seconds (repeatable)\n"
                 "  --press-word WORD@T:D: the same on the loose piece that carries WORD (repeatable)\n"
                 "  --type     TEXT@T: type TEXT after T seconds (repeatable)\n"
                 "  --resize   WxH@T: give the window a new size after T seconds (repeatable)\n"
                 "  --shot     FILE@T: write the frame as it stands after T seconds to FILE (repeatable)\n"
                 "  --drawn    paint every frame as the window does and check each shot against a fresh paint\n");
}

std::optional<eng::Vector2i> parse_size(std::string_view text) {
    int w = 0, h = 0;
    char extra = 0;
    if (std::sscanf(std::string(text).c_str(), "%dx%d%c", &w, &h, &extra) != 2) return std::nullopt;
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return std::nullopt;
    return eng::Vector2i(w, h);
}

// Splits "VALUE@T" at its last '@'; nothing when T is no time in range.
std::optional<std::pair<std::string, double>> split_at_time(std::string_view text) {
    const std::size_t at = text.rfind('@');
    if (at == std::string_view::npos) return std::nullopt;
    const std::string time(text.substr(at + 1));
    char* end = nullptr;
    const double seconds = std::strtod(time.c_str(), &end);
    if (time.empty() || !end || *end != '\0' || !(seconds >= 0.0 && seconds <= 600.0)) return std::nullopt;
    return std::pair{std::string(text.substr(0, at)), seconds};
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--drawn") {
            options.drawn = true;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        const std::string_view value = argv[++i];
        if (flag == "--seconds") {
            const std::string text(value);  // kept alive while `end` points into it
            char* end = nullptr;
            options.seconds = std::strtod(text.c_str(), &end);
            if (!end || *end != '\0' || !(options.seconds >= 0.0 && options.seconds <= 600.0)) return std::nullopt;
        } else if (flag == "--size") {
            const auto size = parse_size(value);
            if (!size) return std::nullopt;
            options.size = *size;
        } else if (flag == "--out") {
            options.out = value;
        } else if (flag == "--scene") {
            options.scene = value;
        } else if (flag == "--tap") {
            double x = 0, y = 0, at = 0;
            char extra = 0;
            if (std::sscanf(std::string(value).c_str(), "%lf,%lf@%lf%c", &x, &y, &at, &extra) != 3) return std::nullopt;
            if (!(at >= 0.0 && at <= 600.0)) return std::nullopt;
            options.taps.push_back({at, {x, y}});
        } else if (flag == "--solve") {
            double at = 0;
            int pieces = -1;
            char extra = 0;
            const std::string text(value);
            const int read = std::sscanf(text.c_str(), "%lf:%d%c", &at, &pieces, &extra);
            if ((read != 1 && read != 2) || !(at >= 0.0 && at <= 600.0) || (read == 2 && pieces < 0)) return std::nullopt;
            options.taps.push_back({at, {}, Options::Tap::Kind::Solve, read == 2 ? pieces : -1});
        } else if (flag == "--press") {
            double x = 0, y = 0, at = 0, hold = 0;
            char extra = 0;
            if (std::sscanf(std::string(value).c_str(), "%lf,%lf@%lf:%lf%c", &x, &y, &at, &hold, &extra) != 4) return std::nullopt;
            if (!(at >= 0.0 && at <= 600.0) || !(hold > 0.0 && hold <= 60.0)) return std::nullopt;
            options.taps.push_back({at, {x, y}, Options::Tap::Kind::Press});
            options.taps.push_back({at + hold, {x, y}, Options::Tap::Kind::Release});
        } else if (flag == "--press-word") {
            const std::string text(value);
            const std::size_t colon = text.rfind(':');
            const auto split = colon == std::string::npos ? std::nullopt : split_at_time(text.substr(0, colon));
            char* end = nullptr;
            const double hold = split ? std::strtod(text.c_str() + colon + 1, &end) : 0.0;
            if (!split || split->first.empty() || !end || *end != '\0' || !(hold > 0.0 && hold <= 60.0)) return std::nullopt;
            options.taps.push_back({split->second, {}, Options::Tap::Kind::Press, -1, split->first});
            options.taps.push_back({split->second + hold, {}, Options::Tap::Kind::Release, -1, split->first});
        } else if (flag == "--type" || flag == "--shot" || flag == "--resize") {
            const auto split = split_at_time(value);
            if (!split || split->first.empty()) return std::nullopt;
            Options::Tap tap{split->second, {}};
            if (flag == "--resize") {
                const auto size = parse_size(split->first);
                if (!size) return std::nullopt;
                tap.kind = Options::Tap::Kind::Resize;
                tap.size = *size;
            } else {
                tap.kind = flag == "--type" ? Options::Tap::Kind::Type : Options::Tap::Kind::Shot;
                tap.text = split->first;
            }
            options.taps.push_back(tap);
        } else {
            return std::nullopt;
        }
    }
    std::ranges::stable_sort(options.taps, {}, &Options::Tap::at_seconds);
    return options;
}

bool save(const eng::Image& image, const std::string& file) {
    if (image.save_png(file)) return true;
    std::fprintf(stderr, "screenshot: cannot write %s\n", file.c_str());
    return false;
}

// The frame as it stands: painted now, or as the draw hook last painted it
// (then checked against a paint from nothing, which is written beside it
// when the two differ).
bool save_frame(eng::OffscreenRenderer& renderer, eng::SceneTree& tree, bool drawn, const std::string& file) {
    if (!drawn) renderer.render();
    const eng::Image shown = renderer.get_image();
    if (!save(shown, file)) return false;
    if (!drawn) return true;
    const eng::Image fresh = eng::render_afresh_to_image(tree, renderer.get_size());
    const int differing = tools::clearly_differing_pixels(shown, fresh);
    if (differing >= 0 && differing <= 40) return true;
    const std::string fresh_file = file + ".fresh.png";
    std::printf("screenshot: %s differs from a fresh paint in %d pixels (%s)\n", file.c_str(), differing,
                fresh_file.c_str());
    return save(fresh, fresh_file);
}

bool start(eng::SceneTree& tree, const Options& options) {
    if (options.scene.empty()) return game::app::start_game(tree);
    game::app::register_app_classes();
    std::string error;
    const auto scene = eng::load_scene(options.scene, &error);
    eng::Node* root = scene ? scene->instantiate() : nullptr;
    if (!root) {
        std::fprintf(stderr, "screenshot: cannot load %s: %s\n", options.scene.c_str(), error.c_str());
        return false;
    }
    tree.get_root()->add_child(root);
    tree.set_current_scene(root);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        usage();
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto user_folder = tools::fresh_user_folder_unless_named("qbk_screenshot");
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);

    eng::SceneTree tree;
    eng::OffscreenRenderer renderer(tree, options->size);  // the viewport has its size before the game starts
    if (options->drawn) renderer.install_as_draw_hook();
    if (!start(tree, *options)) return 1;
    eng::HeadlessLoop loop(tree);
    eng::InputInjector input(tree);
    eng::Vector2 held;  // where the mouse went down
    for (const Options::Tap& tap : options->taps) {
        if (tap.at_seconds > options->seconds) break;
        loop.advance_seconds(std::max(0.0, tap.at_seconds - loop.elapsed()));
        using Kind = Options::Tap::Kind;
        switch (tap.kind) {
            case Kind::Solve:
                tools::solve_live_board(tree, loop, tap.pieces);
                continue;
            case Kind::Shot:
                if (!save_frame(renderer, tree, options->drawn, tap.text)) return 1;
                std::printf("screenshot: %s at %.2f s\n", tap.text.c_str(), loop.elapsed());
                continue;
            case Kind::Resize:
                renderer.set_size(tap.size);
                break;
            case Kind::Press: {
                const auto point = tap.text.empty() ? std::optional(tap.point) : tools::loose_word_point(tree, tap.text);
                if (!point) {
                    std::fprintf(stderr, "screenshot: no loose piece carries \"%s\" at %.2f s\n", tap.text.c_str(), loop.elapsed());
                    return 1;
                }
                held = *point;
                input.mouse_move(held);
                loop.step();
                input.mouse_press(held);
                break;
            }
            case Kind::Release:
                input.mouse_release(held);
                break;
            case Kind::Type:
                input.type_text(tap.text);
                break;
            case Kind::Touch:
                input.tap(tap.point);
                break;
        }
        loop.step();
    }
    loop.advance_seconds(std::max(0.0, options->seconds - loop.elapsed()));
    game::account::ProfileFile::finish_writes_behind();  // the game's own folder gets its last progress save
    eng::files::WriteBehindFile::finish_all();           // and its last answers and daily loop
    if (!save_frame(renderer, tree, options->drawn, options->out)) return 1;
    const eng::Vector2i size = renderer.get_size();
    std::printf("screenshot: %s (%lldx%lld, %.2f s of game time, %llu frames)\n", options->out.c_str(),
                static_cast<long long>(size.x), static_cast<long long>(size.y), loop.elapsed(),
                static_cast<unsigned long long>(loop.frames()));
    return 0;
}
