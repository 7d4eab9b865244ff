// HOME at the top leaves a side page for the hub as a player meets it: the
// review, language, account and guide pages each close, and the hub's own
// buttons take the next tap, whichever page was open.
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

using SidePageHome = HubFixture;

TEST_F(SidePageHome, HomeAtTheTopClosesEachSidePageAndTheHubTakesTheNextTap) {
    start_on_hub();
    const std::vector<eng::Button*> buttons = controller->home_buttons();
    const struct {
        const char* page;
        eng::Button* button;
    } pages[] = {{"review", buttons[2]}, {"guide", buttons[3]}, {"language", buttons[4]}, {"account", buttons[5]}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        tap(page.button);
        wait_ms(1300);
        ASSERT_FALSE(controller->home_hub_panel()->is_visible_in_tree()) << "the page opened";
        tap(controller->top_home_button());
        wait_ms(1300);
        EXPECT_TRUE(controller->home_hub_panel()->is_visible_in_tree());
        for (eng::Control* screen : controller->side_screens()) {
            EXPECT_FALSE(screen->is_visible_in_tree()) << screen->get_name();
        }
        EXPECT_EQ(controller->status_text(), "Home");
    }
}

}  // namespace
}  // namespace hub_test
