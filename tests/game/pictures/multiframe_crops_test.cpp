// Multiframe sources: the two switches, the grid read from the name, the
// virtual records and paths, and the rectangle cut for a frame.
#include "game/pictures/multiframe_crops.h"
#include "game/pictures/pictures_contract.h"
#include "tests/game/pictures/picture_library_fixture.h"

namespace {

using namespace game::pictures;

// Follows a multiframe picture from its file name to a cut frame: the switches decide whether it
// is a source, the name gives the grid, the grid gives virtual records whose paths carry source,
// grid and frame, and such a path is parsed again to cut one cell. Text writes a grid as rows then
// columns, while FrameGrid takes columns first. These shared rules turn the feature on with a
// limit of 25 frames; the second value must stay false, since true shuts it off.
const MultiframeRules kOn{true, false, 25, false};

TEST(MultiframeCrops, OnlyBothSwitchesMakeASource) {
    const char* path = "res://p/multiframe_jobs_grid3x4.png";
    EXPECT_FALSE(is_multiframe_source(path, MultiframeRules{}));
    EXPECT_FALSE(is_multiframe_source(path, MultiframeRules{true, true, 25, false}));
    EXPECT_TRUE(is_multiframe_source(path, kOn));
    // The switches alone are not enough: the name must also say multiframe.
    EXPECT_FALSE(is_multiframe_source("res://p/jobs_grid3x4.png", kOn));
}

// Each side is held to 1 to 8, so grid12x2 gives 8 rows and 2 columns, and GRID0X9 gives 1 row and
// 8 columns. Digits must follow the word grid directly and stand on both sides of the x, otherwise
// the result is 0 by 0, meaning no grid.
TEST(MultiframeCrops, GridIsRowsThenColumnsEachClamped) {
    const struct {
        const char* name;
        int columns, rows;
    } cases[] = {{"multiframe_jobs_grid3x4.png", 4, 3}, {"multiframe_a_grid12x2.png", 2, 8},
                 {"multiframe_grid_3x3.png", 0, 0},     {"multiframe_gridx3.png", 0, 0},
                 {"multiframe_grid3x.png", 0, 0},       {"multiframe_nothing.png", 0, 0},
                 {"MULTIFRAME_GRID0X9.PNG", 8, 1}};
    for (const auto& c : cases) {
        const FrameGrid grid = multiframe_grid_from_path(std::string("res://p/") + c.name);
        EXPECT_EQ(grid.columns, c.columns) << c.name;
        EXPECT_EQ(grid.rows, c.rows) << c.name;
    }
}

TEST(MultiframeCrops, VirtualPathsReadBack) {
    const std::string path = multiframe_virtual_path("S", FrameGrid{4, 3}, 5);
    EXPECT_EQ(path, "MULTIFRAME::S::grid3x4::frame5");
    const std::optional<VirtualFrame> frame = parse_multiframe_virtual_path(" " + path + " ");
    // Asserted rather than expected, because the lines below dereference the optional.
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->source_path, "S");
    EXPECT_EQ(frame->grid.columns, 4);
    EXPECT_EQ(frame->grid.rows, 3);
    EXPECT_EQ(frame->frame_index, 5);
    // A last part that is not a frame number still parses and falls back to frame 0.
    EXPECT_EQ(parse_multiframe_virtual_path("MULTIFRAME::S::grid3x4::tile7")->frame_index, 0);
    // A missing prefix, a missing frame part, a blank source or an incomplete grid refuses the
    // whole path. Zero rows are refused here too, although the same zero in a file name is clamped
    // to 1.
    for (const char* text : {"S::grid3x4::frame5", "MULTIFRAME::S::grid3x4", "MULTIFRAME::S::grid0x4::frame1",
                             "MULTIFRAME:: ::grid3x4::frame1", "MULTIFRAME::S::gridx4::frame1"})
        EXPECT_FALSE(parse_multiframe_virtual_path(text)) << text;
}

TEST(MultiframeCrops, WordsAndSentencesByTopic) {
    // Returns the word and the mode it was handed, so the checks below can see which mode reached
    // the callback.
    const NaturalSentence natural = [](const std::string& w, const std::string& mode) { return w + "@" + mode; };
    EXPECT_EQ(multiframe_topic_from_path("res://p/multiframe_jobs_grid3x4.png"), "multifram");
    EXPECT_EQ(multiframe_words_for_topic("Profession", 3), (eng::PackedStringArray{"doctor", "teacher", "welder"}));
    // A topic without its own list puts itself first and fills up with general words.
    EXPECT_EQ(multiframe_words_for_topic("kites", 2), (eng::PackedStringArray{"kites", "family"}));
    // The sixteenth word has index 15, and 15 modulo 14 is 1, so it is the second word of the
    // list.
    EXPECT_EQ(multiframe_words_for_topic("home", 16).items.back(), "parent");  // 14 words, then around again
    EXPECT_EQ(multiframe_record_sentence("doctor", "jobs", "career", natural), "The doctor helps people.");
    // The mode passed on is not always the one given: the job topic turns career into language,
    // while profession below keeps career.
    EXPECT_EQ(multiframe_record_sentence("nurse", "job", "career", natural), "nurse@language");
    EXPECT_EQ(multiframe_record_sentence("doctor", "profession", "career", natural), "doctor@career");
    EXPECT_EQ(multiframe_record_sentence("Sad", "Emotions", "psychology", natural), "I can ask for help.");
    // A psychology word without a fixed sentence goes to the callback under psychology_general.
    EXPECT_EQ(multiframe_record_sentence("focus", "mind", "psychology", natural), "focus@psychology_general");
}

