// The named picture loader: its path rules, the chart-like reject rule and
// the worlds that skip it, the cache key and its entries, and the fast and
// general fits.
#include "engine/render/texture.h"
#include "game/pictures/chart_reject.h"
#include "game/pictures/picture_fitting.h"
#include "game/pictures/pictures_contract.h"
#include "tests/game/pictures/picture_library_fixture.h"

namespace {

using namespace game::pictures;
namespace m = game::pictures::contract;

// A picture whose neighbouring pixels differ, so every filter gives other pixels.
eng::Image noisy(int width, int height) {
    eng::Image image = eng::Image::create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.set_pixel(x, y, eng::Color(((x * 7 + y * 3) % 11) / 10.0, ((x ^ y) % 5) / 4.0, (x % 2) * 1.0, 1.0));
    return image;
}

TEST(PictureFitting, CoverPlanScalesToCoverAndCentresTheCrop) {
    const struct {
        eng::Vector2i source, target, resized, origin;
    } cases[] = {
        {{640, 480}, {1280, 720}, {1280, 960}, {0, 120}},
        {{256, 256}, {1280, 720}, {1280, 1280}, {0, 280}},
        {{1920, 1080}, {1280, 720}, {1280, 720}, {0, 0}},
        {{1000, 100}, {256, 256}, {2560, 256}, {1152, 0}},
        {{0, 0}, {256, 256}, {256, 256}, {0, 0}},
    };
    for (const auto& c : cases) {
        const CoverPlan plan = cover_plan(c.source, fitted_size(c.target));
        EXPECT_EQ(plan.resized, c.resized) << c.source.x << "x" << c.source.y;
        EXPECT_EQ(plan.origin, c.origin) << c.source.x << "x" << c.source.y;
    }
    EXPECT_EQ(fitted_size({100, 1000}), eng::Vector2i(256, 1000));
}

TEST(PictureFitting, FastFitIsTheCentredCropOfOneResizeAndTheFilterIsClamped) {
    const eng::Image source = noisy(64, 48);
    eng::Image expected = source;
    // Cover scale 256 / 48: 341.3 wide rounds up to 342; the crop starts at (342 - 256) / 2.
    expected.resize(342, 256, eng::Interpolation::Bilinear);
    const eng::Image fitted = fast_fit(source, {100, 100}, 1);
    ASSERT_EQ(fitted.get_size(), eng::Vector2i(256, 256));
    EXPECT_TRUE(fitted.same_pixels(expected.get_region(eng::Rect2i(43, 0, 256, 256))));
    EXPECT_TRUE(fast_fit(source, {300, 300}, 9).same_pixels(fast_fit(source, {300, 300}, 4)));
    EXPECT_TRUE(fast_fit(source, {300, 300}, -1).same_pixels(fast_fit(source, {300, 300}, 0)));
    EXPECT_FALSE(fast_fit(source, {300, 300}, 0).same_pixels(fast_fit(source, {300, 300}, 4)));
    EXPECT_TRUE(fast_fit(eng::Image(), {300, 300}, 1).is_empty());
}

TEST(PictureFitting, GeneralFitIsSeededAndRepeatable) {
    const eng::Image source = noisy(64, 48);
    const eng::Image one = general_fit(source, {320, 240}, 3);
    EXPECT_EQ(one.get_size(), eng::Vector2i(320, 256));
    EXPECT_TRUE(one.same_pixels(general_fit(source, {320, 240}, 3)));
    EXPECT_FALSE(one.same_pixels(general_fit(source, {320, 240}, 4)));
}

TEST(ChartReject, ChartLikeWordsAnywhereInThePathAreRefused) {
    for (const char* path : {"res://p/vegetables_basket.jpg", "res://p/horse_in_stable.jpg", "res://p/catalog/apple.png",
                             "res://p/Big_POSTER.png", "res://p/animal_sprite.png", "res://p/a_grid.png"})
        EXPECT_TRUE(is_chart_like_path(path)) << path;
    for (const char* path : {"res://p/apple.png", "res://p/shelf.png", "res://p/cat.png"})
        EXPECT_FALSE(is_chart_like_path(path)) << path;
    EXPECT_TRUE(filename_has_any("  A Chart ", {" CHART "}));
    EXPECT_FALSE(filename_has_any("chart", {"  "}));
}

class NamedLoaderTest : public PictureLibraryTest {
protected:
    eng::Ref<eng::ImageTexture> load(const std::string& name, eng::Vector2i size = {1280, 720}) {
        return library->try_load_named_real_scene_asset(name, size);
    }
};

TEST_F(NamedLoaderTest, BareNamesAreLookedUpInTheRootAndCachedUnderPathAndSize) {
    picture("pics/apple.png", 64, 48);
    const eng::Ref<eng::ImageTexture> small = load(" apple.png ", {100, 100});
    ASSERT_TRUE(small);
    EXPECT_EQ(small->get_width(), 256);
    EXPECT_EQ(small->get_height(), 256);
    EXPECT_EQ(library->last_selected_photo_path(), "user://pics/apple.png");
    ASSERT_TRUE(load("user://pics/apple.png"));
    EXPECT_EQ(library->texture_cache().order(),
              (std::deque<std::string>{"NAMED_ASSET|user://pics/apple.png|256x256",
                                       "NAMED_ASSET|user://pics/apple.png|1280x720"}));
    // A hit serves the same texture and moves its key to the newest end.
    EXPECT_EQ(load("apple.png", {10, 10}), small);
    EXPECT_EQ(library->texture_cache().order().back(), "NAMED_ASSET|user://pics/apple.png|256x256");
}

// Each board-sized picture holds 3.5 MiB: the cache keeps the four newest
// (14 MiB) rather than one per letter block up to its count bound.
TEST_F(NamedLoaderTest, KeptPicturesAreHeldToTheirBytesAndTheNewestStays) {
    const std::vector<std::string> names = {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"};
    for (const std::string& name : names) {
        picture("pics/" + name, 1280, 720);
        ASSERT_TRUE(load(name));
    }
    EXPECT_EQ(library->texture_cache().order(),
              (std::deque<std::string>{"NAMED_ASSET|user://pics/c.png|1280x720", "NAMED_ASSET|user://pics/d.png|1280x720",
                                       "NAMED_ASSET|user://pics/e.png|1280x720", "NAMED_ASSET|user://pics/f.png|1280x720"}));
    // Small pictures fit many to the same bytes; one picture over the budget alone is still kept.
    for (const std::string& name : names) ASSERT_TRUE(load(name, {256, 256}));
    EXPECT_EQ(library->texture_cache().size(), 10u);
    picture("pics/huge.png", 4096, 2160);
    ASSERT_TRUE(load("huge.png", {4096, 2160}));
    EXPECT_EQ(library->texture_cache().order(), (std::deque<std::string>{"NAMED_ASSET|user://pics/huge.png|4096x2160"}));
}

TEST_F(NamedLoaderTest, RefusedNamesGiveNoPicture) {
    picture("pics/apple.png");
    picture("pics/thumbs/apple.png");
    picture("outside/apple.png");
    for (const char* name : {"", "   ", "MULTIFRAME::user://pics/apple.png::grid2x2::frame0", "thumbs/apple.png",
                             "apple_preview.png", "../outside/apple.png", "user://outside/apple.png", "missing.png",
                             "apple.txt"})
        EXPECT_FALSE(load(name)) << name;
    EXPECT_EQ(library->last_selected_photo_path(), "");
    EXPECT_EQ(library->texture_cache().size(), 0u);
}

TEST_F(NamedLoaderTest, ARepeatedPictureFolderCollapsesToTheSinglePackagedPath) {
    library->real_scene_asset_root = "res://assets/backgrounds/puzzle";
    ASSERT_TRUE(load("assets/backgrounds/puzzle/opening_a_apple.jpg", {256, 256}));
    EXPECT_EQ(library->last_selected_photo_path(), "res://assets/backgrounds/puzzle/opening_a_apple.jpg");
}

TEST_F(NamedLoaderTest, ChartLikePicturesLoadOnlyInTheMediaWorldsUnlessAlreadyCached) {
    picture("pics/horse_in_stable.jpg");
    for (const char* world : {"language", "simple_general", "psychology_teen", "simple_historic_buildings"}) {
        library->qbk_active_puzzle_mode = world;
        EXPECT_FALSE(load("horse_in_stable.jpg")) << world;
    }
    for (const char* world : {"simple_animals", "simple_birds", "simple_nature"}) {
        library->qbk_active_puzzle_mode = world;
        library->forget_photo_list();
        EXPECT_TRUE(load("horse_in_stable.jpg")) << world;
    }
    library->qbk_active_puzzle_mode = "language";
    EXPECT_TRUE(load("horse_in_stable.jpg"));
    library->qbk_global_reject_chart_poster_collage_in_main_puzzles = false;
    library->forget_photo_list();
    EXPECT_TRUE(load("horse_in_stable.jpg"));
}

TEST_F(NamedLoaderTest, SeedsDoNotChangeThePictureAndTheGeneralFitIsTheOtherPath) {
    library->qbk_fast_texture_cache_limit = 0;  // no cache: every call fits anew
    picture("pics/apple.png", 64, 48);
    const auto fitted = [&](std::int64_t seed) {
        return library->call(m::try_load_named_real_scene_asset, "apple.png", eng::Vector2i(300, 300), seed)
            .as<eng::ImageTexture>()
            ->get_image();
    };
    EXPECT_TRUE(fitted(1).same_pixels(fitted(99)));
    EXPECT_EQ(library->texture_cache().size(), 0u);
    library->qbk_named_texture_fast_preprocess_enabled_aaa = false;
    EXPECT_EQ(fitted(1).get_size(), eng::Vector2i(300, 300));
}

// A picture already of the fitted size reaches the board that cuts it as the
// one decoded picture: loading its file again while the cache holds it gives
// that same texture, not a second decode. A picture the fit changed is not
// the file's picture and is not handed out for it.
TEST_F(NamedLoaderTest, APictureLeftAsItWasIsTheTextureItsFileLoadsAs) {
    picture("pics/apple.png", 1280, 720);
    picture("pics/pear.png", 64, 48);
    const eng::Ref<eng::ImageTexture> whole = load("apple.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(eng::load_texture("user://pics/apple.png"), whole);
    const eng::Ref<eng::ImageTexture> fitted = load("pear.png");
    ASSERT_TRUE(fitted);
    const eng::Ref<eng::Texture2D> pear = eng::load_texture("user://pics/pear.png");
    ASSERT_TRUE(pear);
    EXPECT_NE(pear, fitted);
    EXPECT_EQ(pear->get_size(), eng::Vector2(64, 48));

    // The general fit grades the picture even at its own size: never the file's picture.
    library->qbk_named_texture_fast_preprocess_enabled_aaa = false;
    picture("pics/plum.png", 1280, 720);
    const eng::Ref<eng::ImageTexture> graded = load("plum.png");
    ASSERT_TRUE(graded);
    EXPECT_NE(eng::load_texture("user://pics/plum.png"), graded);
}

}  // namespace
