// An embedder that returns from main while the workers still paint words
// readied ahead: the program must end cleanly (exit code 0), the engine
// stopping its own workers before what they use goes away. Run without
// arguments it runs itself a few times as a child and fails if any child
// does not end cleanly; with --child it is one such run.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/render/style_box_flat.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"

extern char** environ;

namespace {

constexpr int kRuns = 5;
constexpr int kWords = 600;

int one_run(int argc, char** argv) {
    eng::platform::ensure_application(eng::AppInfo{"leave_main", "leave_main", "QBK_", "leave_main.ini"}, argc, argv);
    eng::SceneTree tree;
    if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({800, 600});
    const eng::Ref<eng::StyleBoxFlat> card = eng::make_flat_style({0.9, 0.8, 0.3, 1}, {0.3, 0.2, 0.1, 1}, 3, 12);
    card->set_shadow_size(8);
    std::vector<eng::CanvasItem*> items;
    for (int i = 0; i < kWords; ++i) {
        const std::string word = "A long word to paint number " + std::to_string(i);
        render_test::Drawn* item = render_test::drawn(
            [word, card](render_test::Drawn& d) {
                d.draw_style_box(card, eng::Rect2(0, 0, 300, 60));
                d.draw_string({10, 40}, word, 28, {0.1, 0.1, 0.1, 1});
            },
            {double(i % 2) * 400, double(i / 2 % 10) * 60});
        tree.get_root()->add_child(item);
        items.push_back(item);
    }
    eng::prepare_pixels_behind(items);
    return 0;  // while the workers paint
}

// Runs this program once more with --child; true when it exited with 0.
bool child_ends_cleanly(const char* self) {
    char child_flag[] = "--child";
    char* const args[] = {const_cast<char*>(self), child_flag, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) != 0) {
        std::perror("posix_spawn");
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    if (WIFSIGNALED(status)) std::fprintf(stderr, "child ended by signal %d\n", WTERMSIG(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return one_run(argc, argv);
    int failed = 0;
    for (int run = 0; run < kRuns; ++run) failed += child_ends_cleanly(argv[0]) ? 0 : 1;
    std::printf("%d of %d runs that left main while painting ended cleanly\n", kRuns - failed, kRuns);
    return failed == 0 ? 0 : 1;
}
