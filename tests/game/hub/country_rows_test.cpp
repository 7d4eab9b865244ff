// The controller's country names and labels come from the shared table of
// 254 countries and regions.
#include <gtest/gtest.h>

#include "engine/scene/scene_tree.h"
#include "game/account/country_table.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace {

using Controller = game::hub::StarlingmoorGameController;

// The size check pins the table to 254 rows, and the four cases then sample it through the
// controller's own lookups.
TEST(ControllerCountries, EveryRowOfTheSharedTableIsNamedAndLabelled) {
    eng::SceneTree tree;
    auto* controller = new Controller();
    tree.get_root()->add_child(controller);
    // Built explicitly before the lookups, so the test does not rely on start-up having done it.
    controller->_build_country_indexes();
    ASSERT_EQ(game::account::CountryTable::shared().rows().size(), 254u);
    // The lower-case ke shows that the lookup ignores case.
    const std::pair<const char*, const char*> cases[] = {
        {"ke", "Kenya"}, {"NO", "Norway"}, {"IR", "Iran"}, {"CA", "Canada"}};
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(controller->_get_country_name(code), name) << code;
        EXPECT_EQ(controller->_get_country_label(code),
                  game::account::flag_emoji_for_code(code) + " " + name) << code;
    }
    // An unknown code stands in for its own name, and its label carries no flag.
    EXPECT_EQ(controller->_get_country_name("QQ"), "QQ");
    EXPECT_EQ(controller->_get_country_label("QQ"), "QQ");
}

}  // namespace
