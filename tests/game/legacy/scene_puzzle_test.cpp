/*
 * Checks the scene puzzles in three layers: the record built from a puzzle number, the engine that
 * plays it, and the painter that draws it. The record depends only on the number and the area, so
 * expected values can be written out. The engine takes a piece id and a target, adds up the reward
 * and reports through signals, which the fixture logs as text. The painter's output is turned into
 * short lines of text, so that order, colour and place can be compared without a screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "engine/render/draw_command.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/legacy/global_puzzle_engine.h"
#include "game/legacy/legacy_contract.h"
#include "game/legacy/scene_puzzle_record.h"
#include "tests/support/signal_log.h"

namespace game::legacy {
namespace {

namespace k = contract;

// The index is the piece's place in the record, which is also its target index; the finish piece,
// for example, is at 10 in both.
eng::Dictionary piece(const eng::Dictionary& scene, int index) {
    return scene.get(k::pieces.text).as_array()[std::size_t(index)].as_dictionary();
}

TEST(ScenePuzzleRecord, SameNumberGivesTheSameSceneWithKeysInOrder) {
    const eng::Dictionary a = build_scene_record(31, {1280, 720});
    EXPECT_EQ(a, build_scene_record(31, {1280, 720}));
    // Comparing the key list pins the order of the keys as well as their names.
    EXPECT_EQ(a.keys(), (eng::PackedStringArray{"puzzle_index", "level", "main_subject", "environment", "objects",
                                                "sentence", "pieces", "spawn_positions"}));
    const std::string subject = a.get(k::main_subject.text).as_string();
    bool known = false;
    // Finds the table row behind the drawn subject, then holds the environment, sentence and first
    // object to that same row, so a record cannot mix two rows.
    for (const SceneSubject& row : scene_subjects()) {
        if (row.subject != subject) continue;
        known = true;
        EXPECT_EQ(a.get(k::environment.text).as_string(), row.environment);
        EXPECT_EQ(a.get(k::sentence.text).as_string(), row.sentence);
        EXPECT_EQ(piece(a, 1).get(k::label.text).as_string(), row.objects[0]);
    }
    EXPECT_TRUE(known);
    ASSERT_EQ(a.get(k::pieces.text).as_array().size(), 11u);
    // The id holds the puzzle number padded to four digits and the piece's place counted from 1. A
    // longer number is not cut, as 12345 shows below.
    EXPECT_EQ(piece(a, 0), (eng::Dictionary{{"id", "Piece_0031_01"}, {"label", subject}, {"target_index", 0},
                                            {"locked", false}}));
    EXPECT_EQ(piece(a, 5).get(k::label.text).as_string(), "sentence");
    EXPECT_EQ(piece(a, 10).get(k::label.text).as_string(), "finish");
    EXPECT_EQ(piece(a, 10).get(k::target_index.text).to_int(), 10);
    EXPECT_EQ(piece(build_scene_record(12345, {1280, 720}), 0).get(k::piece_id.text).as_string(), "Piece_12345_01");

    std::set<std::string> subjects;
    // The draw is repeatable, so this set is the same in every run and the lower bound cannot fail
    // by chance.
    for (int i = 0; i < 200; ++i) subjects.insert(build_scene_record(i, {1280, 720}).get(k::main_subject.text).as_string());
    EXPECT_GE(subjects.size(), 8u);  // the draw reaches the whole table
}

TEST(ScenePuzzleRecord, LevelsByPuzzleNumber) {
    // The pairs sit on both sides of each step: level 1 ends at 280, level 2 at 530 and level 3 at
    // 780, and everything tested beyond that stays at 4.
    const std::pair<int, int> cases[] = {{0, 1},   {31, 1},  {280, 1}, {281, 2}, {530, 2},
                                         {531, 3}, {780, 3}, {781, 4}, {5000, 4}};
    for (auto [number, level] : cases) EXPECT_EQ(scene_level_for_puzzle(number), level) << number;
}

TEST(ScenePuzzleRecord, SpawnPositionsLieOnAnEllipse) {
    // The centre is (640, 360) and the radii are 462 and 212.8. Points start at the right and step
    // by 360 / 11 = 32.7 degrees with y growing first: the second is 640 + 462 * 0.841 = 1028.66
    // across and 360 + 212.8 * 0.541 = 475.05 down.
    const std::vector<eng::Vector2> expected{{1102, 360},         {1028.66, 475.05}, {831.92, 553.57}, {574.25, 570.63},
                                             {337.45, 520.82},    {196.71, 419.95},  {196.71, 300.05}, {337.45, 199.18},
                                             {574.25, 149.37},    {831.92, 166.43},  {1028.66, 244.95}};
    const std::vector<eng::Vector2> points = safe_spawn_positions(11, {1280, 720}, 1.0);
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The expected values are rounded to two decimals, which can be off by 0.005, so the
        // tolerance is just above that.
        EXPECT_NEAR(points[i].x, expected[i].x, 0.006) << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 0.006) << i;
    }
    // The middle of this area, (75, 75), already lies short of both margins, so the points have to
    // be moved out to 90 and 80.
    for (eng::Vector2 p : safe_spawn_positions(4, {150, 150}, 1.0)) {  // a small area keeps the margins
        EXPECT_GE(p.x, 90.0);
        EXPECT_GE(p.y, 80.0);
    }
}

class ScenePuzzleEngine : public ::testing::Test {
protected:
    eng::SceneTree tree;
    QBK_GlobalPuzzleEngine* engine = nullptr;
    SignalLog signals;

    void SetUp() override {
        engine = new QBK_GlobalPuzzleEngine();
        engine->debug_prints = false;
        // Watching starts before the engine joins the tree, because joining starts the first
        // puzzle and its puzzle_ready would otherwise be missed.
        signals.watch(*engine, {k::puzzle_ready, k::piece_correct, k::puzzle_completed});
        tree.get_root()->add_child(engine);
    }

    // Reads the scene in play at the time of the call, so after another puzzle starts the same
    // index gives the new puzzle's id.
    std::string id_of(int index) const { return piece(engine->current_scene(), index).get(k::piece_id.text).as_string(); }
};

TEST_F(ScenePuzzleEngine, StartsTheFirstPuzzleByItself) {
    EXPECT_EQ(engine->current_puzzle_index(), 31);
    ASSERT_EQ(signals.named("puzzle_ready").size(), 1u);
    EXPECT_EQ(signals.named("puzzle_ready")[0].rfind("puzzle_ready 31 ", 0), 0u);
}

TEST_F(ScenePuzzleEngine, ValidatesDropsPaysPerPieceAndCompletes) {
    // An unknown id and a known id on the wrong target are both refused, and neither sends a
    // signal.
    EXPECT_FALSE(engine->validate_piece_drop("Piece_9999_01", 0));
    EXPECT_FALSE(engine->validate_piece_drop(id_of(3), 4));
    EXPECT_TRUE(signals.named("piece_correct").empty());
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(engine->validate_piece_drop(id_of(i), i));
    EXPECT_EQ(signals.named("piece_correct").size(), 11u);
    ASSERT_EQ(signals.named("puzzle_completed").size(), 1u);
    // Each accepted piece adds 0.01, so 11 pieces make 0.11.
    EXPECT_NEAR(engine->reward_cents_total(), 0.11, 1e-9);
    EXPECT_TRUE(engine->validate_piece_drop(id_of(2), 2));  // pays again and completes again
    EXPECT_EQ(signals.named("puzzle_completed").size(), 2u);
    EXPECT_NEAR(engine->reward_cents_total(), 0.12, 1e-9);

    engine->start_global_puzzle(40);
    for (int i = 0; i < 11; ++i) engine->validate_piece_drop(id_of(i), i);
    ASSERT_EQ(signals.named("puzzle_completed").size(), 3u);
    // The total carries over between puzzles: 0.12 so far plus 11 * 0.01 is 0.23.
    EXPECT_NEAR(engine->reward_cents_total(), 0.23, 1e-9);
    // Only the start of the line is compared, so further digits of the floating-point sum do not
    // matter.
    EXPECT_EQ(signals.named("puzzle_completed")[2].rfind("puzzle_completed 40 0.23", 0), 0u);
}

TEST(ScenePuzzleEngineBeforeStart, RejectsDropsAndPaintsNothing) {
    QBK_GlobalPuzzleEngine engine;
    engine.auto_start = false;
    // The id has the right form for puzzle 31, but without a started puzzle there is no piece for
    // it to match.
    EXPECT_FALSE(engine.validate_piece_drop("Piece_0031_01", 0));
    engine.queue_redraw();
    engine.update_draw_commands();
    EXPECT_TRUE(engine.get_draw_commands().empty());
}

// The painter's commands, summarised as text.
std::vector<std::string> summary(QBK_GlobalPuzzleEngine& engine) {
    // The redraw is requested first so that the update paints the current scene.
    engine.queue_redraw();
    engine.update_draw_commands();
    std::vector<std::string> lines;
    for (const eng::draw::Command& command : engine.get_draw_commands()) {
        if (const auto* r = std::get_if<eng::draw::Rect>(&command)) {
            // Colours are written as six digits, so opacity is not compared, and int() drops the
            // fraction of each coordinate.
            lines.push_back("rect " + r->color.to_html(false) + " " + std::to_string(int(r->rect.position.x)) + "," +
                            std::to_string(int(r->rect.position.y)) + " " + std::to_string(int(r->rect.size.x)) + "x" +
                            std::to_string(int(r->rect.size.y)));
        } else if (const auto* c = std::get_if<eng::draw::Circle>(&command)) {
            lines.push_back("circle " + c->color.to_html(false) + " " + std::to_string(int(c->center.x)) + "," +
                            std::to_string(int(c->center.y)) + " r" + std::to_string(int(c->radius)));
        } else if (std::holds_alternative<eng::draw::Text>(command)) {
            lines.push_back("text");
        } else {
            // Other kinds of command keep their place in the list but show no detail.
            lines.push_back("shape");
        }
    }
    return lines;
}

// Tries puzzle numbers from 0 up until one draws the wanted environment. Nothing else ends the
// loop, so the name must be one that the scene table holds and the draw reaches.
std::unique_ptr<QBK_GlobalPuzzleEngine> started_on(const std::string& environment,
                                                   eng::Vector2 canvas = {1280, 720}) {
    auto engine = std::make_unique<QBK_GlobalPuzzleEngine>();
    engine->debug_prints = false;
    engine->canvas_size = canvas;
    for (int i = 0;; ++i) {
        engine->start_global_puzzle(i);
        if (engine->current_scene().get(k::environment.text).as_string() == environment) return engine;
    }
}

TEST(ScenePuzzlePainter, FarmSceneInOrder) {
    auto engine = started_on("farm");
    const std::vector<std::string> lines = summary(*engine);
    // Stops here if the list is too short for the ranges and indices used below.
    ASSERT_GE(lines.size(), 12u);
    // List order is paint order, so the sky comes before the ground and the figure after both.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9),
              (std::vector<std::string>{"rect 9ed8ff 0,0 1280x720", "rect 6fbd57 0,430 1280x290",
                                        "circle ffd85a 1080,115 r55", "rect 9a6a3a 0,520 1280x70",
                                        "circle f2c18d 620,270 r44", "rect 5aa447 575,315 90x110",
                                        "rect 33415c 550,420 45x95", "rect 33415c 645,420 45x95", "shape"}));
    // Whatever the scene adds in between, the sentence bar and its text come last and so stay on
    // top.
    EXPECT_EQ(lines[lines.size() - 2], "rect 000000 90,610 1100x70");
    EXPECT_EQ(lines.back(), "text");
}

TEST(ScenePuzzlePainter, HospitalAndSchoolShareTheirPlacesButNotTheShirt) {
    auto clinic = started_on("clinic");
    auto hospital = started_on("hospital");
    std::vector<std::string> a = summary(*clinic);
    std::vector<std::string> b = summary(*hospital);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(b[0], "rect dff6ff 0,0 1280x720");
    EXPECT_EQ(b[4], "rect ffffff 575,315 90x110");  // the nurse in white, like the doctor
    auto school = started_on("school");
    const std::vector<std::string> s = summary(*school);
    EXPECT_EQ(s[0], "rect fff0c8 0,0 1280x720");
    // The same body rectangle as in the other scenes, one place later in the list.
    EXPECT_EQ(s[5], "rect ff8f40 575,315 90x110");  // the student in orange
    // The board covers y 140 to 300 and the head, centred at 270 with radius 44, covers 226 to
    // 314. They overlap, and the board is painted later.
    EXPECT_EQ(s[10], "rect 25684f 380,140 520x160");  // the board over the figure's head
}

TEST(ScenePuzzlePainter, WideCanvasWidensOnlyTheBackgroundBands) {
    auto street = started_on("street", {1600, 900});
    const std::vector<std::string> lines = summary(*street);
    EXPECT_EQ(lines[0], "rect bde7ff 0,0 1600x900");
    // Only the width follows the canvas: the band still ends at 460 + 260 = 720, not at 900. The
    // figure and the sentence bar also keep their places.
    EXPECT_EQ(lines[1], "rect 626a73 0,460 1600x260");
    EXPECT_EQ(lines[2], "rect 7bc56f 0,430 1600x45");
    EXPECT_EQ(lines[3], "circle f2c18d 620,270 r44");
    EXPECT_EQ(lines[lines.size() - 2], "rect 000000 90,610 1100x70");
}

}  // namespace
}  // namespace game::legacy
