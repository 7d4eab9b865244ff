/*
 * Checks how a picture is cut into jigsaw or plain rectangular pieces, from edge signs to finished
 * images. A JigsawEdgeMap gives each piece its signs, piece_cut_geometry turns them into sizes and
 * a source origin, PieceMaskCache supplies the mask for that geometry, and PieceCutter applies it
 * to the picture at a given scale. The tests follow the same path, so a failure in an early one
 * usually explains later ones. Piece ids run row by row from 0, so on a 6 by 4 grid id 7 is column
 * 1, row 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/piece_cutter.h"

namespace game::board {
namespace {

// A picture with a different colour in every pixel neighbourhood.
eng::Image gradient_picture(int w, int h) {
    eng::Image image = eng::Image::create(w, h);
    std::uint8_t* data = image.ptrw();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = data + std::size_t(y) * std::size_t(image.bytes_per_line());
        for (int x = 0; x < w; ++x) {
            // The divisor is held at 1 or more so that a picture one pixel wide or high does not
            // divide by zero.
            row[x * 4 + 0] = std::uint8_t(x * 255 / std::max(1, w - 1));
            row[x * 4 + 1] = std::uint8_t(y * 255 / std::max(1, h - 1));
            row[x * 4 + 2] = std::uint8_t((x + y) & 0xFF);
            row[x * 4 + 3] = 255;
        }
    }
    return image;
}

// Packs the four bytes with red lowest and alpha highest, so a shift right by 24 leaves the alpha
// alone. Rows are found through bytes_per_line, not width times 4. There is no bounds check: x and
// y must lie inside the image.
std::uint32_t pixel(const eng::Image& image, int x, int y) {
    const std::uint8_t* p = image.ptr() + std::size_t(y) * std::size_t(image.bytes_per_line()) + std::size_t(x) * 4;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

TEST(JigsawEdgeMapTest, NeighboursGetOppositeSignsAndBordersStayStraight) {
    const JigsawEdgeMap map({6, 4});
    int knobs = 0, blanks = 0;
    for (int id = 0; id < 24; ++id) {
        const EdgeSigns s = map.signs_of(id);
        const int col = id % 6, row = id / 6;
        EXPECT_TRUE(col > 0 || s.left == 0);
        EXPECT_TRUE(row > 0 || s.top == 0);
        EXPECT_TRUE(col < 5 || s.right == 0);
        EXPECT_TRUE(row < 3 || s.bottom == 0);
        // Only the right and bottom neighbours are compared, which visits each inner edge once;
        // the last column and row have no such neighbour.
        if (col < 5) {
            EXPECT_EQ(map.signs_of(id + 1).left, -s.right);
            (s.right > 0 ? knobs : blanks)++;
        }
        if (row < 3) {
            EXPECT_EQ(map.signs_of(id + 6).top, -s.bottom);
        }
    }
    // Both directions must occur, so a map that gives all its sideways edges the same sign fails.
    EXPECT_GT(knobs, 0);
    EXPECT_GT(blanks, 0);
    // The pattern depends only on the grid: the same grid draws it again.
    EXPECT_EQ(JigsawEdgeMap({6, 4}).right_signs(), map.right_signs());
    EXPECT_EQ(JigsawEdgeMap({6, 4}).down_signs(), map.down_signs());
    // Ids just outside 0 to 23 give the default signs instead of reading past the grid.
    EXPECT_EQ(map.signs_of(-1), EdgeSigns{});
    EXPECT_EQ(map.signs_of(24), EdgeSigns{});
}

TEST(PieceMaskTest, ClassicPadsOnWholePixelCells) {
    // 1278 x 720 on 6 x 4 gives cells of 213 x 180.
    const JigsawEdgeMap map({6, 4});
    // Piece 7 has a neighbour on all four sides, so both pads count: 213 + 2 * 38 = 289 wide and
    // 180 + 2 * 38 = 256 high. Its source rectangle starts one pad before its cell, at (175, 142).
    const PieceCutGeometry interior = piece_cut_geometry({1278, 720}, {6, 4}, {38, 22}, map, 7);
    EXPECT_EQ(interior.cell_w, 213);
    EXPECT_EQ(interior.cell_h, 180);
    EXPECT_EQ(interior.width, 289);
    EXPECT_EQ(interior.height, 256);
    EXPECT_EQ(interior.radius, 22);
    EXPECT_EQ(interior.source_origin, eng::Vector2i(213 - 38, 180 - 38));
    // Piece 0 has no pad at the left or top, where the picture ends: 213 + 38 = 251 by 180 + 38 =
    // 218, starting at the picture's own corner.
    const PieceCutGeometry first = piece_cut_geometry({1278, 720}, {6, 4}, {38, 22}, map, 0);
    EXPECT_EQ(first.width, 251);
    EXPECT_EQ(first.height, 218);
    EXPECT_EQ(first.source_origin, eng::Vector2i(0, 0));
}

TEST(PieceMaskTest, KnobsStickOutAndBlanksCutIn) {
    const JigsawEdgeMap map({6, 4});
    PieceMaskCache cache;
    for (int id = 0; id < 24; ++id) {
        const PieceCutGeometry g = piece_cut_geometry({1278, 720}, {6, 4}, {38, 22}, map, id);
        const PieceMask& mask = *cache.mask_for(g);
        // Half of the 180 pixel cell height, where the knob or blank of the right edge is probed
        // 15 pixels to either side of the edge.
        const int cy = g.pad_top + 90;
        const int right_edge = g.pad_left + g.cell_w;
        if (g.signs.right > 0) {
            EXPECT_EQ(mask.at(right_edge + 15, cy), 255) << id;
        } else if (g.signs.right < 0) {
            EXPECT_EQ(mask.at(right_edge - 15, cy), 0) << id;
        }
        EXPECT_EQ(mask.at(right_edge + 15, g.pad_top + 5), 0) << id;  // beside the knob: pad
        EXPECT_EQ(mask.at(g.pad_left + 5, g.pad_top + 5), 255) << id;  // cell corner stays square
    }
    EXPECT_LT(cache.size(), 24u);  // pieces share shapes
}

// Every pixel of the puzzle area is covered exactly once by the masks of all
// pieces together; what lies outside the whole-pixel grid is covered by none.
void expect_masks_tile(eng::Vector2i picture, Grid grid, KnobSize knobs) {
    // Adds up the mask values of all pieces per picture pixel. Where two pieces share a smooth
    // edge their partial values must sum to exactly 255, such as 100 and 155; less would show as a
    // seam, more as an overlap.
    const JigsawEdgeMap map(grid);
    PieceMaskCache cache;
    std::vector<int> coverage(std::size_t(picture.x * picture.y), 0);
    int cell_w = 0, cell_h = 0;
    for (int id = 0; id < grid.total(); ++id) {
        const PieceCutGeometry g = piece_cut_geometry(picture, grid, knobs, map, id);
        cell_w = g.cell_w;
        cell_h = g.cell_h;
        const PieceMask& mask = *cache.mask_for(g);
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                const std::int64_t px = g.source_origin.x + x, py = g.source_origin.y + y;
                // This has to come before the bounds check: pieces of the last column and row keep
                // their right and bottom pads, so their mask rectangles reach past the picture,
                // but only with zeros.
                if (mask.at(x, y) == 0) continue;
                // Also guards the write into coverage below. A failed ASSERT leaves only this
                // helper, so the calling test goes on with its next grid.
                ASSERT_TRUE(px >= 0 && py >= 0 && px < picture.x && py < picture.y)
                    << "piece " << id << " reaches outside the picture";
                coverage[std::size_t(py * picture.x + px)] += mask.at(x, y);
            }
        }
    }
    int wrong = 0;
    for (int y = 0; y < picture.y; ++y) {
        for (int x = 0; x < picture.x; ++x) {
            // Cells are whole pixels, so a remainder stays uncovered: 1001 x 751 on 4 x 3 has
            // cells of 250 x 250, and the last pixel column and row must sum to 0.
            const bool in_puzzle = x < cell_w * grid.cols && y < cell_h * grid.rows;
            if (coverage[std::size_t(y * picture.x + x)] != (in_puzzle ? 255 : 0)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << picture.x << "x" << picture.y << " grid " << grid.cols << "x" << grid.rows
                        << " pad " << knobs.pad_src << " radius " << knobs.radius_src;
}

TEST(PieceMaskTest, MasksFitEdgeToEdgeForBothShapes) {
    const Grid grids[] = {{4, 3}, {6, 4}, {8, 6}, {12, 8}, {16, 9}, {16, 12}};
    const eng::Vector2i pictures[] = {{1280, 720}, {1001, 751}, {1920, 1080}};
    for (const std::string style : {"classic", "rounded"}) {
        for (const Grid& grid : grids) {
            for (const eng::Vector2i& picture : pictures) expect_masks_tile(picture, grid, knob_size_for_style(style));
        }
    }
}

TEST(PieceMaskTest, TinyCellsShrinkTheKnobsButStillFit) {
    for (const std::string style : {"classic", "rounded", "star", "interlock"}) {
        // Cells of 20 x 20 here and 6 x 6 in the next call, smaller than the classic pad of 38.
        expect_masks_tile({320, 240}, {16, 12}, knob_size_for_style(style));
        expect_masks_tile({97, 61}, {16, 9}, knob_size_for_style(style));
    }
    const JigsawEdgeMap map({16, 12});
    EXPECT_LT(piece_cut_geometry({320, 240}, {16, 12}, {38, 22}, map, 20).radius, 22);
}

TEST(PieceCutterTest, FullScaleCutCopiesThePictureInsideTheShape) {
    const eng::Image picture = gradient_picture(1278, 720);
    PieceCutter cutter(picture, {6, 4}, {38, 22});
    const PieceCut first = cutter.cut_jigsaw(0, 1.0);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.draw_size, eng::Vector2i(251, 218));
    EXPECT_EQ(pixel(first.image, 0, 0), pixel(picture, 0, 0));  // starts at the picture's top-left pixel
    EXPECT_DOUBLE_EQ(first.pad_left_draw, 0.0);
    EXPECT_DOUBLE_EQ(first.pad_right_draw, 38.0);
    EXPECT_DOUBLE_EQ(first.pad_draw, 38.0);

    const PieceCut inner = cutter.cut_jigsaw(7, 1.0);
    const PieceCutGeometry g = cutter.geometry(7);
    // Cut pixel 48 is 10 pixels inside the cell, past the pad of 38. With the origin at (175, 142)
    // it comes from picture pixel (223, 190).
    EXPECT_EQ(pixel(inner.image, 38 + 10, 38 + 10), pixel(picture, int(g.source_origin.x) + 48, int(g.source_origin.y) + 48));
    EXPECT_EQ(pixel(inner.image, 2, 2) >> 24, 0u);  // pad corner is transparent
    // On an opaque picture the cut's alpha is its mask, pixel for pixel.
    const PieceMask& mask = *cutter.mask(7);
    // Mismatches are counted and checked once, so a broken mask gives one failure instead of
    // thousands.
    int differing = 0;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) differing += (pixel(inner.image, x, y) >> 24) != mask.at(x, y);
    }
    EXPECT_EQ(differing, 0);
}

TEST(PieceCutterTest, ScaledCutHasTheRoundedDrawSizeAndNoDarkFringes) {
    eng::Image picture = eng::Image::create(640, 480);
    picture.fill(eng::Color::from_rgba8(200, 120, 40));
    PieceCutter cutter(picture, {4, 3}, {34, 18});
    const PieceCut cut = cutter.cut_jigsaw(5, 0.5);  // 160 + 68 by 160 + 68 source pixels
    EXPECT_EQ(cut.draw_size, eng::Vector2i(114, 114));
    EXPECT_DOUBLE_EQ(cut.pad_top_draw, 17.0);
    int partial = 0;
    for (int y = 0; y < cut.draw_size.y; ++y) {
        for (int x = 0; x < cut.draw_size.x; ++x) {
            const std::uint32_t p = pixel(cut.image, x, y);
            const std::uint32_t alpha = p >> 24;
            // Fully transparent pixels have no colour to compare, and the tolerance below would
            // divide by zero.
            if (alpha == 0) continue;
            if (alpha < 255) ++partial;
            // Faint rim pixels carry the rounding of 8-bit premultiplied colour.
            const int tolerance = 2 + int(384 / alpha);
            // The tolerance is 3 at alpha 255 and 5 at alpha 128. Edge pixels blended with
            // transparent black would come out much darker than 200, 120, 40 and fail.
            ASSERT_NEAR(int(p & 0xFF), 200, tolerance);
            ASSERT_NEAR(int((p >> 8) & 0xFF), 120, tolerance);
            ASSERT_NEAR(int((p >> 16) & 0xFF), 40, tolerance);
        }
    }
    EXPECT_GT(partial, 0);  // smooth edges
}

TEST(PieceCutterTest, CutAtDrawnScaleIsTheCutOfThePictureScaledOnce) {
    // 1278 x 720 at 0.59 is drawn 754 x 425: cells of 125 x 106, knobs of
    // pad 22 and radius 13 (38 and 22 scaled, to the nearest pixel).
    const eng::Image picture = gradient_picture(1278, 720);
    const double scale = 0.59;
    PieceCutter cutter(picture, {6, 4}, {38, 22});
    eng::Image drawn = picture;
    drawn.resize(754, 425, eng::Interpolation::Bilinear);
    PieceCutter prescaled(drawn, {6, 4}, {22, 13});
    // The cell size comes from dividing the scaled picture, 754 / 6 = 125. Scaling the cell
    // instead would give 213 * 0.59 = 125.67, and six cells rounded to 126 would need 756 pixels.
    EXPECT_EQ(cutter.drawn_cell_size(scale), eng::Vector2i(125, 106));
    EXPECT_EQ(cutter.drawn_cell_size(1.0), eng::Vector2i(213, 180));

    struct Case {
        int id;
        eng::Vector2i size;
    };
    // Piece 0 has pads only at the right and bottom, piece 7 on all sides. Piece 23, in the last
    // corner, still has its right and bottom pads although no knob can fill them.
    const Case cases[] = {{0, {125 + 22, 106 + 22}}, {7, {125 + 44, 106 + 44}}, {23, {125 + 44, 106 + 44}}};
    for (const Case& c : cases) {
        const PieceCut cut = cutter.cut_jigsaw(c.id, scale);
        const PieceCut expected = prescaled.cut_jigsaw(c.id, 1.0);
        EXPECT_EQ(cut.draw_size, c.size) << c.id;
        EXPECT_EQ(cut.image.get_size(), c.size) << c.id;
        // Exact equality holds only if the whole picture is scaled before cutting; scaling each
        // piece by itself would sample differently along the cuts.
        EXPECT_TRUE(cut.image.same_pixels(expected.image)) << c.id;
        EXPECT_DOUBLE_EQ(cut.pad_right_draw, 22.0) << c.id;
        const PieceCut rect = cutter.cut_rect(c.id, scale);
        EXPECT_TRUE(rect.image.same_pixels(prescaled.cut_rect(c.id, 1.0).image)) << c.id;
    }
    // The shapes at the drawn size still add up to one over the puzzle.
    expect_masks_tile({754, 425}, {6, 4}, {22, 13});
}

// The cuts made side by side are the ones cut one at a time, in the order
// asked for, at full and drawn scale; an id outside the grid gives an empty cut.
TEST(PieceCutterTest, CutsSideBySideMatchTheCutsOneAtATime) {
    const eng::Image picture = gradient_picture(1278, 720);
    // Out of order on purpose, with the invalid ids 24 and -1 between valid ones, at positions 3
    // and 5.
    const std::vector<int> ids{23, 0, 7, 24, 12, -1, 5};
    for (const double scale : {1.0, 0.59}) {
        // Two cutters for each scale, so neither result can lean on what the other cutter has
        // already made.
        PieceCutter together(picture, {6, 4}, {38, 22});
        PieceCutter alone(picture, {6, 4}, {38, 22});
        const std::vector<PieceCut> cuts = together.cut_jigsaw_each(ids, scale);
        // Invalid ids keep their slot, so cuts[n] belongs to ids[n]. The size must hold before the
        // loop indexes by it.
        ASSERT_EQ(cuts.size(), ids.size());
        for (std::size_t n = 0; n < ids.size(); ++n) {
            const PieceCut expected = alone.cut_jigsaw(ids[n], scale);
            EXPECT_EQ(cuts[n].empty(), expected.empty()) << ids[n];
            EXPECT_EQ(cuts[n].draw_size, expected.draw_size) << ids[n];
            EXPECT_TRUE(cuts[n].image.same_pixels(expected.image)) << ids[n];
            EXPECT_DOUBLE_EQ(cuts[n].pad_top_draw, expected.pad_top_draw) << ids[n];
        }
        EXPECT_TRUE(cuts[3].empty());
        EXPECT_TRUE(cuts[5].empty());
    }
    // Without a picture the result still has one empty cut per id, so indexing it stays valid.
    EXPECT_TRUE(PieceCutter(eng::Image(), {4, 3}, {38, 22}).cut_jigsaw_each({0, 1}, 1.0)[1].empty());
}

TEST(PieceCutterTest, RectangularCutGivesLeftoverColumnsToTheLastColumn) {
    PieceCutter cutter(gradient_picture(1001, 751), {4, 3}, {38, 22});
    const PieceCut last = cutter.cut_rect(3, 1.0);
    // The last column takes what the others leave: 1001 - 750 = 251 pixels instead of 250. Jigsaw
    // cuts leave that remainder out.
    EXPECT_EQ(last.draw_size, eng::Vector2i(1001 - 3 * 250, 250));
    EXPECT_FALSE(last.has_side_pads);
    EXPECT_DOUBLE_EQ(last.pad_draw, 0.0);
    // 250 * 0.001 would round to nothing; the drawn size is held at 2 x 2 or more.
    EXPECT_EQ(cutter.cut_rect(0, 0.001).draw_size, eng::Vector2i(2, 2));
    // Id 12 is the first one past a 4 by 3 grid.
    EXPECT_TRUE(cutter.cut_rect(12, 1.0).empty());

    // A cutter may be built on an empty image; both kinds of cut then come back empty.
    PieceCutter empty(eng::Image(), {4, 3}, {38, 22});
    EXPECT_TRUE(empty.cut_jigsaw(0, 1.0).empty());
    EXPECT_TRUE(empty.cut_rect(0, 1.0).empty());
}

}  // namespace
}  // namespace game::board