TEST(MultiframeCrops, ASourceGivesAtMostTheFrameLimitOfRecords) {
    DatasetWordBank bank;
    bank.ensure({});
    RecordRules rules;
    // The rules keep a plain pointer, so the bank has to outlive them.
    rules.words = &bank;
    rules.natural = [](const std::string&, const std::string&) { return std::string("I see nature."); };
    const std::string source = "res://p/multiframe_family_grid8x8.png";
    const eng::Array records = multiframe_virtual_records(source, kOn, rules);
    // The grid has 64 cells, but the limit stops at 25, which leaves frames 0 to 24.
    ASSERT_EQ(records.size(), 25u);
    const eng::Dictionary first = records[0].as_dictionary(), last = records[24].as_dictionary();
    EXPECT_EQ(first.get("path").to_string(), "MULTIFRAME::" + source + "::grid8x8::frame0");
    EXPECT_EQ(first.get("score").to_int(), 360);
    // The score drops by one per frame, 360 less 24 for the last, so earlier frames rank higher.
    EXPECT_EQ(last.get("score").to_int(), 336);
    EXPECT_EQ(first.get("quality_score").to_int(), 95);
    EXPECT_EQ(first.get("word").to_string(), "multifram");
    EXPECT_EQ(first.keys().size(), 15u);
    EXPECT_EQ(first.get("multiframe_topic").to_string(), "multifram");
    EXPECT_TRUE(multiframe_virtual_records(source, MultiframeRules{}, rules).empty());
    // A limit of 0 is raised to 1 and does not switch the source off.
    EXPECT_EQ(multiframe_virtual_records(source, MultiframeRules{true, false, 0, false}, rules).size(), 1u);
    // A virtual path never matches a word, even one that stands in it.
    EXPECT_FALSE(record_word_image_match(first.get("path").to_string(), "family", {"family"}, RecordRules{}));
}

TEST(MultiframeCrops, FramesAreCutFromTheirCellAndClampedIntoTheGrid) {
    // A 40 x 30 source of 4 x 3 cells, each filled with its own grey.
    eng::Image source = eng::Image::create(40, 30);
    // Red is the cell index divided by 11, so multiplying a pixel by 11 and rounding gives back
    // the cell it was cut from.
    for (int cell = 0; cell < 12; ++cell)
        source.fill_rect(eng::Rect2i((cell % 4) * 10, (cell / 4) * 10, 10, 10), eng::Color(cell / 11.0, 0, 0, 1));
    const auto red_of = [&](std::int64_t frame) {
        const eng::Image cut = crop_frame(source, VirtualFrame{"S", FrameGrid{4, 3}, frame}, {200, 100});
        // The requested 200 by 100 is raised to the minimum of 256 on each side.
        EXPECT_EQ(cut.get_size(), eng::Vector2i(256, 256));
        // The centre pixel lies far from the cell's edges, where scaling could blend colours.
        return std::lround(cut.get_pixel(128, 128).r * 11.0);
    };
    EXPECT_EQ(red_of(5), 5);   // column 1, row 1
    EXPECT_EQ(red_of(20), 8);  // column 0, row 5 clamped to row 2
    EXPECT_TRUE(crop_frame(eng::Image(), VirtualFrame{"S", FrameGrid{4, 3}, 0}, {256, 256}).is_empty());
}

TEST_F(PictureLibraryTest, CroppedFrameTextureRecordsItsVirtualPath) {
    const std::string source = picture("pics/multiframe_family_grid2x2.png", 40, 40);
    const std::string virtual_path = multiframe_virtual_path(source, FrameGrid{2, 2}, 3);
    const eng::Ref<eng::ImageTexture> texture = library->multiframe_load_cropped_texture(virtual_path, {300, 256});
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->get_width(), 300);
    // The virtual path is remembered, not the source file, so the record still tells which frame
    // was shown.
    EXPECT_EQ(library->last_selected_photo_path(), virtual_path);
    EXPECT_FALSE(library->multiframe_load_cropped_texture("MULTIFRAME::user://outside/x.png::grid2x2::frame0", {256, 256}));
    // The named loader refuses virtual paths.
    EXPECT_FALSE(library->try_load_named_real_scene_asset(virtual_path, {256, 256}));
}

}  // namespace
