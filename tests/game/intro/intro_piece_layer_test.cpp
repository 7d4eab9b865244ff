// The intro player on the fake clock: geometry and order, the timed sequence
// and its exact assembly, every hand-off path emitting once, the subtitles,
// and the teardown that leaves the runtime alone.
#include <cmath>

#include "engine/input/pointer_events.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "tests/game/intro/intro_fixture.h"

using game::intro::IntroPieceLayer;

namespace {

// Slack in pixels for positions that went through scaling and rounding; scales and times use
// tighter bounds of their own.
constexpr double kTolerance = 1e-3;

// Reads the names in the order the player keeps its pieces, which is the order they fly in, not
// their order in the tree.
std::vector<std::string> piece_names(const IntroPieceLayer& player) {
    std::vector<std::string> names;
    for (eng::Node2D* piece : player.pieces()) names.push_back(piece->get_name());
    return names;
}

// Boot is split in two: entering the tree only asks for the first frame, and the pieces and
// targets are collected during the steps that follow. Tests rely on this gap to change the scene
// after build() and before the first step.
TEST_F(IntroFixture, BootShowsTheBackgroundFirstThenPreparesHiddenPiecesAtExactTargets) {
    build([](IntroPieceLayer& p) { p.auto_start_on_ready = false; });
    EXPECT_TRUE(capture.contains("IntroPieceLayer: FIRST FRAME REQUESTED AAA"));
    EXPECT_EQ(player->exact_targets().size(), 0u);  // nothing heavy before the first frame
    loop->step_frames(3);
    EXPECT_TRUE(capture.contains("IntroPieceLayer: BOOT PREPARED ONCE AAA -> pieces=11 targets=11"));
    EXPECT_TRUE(player->puzzle_ready());
    EXPECT_FALSE(player->is_running());
    ASSERT_EQ(player->pieces().size(), 11u);
    for (eng::Node2D* piece : player->pieces()) {
        EXPECT_FALSE(piece->is_visible());
        // The z index is 300 while a piece waits and 301 once the picture is assembled, as the
        // full run checks.
        EXPECT_EQ(piece->get_z_index(), 300);
    }
    // A 1248 x 831 background at the origin: every box lands on its pixel box less (0, 1).
    for (const auto& layout : game::intro::intro_piece_layouts()) {
        // Each record holds the box's corner in world_top_left and the place for the node in
        // position. The two agree here only because a plain node has no size; a centred sprite's
        // position is the middle of its box.
        const eng::Dictionary record = player->exact_targets().get(layout.name).as_dictionary();
        const eng::Vector2 top_left = record.get("world_top_left").as_vector2();
        EXPECT_NEAR(top_left.x, layout.pixel_rect.position.x, kTolerance) << layout.name;
        EXPECT_NEAR(top_left.y, layout.pixel_rect.position.y - 1, kTolerance) << layout.name;
        EXPECT_EQ(record.get("position").as_vector2(), top_left);  // plain nodes sit on the box's corner
    }
    EXPECT_EQ(player->exact_targets().get("Piece_0106").as_dictionary().get("neighbors").as_dictionary().size(), 4u);
}

// The texture has the size of the piece's box, so the scale is just the background's stretch:
// 1280/1248 = 1.025641 and 720/831 = 0.866426. The box's centre, (640, 169.5) on the unstretched
// background, then lands at (656.410, 146.859).
TEST_F(IntroFixture, ACentredSpritePieceIsScaledToFillItsBoxOnAStretchedBackground) {
    build([](IntroPieceLayer& p) { p.auto_start_on_ready = false; });
    // Must come before the first step, because the targets are worked out from the background's
    // size during boot.
    background->set_size({1280, 720});
    auto* sprite = new eng::Sprite2D();
    sprite->set_texture(eng::ImageTexture::create_from_image(eng::Image::create(736, 339)));
    player->get_node_or_null(eng::NodePath("Piece_0107"))->replace_by(sprite);
    // The name is given after the swap, once the plain node has left its place, so that the boot
    // finds the sprite under the name it looks for.
    sprite->set_name("Piece_0107");
    loop->step_frames(3);
    const eng::Dictionary record = player->exact_targets().get("Piece_0107").as_dictionary();
    const eng::Vector2 scale = record.get("scale").as_vector2();
    const eng::Vector2 position = record.get("position").as_vector2();
    EXPECT_NEAR(scale.x, 1.025641, 1e-5);
    EXPECT_NEAR(scale.y, 0.866426, 1e-5);
    EXPECT_NEAR(position.x, 656.410, kTolerance);
    EXPECT_NEAR(position.y, 146.859, kTolerance);
}

// The target nodes of the fixture are plain and unscaled, so a flight that ended at the target
// node's scale would leave the sprite at 1 instead of about 1.0256 by 0.8664.
TEST_F(IntroFixture, AFlyingPieceLandsAtTheScaleThatFillsItsBoxNotAtItsTargetNodesScale) {
    build([](IntroPieceLayer& p) { p.qbk_intro_video_enabled = false; });
    background->set_size({1280, 720});
    auto* sprite = new eng::Sprite2D();
    sprite->set_texture(eng::ImageTexture::create_from_image(eng::Image::create(221, 178)));
    player->get_node_or_null(eng::NodePath("Piece_0101"))->replace_by(sprite);
    sprite->set_name("Piece_0101");
    run_until_started();
    // Stops at the first landing, long before the final assembly, so the scale seen is the one the
    // flight itself left.
    loop->run_until([&] { return signals.named("piece_matched").size() == 1; }, 2.0);
    const eng::Vector2 exact = player->exact_targets().get("Piece_0101").as_dictionary().get("scale").as_vector2();
    EXPECT_NEAR(exact.x, 1280.0 / 1248.0, 1e-9);
    EXPECT_NEAR(exact.y, 720.0 / 831.0, 1e-9);
    // Compared exactly, without tolerance: the landing must set the recorded scale itself and not
    // a value that merely came close to it.
    EXPECT_EQ(sprite->get_scale(), exact);
}

// The overshoot repeats every six places: index 7 matches 1 and index 10 matches 4. The rotation
// does not follow that cycle, as index 7 turns by 11 degrees and index 1 by 16. Diagonal
// overshoots split the 14 px into 0.65 and 0.35 of it, giving 9.1 and 4.9.
TEST_F(IntroFixture, SpawnSideRotationAndOvershootFollowTheOrderIndex) {
    build([](IntroPieceLayer& p) { p.auto_start_on_ready = false; });
    loop->step_frames(3);
    struct Case { int index; double degrees; eng::Vector2 overshoot; };
    for (const Case& c : {Case{0, -18, {-14, 0}}, Case{1, 16, {14, 0}}, Case{2, -12, {0, -14}}, Case{3, 20, {0, 14}},
                          Case{4, -10, {-9.1, 4.9}}, Case{5, 8, {9.1, -4.9}}, Case{7, 11, {14, 0}}, Case{10, -12, {-9.1, 4.9}}}) {
        EXPECT_EQ(IntroPieceLayer::_get_spawn_rotation_degrees(c.index), c.degrees) << c.index;
        EXPECT_NEAR(player->_get_overshoot_vector(c.index).x, c.overshoot.x, kTolerance) << c.index;
        EXPECT_NEAR(player->_get_overshoot_vector(c.index).y, c.overshoot.y, kTolerance) << c.index;
    }
    // Left, right, top, bottom: 260 px beyond the visible area, level with the target.
    const auto pieces = player->pieces();
    // The side comes from the index and the other coordinate from the named target, so index 0
    // starts at x = -260 and index 1 at 1280 + 260 = 1540. Name and index must therefore belong
    // together.
    const eng::Vector2 left = player->_get_spawn_position_in_piece_parent("Piece_0101", 0, pieces[0]);
    const eng::Vector2 right = player->_get_spawn_position_in_piece_parent("Piece_0102", 1, pieces[1]);
    const eng::Vector2 top = player->_get_spawn_position_in_piece_parent("Piece_0103", 2, pieces[2]);
    const eng::Vector2 bottom = player->_get_spawn_position_in_piece_parent("Piece_0104", 3, pieces[3]);
    EXPECT_EQ(left, eng::Vector2(-260, 1));
    EXPECT_EQ(right, eng::Vector2(1280 + 260, 321));
    EXPECT_EQ(top, eng::Vector2(1018, -260));
    EXPECT_EQ(bottom, eng::Vector2(0, 720 + 260));
}

// Leaves Piece_0102 out of the fixture's flat list and puts it back two levels down, which shows
// that the search goes below direct children and that the order comes from the names.
TEST_F(IntroFixture, PiecesAreCollectedInNameOrderAndAMissingOneShiftsTheOrder) {
    build([](IntroPieceLayer& p) { p.auto_start_on_ready = false; }, {"Piece_0102"});
    // A piece deeper below the layer is still found.
    auto* holder = new eng::Node2D();
    auto* deep = new eng::Node2D();
    deep->set_name("Piece_0102");
    holder->add_child(deep);
    player->get_node_or_null(eng::NodePath("Piece_0101"))->add_child(holder);
    player->move_child(player->get_child(10), 0);  // out of order in the tree
    loop->step_frames(3);
    EXPECT_EQ(piece_names(*player)[0], "Piece_0101");
    EXPECT_EQ(piece_names(*player)[1], "Piece_0102");
    EXPECT_EQ(piece_names(*player).size(), 11u);
    // Only the piece was put back; its target was skipped along with it, so the player must report
    // the gap although it has all eleven pieces.
    EXPECT_TRUE(capture.contains("IntroPieceLayer: target missing -> Target_0102"));
}

TEST_F(IntroFixture, TimingStretchesElevenCyclesOverTheVoiceOver) {
    build([](IntroPieceLayer& p) { p.auto_start_on_ready = false; });
    struct Case { double sync, cycle, burst, wait; };
    for (const Case& c : {Case{31.15, 2.798182, 1.1, 1.358182}, Case{20.15, 1.798182, 1.1, 0.358182},
                          Case{5.15, 0.434545, 0.65, 0.0}, Case{14.0, 1.239091, 0.879091, 0.02}}) {
        const auto t = player->sequence_timing(c.sync, 11);
        EXPECT_NEAR(t.cycle, c.cycle, 1e-5) << c.sync;
        EXPECT_NEAR(t.burst, c.burst, 1e-5) << c.sync;
        EXPECT_NEAR(t.wait, c.wait, 1e-5) << c.sync;
    }
    // Without a voice-over the fallback 31 s plus the gap; unsynced, the configured length.
    EXPECT_NEAR(player->_qbk_get_effective_intro_sync_seconds(), 31.15, 1e-9);
    // With syncing off the voice-over no longer counts and the configured length rules: 10 s by
    // default, while 0.2 s is raised to the 1 s minimum.
    player->qbk_intro_sync_visuals_to_movie_audio = false;
    EXPECT_NEAR(player->_qbk_get_effective_intro_sync_seconds(), 10.0, 1e-9);
    player->total_intro_seconds = 0.2;
    EXPECT_NEAR(player->_qbk_get_effective_intro_sync_seconds(), 1.0, 1e-9);
}

// Places 0 and 10 read 0.25 and 27.75 with the default settings. Cutting the list to three entries
// puts place 3 past its end, where the page rule gives 6.7 for a 1.1 s burst. With sequential
// offsets off, place 5 starts at 0 whatever the list holds.
TEST_F(IntroFixture, VideoOffsetsComeFromTheListThenFromPages) {
    build([](IntroPieceLayer& p) { p.auto_start_on_ready = false; });
    EXPECT_NEAR(player->_qbk_get_video_interlude_offset_seconds(0, 1.1), 0.25, 1e-9);
    EXPECT_NEAR(player->_qbk_get_video_interlude_offset_seconds(10, 1.1), 27.75, 1e-9);
    player->qbk_intro_video_page_offsets_seconds = eng::Array{0.25, 3.0, 5.75};
    EXPECT_NEAR(player->_qbk_get_video_interlude_offset_seconds(3, 1.1), 6.7, 1e-9);
    player->qbk_intro_video_use_sequential_offsets = false;
    EXPECT_EQ(player->_qbk_get_video_interlude_offset_seconds(5, 1.1), 0.0);
}

// Checks the whole timeline without bursts: the last piece lands about 17.34 s after the start,
// and the assembled picture is then held until the voice-over's clock runs out at 31.15 s. The
// hand-off belongs to that clock, not to the last landing.
TEST_F(IntroFixture, TheRunFliesEveryPieceInThenAssemblesExactlyAndHandsOverOnceAtTheEnd) {
    build([](IntroPieceLayer& p) { p.qbk_intro_video_enabled = false; });
    const double start = run_until_started();
    EXPECT_EQ(signals.named("intro_puzzle_started").size(), 1u);
    // Piece 0 flies 0.02 s after the start and lands 0.34 s later.
    loop->advance_seconds(0.2);
    EXPECT_EQ(signals.named("piece_started"), std::vector<std::string>{"piece_started Piece_0101"});
    EXPECT_TRUE(signals.named("piece_matched").empty());
    loop->advance_seconds(0.25);
    EXPECT_EQ(signals.named("piece_matched"), std::vector<std::string>{"piece_matched Piece_0101"});
    EXPECT_EQ(subtitle->get_text(), "Welcome to Quillbrook!");
    // With no bursts the pieces follow one another every 0.34 s + wait; the last lands 10 cycles and one fly-in after the first starts.
    loop->run_until([&] { return signals.named("piece_matched").size() == 11; }, 20.0);
    // The allowance of 0.2 s leaves room for flights and waits that can end only on a frame, over
    // eleven rounds. The hand-off is held to 0.05 s, so such drift must not add up in it.
    EXPECT_NEAR(loop->elapsed() - start, 0.02 + 10 * (0.34 + 1.358182) + 0.34, 0.2);
    EXPECT_EQ(subtitle->get_text(), "Great job!");
    EXPECT_TRUE(handoff_times.empty());
    loop->run_until([&] { return !handoff_times.empty(); }, 20.0);
    ASSERT_EQ(handoff_times.size(), 1u);
    EXPECT_NEAR(handoff_times[0] - start, 31.15, 0.05);
    EXPECT_EQ(signals.named("intro_puzzle_finished").size(), 1u);
    EXPECT_TRUE(capture.contains("IntroPieceLayer: INSTANT HOME HANDOFF REQUEST AAA -> reason=auto_after_intro"));
    for (eng::Node2D* piece : player->pieces()) {
        const eng::Dictionary target = player->exact_targets().get(piece->get_name()).as_dictionary();
        // Exact equality again: the final assembly must put the recorded position on the node,
        // with no remainder from the flight or its overshoot.
        EXPECT_EQ(piece->get_position(), target.get("position").as_vector2()) << piece->get_name();
        EXPECT_EQ(piece->get_rotation(), 0.0);
        EXPECT_EQ(piece->get_z_index(), 301);
        EXPECT_TRUE(piece->is_visible());
    }
    loop->advance_seconds(5.0);
    // Reads only the recorder. By now the teardown may have freed the layer, so the player must
    // not be touched after the extra five seconds.
    EXPECT_EQ(handoff_times.size(), 1u);
}

// The button is not there at the start but shows up within 0.2 s. Its press runs an animation
// first, so the hand-off comes between 0.1 and 0.2 s after the press and not inside the call.
TEST_F(IntroFixture, SkipAdAppearsAfterTheStartAndHandsOverOnceAfterItsPressAnimation) {
    build([](IntroPieceLayer& p) { p.qbk_intro_video_enabled = false; });
    run_until_started();
    EXPECT_EQ(player->skip_ad_button(), nullptr);
    loop->advance_seconds(0.2);
    eng::Button* skip = player->skip_ad_button();
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->get_text(), "SKIP AD");
    EXPECT_EQ(skip->get_size(), eng::Vector2(240, 64));
    // Centred across the window, (1280 - 240) / 2 = 520, with its top 100 px above the bottom
    // edge; being 64 px high, it leaves 36 px below.
    EXPECT_EQ(skip->get_global_rect().position, eng::Vector2(520, 720 - 100));
    loop->advance_seconds(1.0);  // piece 0 is in, piece 1 has not flown
    player->_qbk_on_skip_ad_button_pressed_aaa();
    // The second press during the animation must not queue another hand-off; the button is
    // disabled as soon as the first is taken.
    player->_qbk_on_skip_ad_button_pressed_aaa();
    EXPECT_TRUE(skip->is_disabled());
    loop->advance_seconds(0.1);
    EXPECT_TRUE(handoff_times.empty());
    loop->advance_seconds(0.1);
    ASSERT_EQ(handoff_times.size(), 1u);
    EXPECT_TRUE(capture.contains("reason=skip_ad_button"));
    EXPECT_FALSE(skip->is_visible());
    // No final assembly: the pieces that had not flown stay hidden.
    EXPECT_TRUE(player->pieces()[0]->is_visible());
    EXPECT_FALSE(player->pieces()[5]->is_visible());
    // Tries both ways in again while the player still exists, then lets more time pass than a full
    // 31.15 s run takes, so a leftover end timer would show up as a second entry.
    player->_qbk_on_skip_ad_button_pressed_aaa();
    player->_qbk_request_instant_intro_handoff_aaa("any_touch");
    loop->advance_seconds(40.0);
    EXPECT_EQ(handoff_times.size(), 1u);
    EXPECT_TRUE(signals.named("intro_puzzle_finished").empty());
}

