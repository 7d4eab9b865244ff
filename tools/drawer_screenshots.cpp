// Pictures of the dictionary drawer opened by a long press on "apple" in
// English, Persian, Chinese and Hindi, on a phone, a laptop and a desktop
// screen, and on "for" of the language route's fourth board sentence in
// Persian, a line that mixes Persian with a Latin letter.
//
//   drawer_screenshots [FOLDER]   (default docs/images)
//
// Writes drawer_<language>_<phone|laptop|desktop>.png and
// drawer_fa_mixed_<phone|laptop|desktop>.png.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/application.h"
#include "engine/render/image.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "tools/drawer_stage.h"
#include "tools/fresh_user_folder.h"

namespace {

eng::ScrollContainer* find_scroll(eng::Node* node) {
    if (node == nullptr) return nullptr;
    if (auto* scroll = dynamic_cast<eng::ScrollContainer*>(node)) return scroll;
    for (eng::Node* child : node->get_children()) {
        if (auto* found = find_scroll(child)) return found;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    const auto user_folder = tools::fresh_user_folder_unless_named("qbk_drawer_screenshots");
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    const std::string folder = argc > 1 ? argv[1] : "docs/images";
    struct Screen {
        const char* name;
        eng::Vector2i size;
    };
    int written = 0;
    const auto save = [&](tools::DrawerStage& stage, const std::string& path) {
        stage.loop.advance_seconds(0.5);
        stage.renderer.render();
        if (!stage.renderer.get_image().save_png(path)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return false;
        }
        std::printf("%s\n", path.c_str());
        ++written;
        return true;
    };
    for (const Screen& screen : {Screen{"phone", {390, 844}}, Screen{"laptop", {1280, 720}}, Screen{"desktop", {1920, 1080}}}) {
        tools::DrawerStage stage(screen.size);
        if (stage.controller == nullptr) return 1;
        for (const char* language : {"en", "fa", "zh", "hi"}) {
            stage.long_press("apple", language);
            if (!save(stage, folder + "/drawer_" + language + "_" + screen.name + ".png")) return 1;
        }
        stage.board->set_generated_payload(stage.route_puzzle(3));
        stage.long_press("for", "fa");
        stage.loop.advance_seconds(0.5);
        // Scrolled down to the sentence and its smooth translation.
        if (auto* scroll = find_scroll(stage.drawer())) scroll->ensure_control_visible(stage.drawer()->examples_box());
        if (!save(stage, folder + "/drawer_fa_mixed_" + screen.name + ".png")) return 1;
    }
    return written == 15 ? 0 : 1;
}
