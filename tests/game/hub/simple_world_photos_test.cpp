// The simple worlds through the real START road with the packaged pictures:
// ten solved puzzles in a row of each world show that world's own photos,
// and not one photo over and over.
#include "engine/core/string_utils.h"
#include "tests/game/hub/play_road_fixture.h"

namespace hub_test {
namespace {

struct World {
    int card;  // the world's card on the PLAY PUZZLE page
    const char* mode;
    std::vector<const char*> own;  // where the world's own photos lie
};

void PrintTo(const World& world, std::ostream* out) { *out << world.mode; }

const World kWorlds[] = {
    {5, "simple_general", {"/puzzle/general/", "/puzzle/play/"}},
    {6, "simple_animals", {"/puzzle/animals/"}},
    {7, "simple_historic_buildings", {"/puzzle/puzzle", "/puzzle/history/"}},
    {8, "simple_nature", {"/puzzle/nature/"}},
    {9, "simple_birds", {"/puzzle/birds/"}},
};

class SimpleWorldPhotos : public PlayRoad, public ::testing::WithParamInterface<World> {
protected:
    // Quarter-second frames for the celebration and the hub's page waits.
    eng::HeadlessLoop coarse{tree, 0.25};

    // The fixture's road to START, with the page waits in coarse frames.
    void start(int card) {
        tap(controller->home_buttons().front());
        bring_into_view(controller->world_cards()[std::size_t(card)]);
        tap(controller->world_cards()[std::size_t(card)]);
        coarse.advance_seconds(1.3);
        tap(controller->setup_button("next"));
        tap(controller->piece_count_chips().front());
        coarse.advance_seconds(1.3);
        tap(controller->setup_button("start"));
        loop.step_frames(2);
    }
};

TEST_P(SimpleWorldPhotos, TenPuzzlesInARowShowTheWorldsOwnPhotos) {
    const World& world = GetParam();
    start_on_hub();
    controller->debug_prints = false;
    int own = 0;
    std::set<std::string> shown;
    for (int puzzle = 0; puzzle < 10; ++puzzle) {
        start(world.card);
        ASSERT_NE(board(), nullptr);
        ASSERT_EQ(controller->_qbk_selected_puzzle_mode, world.mode);
        const std::string path = board()->get_current_image_path();
        shown.insert(path);
        bool of_world = false;
        for (const char* folder : world.own) of_world = of_world || eng::contains(path, folder);
        own += of_world;
        EXPECT_TRUE(of_world) << "puzzle " << puzzle + 1 << ": " << path;
        lock_all_now();  // solved: the celebration plays and the game goes home
        coarse.advance_seconds(3.75);
        ASSERT_TRUE(controller->home_hub_panel()->is_visible());
        coarse.advance_seconds(1.3);
    }
    EXPECT_GE(own, 8);
    EXPECT_GE(shown.size(), 5u) << "the puzzles vary their photo";
}

INSTANTIATE_TEST_SUITE_P(EachWorld, SimpleWorldPhotos, ::testing::ValuesIn(kWorlds),
                         [](const ::testing::TestParamInfo<World>& info) { return std::string(info.param.mode); });

}  // namespace
}  // namespace hub_test
