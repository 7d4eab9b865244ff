// Where a reward's words find room: the free box nearest the wanted place,
// kept a gap from every taken box, inside the band, or none.
#include <gtest/gtest.h>

#include "game/board/reward_room.h"

namespace game::board {
namespace {

TEST(RewardRoom, TheNearestFreeBoxKeepsItsGapOrThereIsNone) {
    const eng::Rect2 band{{0, 0}, {400, 300}};
    const eng::Rect2 picture{{100, 50}, {200, 150}};
    struct Case {
        const char* what;
        eng::Vector2 size, centre;
        std::optional<eng::Rect2> expected;
    };
    const Case cases[] = {
        {"free where wanted", {50, 20}, {50, 250}, eng::Rect2({25, 240}, {50, 20})},
        {"over the picture: just below it", {100, 40}, {200, 180}, eng::Rect2({150, 208}, {100, 40})},
        {"past the band's edge: moved in", {60, 30}, {395, 295}, eng::Rect2({340, 270}, {60, 30})},
        {"taller than the band", {50, 301}, {200, 150}, std::nullopt},
        {"wider than any free strip", {390, 120}, {200, 150}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(free_box(band, {picture}, c.size, c.centre, 8.0), c.expected);
    }
}

}  // namespace
}  // namespace game::board