// Boot needs all eleven pairs. With ten it retries for a limited time, logs the counts and hands
// over without ever starting, so the intro cannot hold up what comes after it.
TEST_F(IntroFixture, APictureThatNeverGetsReadyHandsOverAfterTheBootRetries) {
    build({}, {"Piece_0111"});
    loop->step_frames(60);
    EXPECT_TRUE(capture.contains("IntroPieceLayer: puzzle boot timeout -> pieces=10 targets=10"));
    ASSERT_EQ(handoff_times.size(), 1u);
    EXPECT_TRUE(capture.contains("IntroPieceLayer: INSTANT HOME HANDOFF REQUEST AAA -> reason=boot_timeout"));
    EXPECT_TRUE(signals.named("intro_puzzle_started").empty());
    // A retry still pending after the timeout would hand over again or start the run late; three
    // more seconds give it the chance to show.
    loop->advance_seconds(3.0);
    EXPECT_EQ(handoff_times.size(), 1u);
}

TEST_F(IntroFixture, AnyTouchHandsOverOnlyWhenSwitchedOnAndBeforeSkipAdIsShown) {
    build([](IntroPieceLayer& p) {
        p.qbk_intro_any_touch_handoff_enabled = true;
        p.qbk_intro_video_enabled = false;
    });
    run_until_started();
    // Events are passed straight to _input() below, so the outcome depends on the player's own
    // checks and not on how the tree delivers input.
    player->set_process_input(true);
    auto press = eng::InputEventMouseButton::make({10, 10}, eng::MouseButton::Left, true);
    auto release = eng::InputEventMouseButton::make({10, 10}, eng::MouseButton::Left, false);
    player->_input(*release);
    EXPECT_TRUE(handoff_times.empty());
    // The release has just been ignored; the press hands over within the call, with no animation
    // and no step, unlike the skip button.
    player->_input(*press);
    ASSERT_EQ(handoff_times.size(), 1u);
    EXPECT_TRUE(capture.contains("reason=any_touch"));
}

