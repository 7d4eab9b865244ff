// Pictures of the dictionary drawer opened by a long press on "apple" in
// English, Persian, Chinese and Hindi, on a phone and a desktop screen.
//
//   drawer_screenshots [FOLDER]   (default docs/images)
//
// Writes drawer_<language>_<phone|desktop>.png.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/application.h"
#include "engine/render/image.h"
#include "game/app/app_identity.h"
#include "tools/drawer_stage.h"
#include "tools/fresh_user_folder.h"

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
    for (const Screen& screen : {Screen{"phone", {390, 844}}, Screen{"laptop", {1280, 720}}, Screen{"desktop", {1920, 1080}}}) {
        tools::DrawerStage stage(screen.size);
        if (stage.controller == nullptr) return 1;
        for (const char* language : {"en", "fa", "zh", "hi"}) {
            stage.long_press("apple", language);
            stage.loop.advance_seconds(0.5);
            stage.renderer.render();
            const std::string path = folder + "/drawer_" + language + "_" + screen.name + ".png";
            if (!stage.renderer.get_image().save_png(path)) {
                std::fprintf(stderr, "could not write %s\n", path.c_str());
                return 1;
            }
            std::printf("%s\n", path.c_str());
            ++written;
        }
    }
    return written == 12 ? 0 : 1;
}
