// Pictures of the account screen, the language and country screen and the
// home hub in the real game, in English and in Persian, on a phone and a
// desktop screen.
//
//   account_screenshots [FOLDER]   (default docs/images)
//
// Writes account_, language_ and hub_<en|fa>_<phone|desktop>.png.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "engine/thread/task_pool.h"
#include "game/account/account_contract.h"
#include "game/app/app_identity.h"
#include "game/app/game_setup.h"
#include "game/app/qbk_launcher.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/intro/intro_skip.h"
#include "tools/frame_png.h"

namespace {

using Controller = game::hub::StarlingmoorGameController;
namespace contract = game::account::contract;

struct Player {
    const char* language;
    const char* country;
    const char* first_name;
    const char* last_name;
    const char* search;  // typed into the language screen's search ("" for none)
};
constexpr Player kPlayers[] = {
    {"en", "CA", "Mina", "Rose", "Fran"},
    {"fa", "IR", "\xD9\x85\xDB\x8C\xD9\x86\xD8\xA7", "\xD8\xB1\xD8\xB6\xD8\xA7\xDB\x8C\xDB\x8C", ""},  // Mina Rezaei
};

void set_text(Controller& controller, const eng::KeyName& field, const std::string& text) {
    if (auto* input = controller.get(field).as<eng::LineEdit>()) input->set_text(text);
}

// Runs the game to the home hub in the player's language, then shows each screen.
int shoot(eng::Vector2i size, const Player& player, const std::string& folder, const std::string& device) {
    eng::SceneTree tree;
    eng::OffscreenRenderer renderer(tree, size);
    eng::HeadlessLoop loop{tree};
    if (!game::app::create_game(tree)) return 0;
    auto* launcher = dynamic_cast<game::app::QBKLauncher*>(tree.get_current_scene());
    if (launcher == nullptr || game::intro::skip_intro(launcher->intro_instance()) == nullptr) return 0;
    loop.step();
    auto* controller = launcher->runtime_instance()->get_node_as<Controller>("MainGame/StarlingmoorRoot");
    if (controller == nullptr) return 0;
    loop.step_frames(13);
    loop.advance_seconds(1.3);
    controller->_select_country_everywhere(player.country);
    controller->_apply_locale_from_country(player.country);

    controller->_on_account_pressed();  // the hub's MY ACCOUNT
    set_text(*controller, contract::first_name_input, player.first_name);
    set_text(*controller, contract::last_name_input, player.last_name);
    set_text(*controller, contract::email_input, "mina@example.com");
    set_text(*controller, contract::birth_date_input, "2016-04-23");
    controller->_select_age_option(10);
    loop.step_frames(3);
    const std::string suffix = std::string(player.language) + "_" + device + ".png";
    int written = tools::save_frame_png(renderer, folder + "/account_" + suffix) ? 1 : 0;

    controller->_qbk_return_to_home_from_anywhere_aaa();
    loop.step_frames(2);
    controller->_on_language_button_pressed();
    if (*player.search != '\0') {  // as typed: the list and the flag show the first country found
        set_text(*controller, contract::language_search_input, player.search);
        controller->call(contract::on_language_search_changed, std::string(player.search));
    }
    loop.step_frames(3);
    written += tools::save_frame_png(renderer, folder + "/language_" + suffix) ? 1 : 0;

    controller->call(contract::hide_language_panel);  // CLOSE: the hub keeps the saved country
    controller->_qbk_return_to_home_from_anywhere_aaa();
    loop.step_frames(3);
    written += tools::save_frame_png(renderer, folder + "/hub_" + suffix) ? 1 : 0;
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    const std::string folder = argc > 1 ? argv[1] : "docs/images";
    // The profile files of this run stay out of the player's own folder.
    const std::string user_folder = folder + "/.account_screenshots_user";
    setenv("QBK_USER_DIR", user_folder.c_str(), 1);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    int written = 0;
    for (const Player& player : kPlayers) {
        written += shoot({390, 844}, player, folder, "phone");
        written += shoot({1920, 1080}, player, folder, "desktop");
    }
    std::error_code ignored;
    std::filesystem::remove_all(user_folder, ignored);
    return written == 12 ? 0 : 1;
}