// The clean-up after a hand-off must go by where a node sits and not by its name or text alone.
// The runtime subtree therefore carries a name and a text that an intro clean-up looks for, and
// hangs beside the intro scene under the same root.
TEST_F(IntroFixture, TeardownFreesTheIntroNodesButNotTheRuntimesNodesOfTheSameNames) {
    build([](IntroPieceLayer& p) { p.qbk_intro_video_enabled = false; });
    // A runtime placeholder named like an intro node, and a runtime label with an old intro text.
    auto* runtime = new eng::Node();
    runtime->set_name("qbk_root_master");
    auto* ui_root = new eng::Node2D();
    ui_root->set_name("UIRoot");
    auto* welcome = new eng::Label("Welcome to Quillbrook!");
    runtime->add_child(ui_root);
    runtime->add_child(welcome);
    tree->get_root()->add_child(runtime);
    run_until_started();
    loop->advance_seconds(0.3);
    player->_qbk_on_skip_ad_button_pressed_aaa();
    loop->advance_seconds(0.2);
    ASSERT_EQ(handoff_times.size(), 1u);
    // At the emission every intro node still exists; the runtime was not touched.
    EXPECT_NE(scene->get_node_or_null(eng::NodePath("PieceTargets")), nullptr);
    loop->advance_seconds(0.8);
    EXPECT_NE(scene->get_node_or_null(eng::NodePath("PieceLayer")), nullptr);  // the held frame
    loop->advance_seconds(0.6);
    for (const char* name : {"PieceLayer", "PieceTargets", "DialogueSystem"}) {
        EXPECT_EQ(scene->get_node_or_null(eng::NodePath(name)), nullptr) << name;
    }
    EXPECT_EQ(tree->get_root()->find_child("QBKIntroWelcomeVoiceAudio", false), nullptr);
    EXPECT_EQ(tree->get_root()->find_child("QBKIntroVideoInterludeLayer", false), nullptr);
    EXPECT_NE(runtime->get_node_or_null(eng::NodePath("UIRoot")), nullptr);
    EXPECT_TRUE(welcome->is_visible());
    // The background is faded to nothing but not freed, which is why its pointer can still be read
    // here when the player's cannot.
    EXPECT_EQ(background->get_modulate().a, 0.0);  // faded, left for the launcher to free
}

