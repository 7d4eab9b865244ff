// The three page background switchers and the cover fit of qbk_bg_2.
#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "game/app/app_contract.h"
#include "game/app/background_manager.h"
#include "game/app/qbk_bg2.h"
#include "game/app/qbk_bg_2.h"

using namespace game::app;

namespace {

// A picture size of zero means no texture is set. The position is deliberately not the origin, so
// a test can see whether fitting moved the page.
eng::Sprite2D* sprite(eng::Node& parent, const char* name, eng::Vector2i picture = {0, 0}) {
    auto* page = new eng::Sprite2D();
    page->set_name(name);
    page->set_position({5, 7});
    if (picture.x > 0) page->set_texture(eng::ImageTexture::create_from_image(eng::Image::create(picture.x, picture.y)));
    parent.add_child(page);
    return page;
}

// Gives one digit per page in the order passed, so "010" means only the second is shown.
std::string visible(std::initializer_list<eng::CanvasItem*> pages) {
    std::string out;
    for (eng::CanvasItem* page : pages) out += page->is_visible() ? "1" : "0";
    return out;
}

class PageBackgroundsTest : public ::testing::Test {
protected:
    // Held by pointer because the tree must be built after install_viewport_root() has run. A
    // plain member would be constructed before SetUp.
    std::unique_ptr<eng::SceneTree> tree;

    void SetUp() override {
        eng::install_viewport_root();
        tree = std::make_unique<eng::SceneTree>();
        eng::viewport_of(tree->get_root())->set_size({1280, 720});
    }
};

}  // namespace

TEST(CoverScale, CoversTheViewport) {
    // The larger ratio wins: 1280 / 1000 = 1.28 and 720 / 500 = 1.44, so 1.44 leaves no gap. In
    // the second case both ratios are 2 / 3.
    EXPECT_DOUBLE_EQ(QbkBg_2::cover_scale({1280, 720}, {1000, 500}), 1.44);
    EXPECT_DOUBLE_EQ(QbkBg_2::cover_scale({1280, 720}, {1920, 1080}), 2.0 / 3.0);
}

TEST_F(PageBackgroundsTest, FittingSwitcherFindsFallbackNamesAndCovers) {
    auto* outer = new eng::Node2D();
    // The parent gets an offset and a scale of its own, because the switcher is expected to reset
    // those too; otherwise the fitted pages would be shifted and doubled.
    outer->set_position({30, 40});
    outer->set_scale({2, 2});
    auto* switcher = new QbkBg_2();
    switcher->set_position({9, 9});
    auto* welcome = sprite(*switcher, "BG_Welcome", {1000, 500});
    auto* brand = sprite(*switcher, "BG_Starlingmoor", {1920, 1080});
    auto* city = sprite(*switcher, "BG_Vancouver");
    auto* plain = new eng::Node2D();
    plain->set_name("BG_Starling");  // not a picture sprite: counts as missing
    switcher->add_child(plain);
    outer->add_child(switcher);
    tree->get_root()->add_child(outer);

    EXPECT_EQ(visible({welcome, brand, city}), "100");
    EXPECT_EQ(welcome->get_scale(), eng::Vector2(1.44, 1.44));
    EXPECT_FALSE(welcome->is_centered());
    EXPECT_EQ(welcome->get_position(), eng::Vector2(0, 0));
    // The brand page is hidden at this point, yet already scaled: fitting covers the pages up
    // front and not when they are shown.
    EXPECT_NEAR(brand->get_scale().x, 2.0 / 3.0, 1e-12);
    EXPECT_EQ(city->get_scale(), eng::Vector2(1, 1)) << "a page without a picture is not scaled";
    EXPECT_EQ(switcher->get_position(), eng::Vector2(0, 0));
    EXPECT_EQ(outer->get_position(), eng::Vector2(0, 0));
    EXPECT_EQ(outer->get_scale(), eng::Vector2(1, 1));
    switcher->call(contract::show_starlingmoor);
    EXPECT_EQ(visible({welcome, brand, city}), "010");
    EXPECT_TRUE(plain->is_visible());
}

TEST_F(PageBackgroundsTest, ChildSwitcherUsesItsOwnNamesOnly) {
    auto* switcher = new QbkBg2();
    auto* welcome = sprite(*switcher, "BG_Welcome");
    auto* brand = sprite(*switcher, "BG_Starling");
    auto* other = sprite(*switcher, "BG_Vancouver");
    tree->get_root()->add_child(switcher);
    EXPECT_EQ(visible({welcome, brand, other}), "101") << "BG_Vancouver is not one of its pages";
    switcher->call(contract::show_vancouver);
    // With no page of its own for this call, the switcher hides the two it knows. The last digit
    // stays 1 because that sprite was never under its control.
    EXPECT_EQ(visible({welcome, brand, other}), "001");
    EXPECT_EQ(welcome->get_position(), eng::Vector2(5, 7)) << "no fitting";
}

TEST_F(PageBackgroundsTest, PathSwitcherWithAnEmptyPathShowsNoneForThatPage) {
    auto* manager = new BackgroundManager();
    auto* welcome = sprite(*manager, "W");
    auto* brand = sprite(*manager, "B");
    // Paths are set before add_child, since the first page is chosen as the manager enters the
    // tree. The third path is left alone.
    manager->bg_welcome_path = "W";
    manager->bg_starlingmoor_path = "B";
    tree->get_root()->add_child(manager);
    EXPECT_EQ(visible({welcome, brand}), "10");
    manager->call(contract::show_vancouver);
    EXPECT_EQ(visible({welcome, brand}), "00");
}