// The old label and the live subtitle sit in the same scene, so the sweep for old intro texts has
// to spare the one label the dialogue is using.
TEST_F(IntroFixture, TheLiveSubtitleStaysVisibleWhileOlderIntroTextsAreHidden) {
    build([](IntroPieceLayer& p) { p.qbk_intro_video_enabled = false; });
    auto* old_text = new eng::Label("Squirrel: Hello friends!");
    scene->add_child(old_text);
    run_until_started();
    EXPECT_FALSE(old_text->is_visible());
    loop->run_until([&] { return signals.named("piece_started").size() == 2; }, 5.0);
    // A piece's line is looked at two frames after its piece_started signal, so the dialogue has
    // time to fill and colour the label.
    loop->step_frames(2);
    EXPECT_EQ(subtitle->get_text(), "Small steps create big results.");
    EXPECT_TRUE(subtitle->is_visible());
    EXPECT_EQ(subtitle->get_modulate(), eng::Color(1.0, 0.85, 0.2, 1.0));
}

// The first player to enter the tree owns the run. The second carries the same node name in
// another scene and gives way on entry, before any frame, so two intros cannot both hand over.
TEST_F(IntroFixture, ASecondPlayerDisablesItselfAndNeverSignals) {
    build([](IntroPieceLayer& p) { p.qbk_intro_video_enabled = false; });
    auto* second = new IntroPieceLayer();
    second->set_name("PieceLayer");
    SignalLog second_signals;
    // Watched before it enters the tree, so a signal sent before it gives way would be caught as
    // well.
    second_signals.watch(*second, {game::intro::contract::intro_handoff_requested, game::intro::contract::intro_puzzle_started});
    auto* other_scene = new eng::Node2D();
    other_scene->add_child(second);
    tree->get_root()->add_child(other_scene);
    EXPECT_TRUE(capture.contains("IntroPieceLayer: duplicate instance disabled -> " + second->get_path()));
    EXPECT_FALSE(second->is_visible());
    run_until_started();
    loop->advance_seconds(1.0);
    EXPECT_TRUE(second_signals.lines.empty());
    EXPECT_TRUE(player->is_runtime_owner());
    EXPECT_FALSE(second->is_runtime_owner());
}

// The runtime's label has the same name as the intro's subtitle but hangs on the root, outside the
// intro scene, and must stay visible. The Squirrel label has no name set, so only its text can
// give it away.
TEST_F(IntroFixture, HidingTheWholeIntroReachesItsNamedNodesAndLeavesTheRuntimeAlone) {
    build([](IntroPieceLayer& p) { p.auto_start_on_ready = false; });
    auto* squirrel = new eng::Label("Squirrel");
    scene->add_child(squirrel);
    auto* runtime_subtitle = new eng::Label("Hello");
    runtime_subtitle->set_name("Subtitle");
    tree->get_root()->add_child(runtime_subtitle);
    loop->step_frames(3);
    player->_stop_intro_runtime_and_hide_overlays();
    EXPECT_FALSE(player->is_visible());
    EXPECT_FALSE(background->is_visible());
    EXPECT_FALSE(subtitle->is_visible());
    EXPECT_FALSE(squirrel->is_visible());
    EXPECT_TRUE(runtime_subtitle->is_visible());
}

// Places 0, 3 and 8 have keys of their own, the other places up to 7 use the piece's name in lower
// case, and the last two have no line at all.
TEST_F(IntroFixture, TheDialogueKeyOfEachPlaceAndTheTextRules) {
    const char* keys[] = {"squirrel_intro", "piece_0102", "piece_0103", "squirrel_game_intro", "piece_0105", "piece_0106",
                          "piece_0107", "piece_0108", "celebration", "", ""};
    for (int i = 0; i < 11; ++i) {
        // Pads the number to two digits: place 8 gives Piece_0109, and place 9 gives Piece_0110.
        const std::string name = (i < 9 ? "Piece_010" : "Piece_01") + std::to_string(i + 1);
        EXPECT_EQ(IntroPieceLayer::dialogue_key_for_place(i, name), keys[i]) << i;
    }
    EXPECT_EQ(IntroPieceLayer::_clean_dialogue_text("Farmer: Water the seeds"), ": Water the seeds");
    EXPECT_EQ(IntroPieceLayer::_clean_dialogue_text("SQUIRREL: Hi  there"), "Hi there");
    // The scroll hint is dropped with its line break, so the text that remains starts at the next
    // line.
    EXPECT_EQ(IntroPieceLayer::_clean_dialogue_text("Scroll down\nKeep going"), "Keep going");
    EXPECT_TRUE(IntroPieceLayer::_qbk_should_hide_old_white_intro_text("  Welcome to Quillbrook! "));
    // Blank text must not count as an old intro text, while the line above shows that surrounding
    // spaces do not stop a match.
    EXPECT_FALSE(IntroPieceLayer::_qbk_should_hide_old_white_intro_text("   "));
}

}  // namespace
