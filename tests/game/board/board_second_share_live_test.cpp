// The board's second share on the real board in the live host, driven by the
// real input dispatch and the fake clock: coins and the celebration, the long
// press, the sounds, the runtime state and the notices.
#include <gtest/gtest.h>

#include "engine/audio/audio_stream.h"
#include "engine/core/object_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/callable.h"
#include "game/board/board_contract.h"
#include "tests/game/board/board_fixture.h"

namespace board_test {
namespace {

namespace contract = game::board::contract;

// Stand-ins for the home controller and the server client, offering only the
// names the board calls on them.
class NoticeController : public eng::Node {
    ENG_CLASS(NoticeController, eng::Node)

    int active_payloads = 0;
    // Kept in order of arrival, so a test can check both how many notices went out and which path
    // sent them, such as "mouse_release" for a drop.
    std::vector<std::string> runtime_reasons;

private:
    static void bind_members(eng::ClassInfo& c) {
        // The payload is dropped and only the call is counted, because the tests ask how often the
        // board registers: once for a build, and again when the same payload is set a second time.
        c.method("qbk_register_active_puzzle_payload_aaa",
                 [](NoticeController& f, const eng::Dictionary&) { ++f.active_payloads; }, {"payload"});
        c.method("_qbk_maybe_push_runtime_state_aaa",
                 [](NoticeController& f, const std::string& reason) { f.runtime_reasons.push_back(reason); },
                 {"reason"});
    }
};

class ServerClient : public eng::Node {
    ENG_CLASS(ServerClient, eng::Node)

    int saves = 0;

private:
    static void bind_members(eng::ClassInfo& c) {
        // Saves nothing and counts the call. A finished board is expected to raise the count by
        // one, and a repeated celebration of the same board by none.
        c.method("save_progress_from_game_tree", [](ServerClient& f) { ++f.saves; });
    }
};

// Joined with single blanks these give "Ants carry leaves", the sentence the runtime state test
// expects in the export.
const std::vector<std::string> kWords{"Ants", "carry", "leaves"};

// Reads the board's rewards from the outside, through the layer that the board hangs under its
// host. The tree, loop, host and board come from BoardFixture. A test that looks at notices or
// saves calls add_stand_ins before mount_board.
class SecondShareTest : public BoardFixture {
protected:
    // Null unless the test calls add_stand_ins. After that the node belongs to the tree's root and
    // this is a plain pointer to it.
    NoticeController* controller = nullptr;
    ServerClient* client = nullptr;

    // Run before the board is mounted, so both nodes are already under the root, with their names
    // set, when the board enters the tree.
    void add_stand_ins() {
        controller = new NoticeController();
        controller->set_name("StarlingmoorRoot");
        tree.get_root()->add_child(controller);
        client = new ServerClient();
        client->set_name("QbkClient");
        tree.get_root()->add_child(client);
    }

    // Looked up afresh at each call. The result is null while the host has no such layer, which
    // tiny_total allows for and counter_text and nodes_starting do not.
    eng::Control* forced_layer() const {
        return dynamic_cast<eng::Control*>(host->find_child("AAA_ForcedRewardFXLayer", false));
    }
    // The running total in tiny coins, ten to the cent. It is stored as metadata on the layer and
    // not on the pieces, which is how it outlives a rebuild. A layer not made yet reads as 0, the
    // same as one that has paid nothing.
    long long tiny_total() const {
        eng::Control* layer = forced_layer();
        return layer ? layer->get_meta("aaa_coin_stack_tiny_total", 0).to_int() : 0;
    }
    // Needs the layer, the counter panel and the named label to exist already; a test that cannot
    // be sure of the panel looks for it first.
    std::string counter_text(const char* child) const {
        eng::Node* panel = forced_layer()->find_child("AAA_CoinStackPanel", false);
        return dynamic_cast<eng::Label*>(panel->find_child(child, false))->get_text();
    }
    // The effects' stage inside the band they are drawn in, if made yet.
    eng::Node* effects_stage() const {
        eng::Node* band = forced_layer()->find_child("AAA_RewardBand", false);
        return band ? band->find_child("AAA_RewardBandStage", false) : nullptr;
    }
    // Nodes of the layer and of the effects' stage whose name starts so.
    int nodes_starting(const std::string& prefix) const {
        // Looks at direct children alone, so a node inside a panel is not counted. The stage sits
        // two levels below the layer and is therefore added separately.
        int n = 0;
        for (eng::Node* child : forced_layer()->get_children()) n += child->get_name().starts_with(prefix);
        if (eng::Node* stage = effects_stage()) {
            for (eng::Node* child : stage->get_children()) n += child->get_name().starts_with(prefix);
        }
        return n;
    }
    // The word piece whose id is `id`, held on its middle by the mouse.
    eng::Vector2 press_piece(QBKPuzzlePiece* piece) {
        // Raised above the other pieces so that a scattered neighbour lying over its middle does
        // not take the press. The returned screen point is where later mouse moves must start
        // from.
        piece->set_z_index(eng::CanvasItem::kZMax);
        const eng::Vector2 at = screen_of(piece, piece->get_size() / 2.0);
        send(eng::InputEventMouseButton::make(at, eng::MouseButton::Left, true));
        return at;
    }
    void move_mouse(eng::Vector2 from, eng::Vector2 to) {
        // The motion carries the held left button and the distance from the last point, so the
        // caller passes the previous position as the start to keep a drag continuous.
        send(eng::InputEventMouseMotion::make(to, to - from, eng::mouse_button_mask_bit(eng::MouseButton::Left)));
    }
};

TEST_F(SecondShareTest, CelebrationIsRehearsedUnseenOnceThePiecesAreInView) {
    eng::OffscreenRenderer renderer(tree, {1920, 1080});
    renderer.install_as_draw_hook();  // the rehearsal is for a tree whose frames are painted
    add_stand_ins();
    mount_board();
    build(12, kWords);
    // The counter as the player sees it: the rehearsal draws counters of its own.
    const auto shown_counter = [this] {
        // Checked first because counter_text follows the panel without a test for null. The word
        // "none" also makes a counter that appears during the rehearsal show up as a difference.
        if (forced_layer()->find_child("AAA_CoinStackPanel", false) == nullptr) return std::string("none");
        return counter_text("CoinStackLabel") + " " + counter_text("CoinStackSubLabel");
    };
    const std::string counter_before = shown_counter();
    bool rehearsed = false;
    for (int frame = 0; frame < 30; ++frame) {
        // Looked for before each step and remembered, since the rehearsal may be on the layer for
        // just a few of the thirty frames.
        rehearsed = rehearsed || nodes_starting("AAA_CelebrationRehearsal") > 0;
        loop.step();
    }
    EXPECT_TRUE(rehearsed);
    // Then nothing of it is left, shown or counted.
    EXPECT_EQ(nodes_starting("AAA_CelebrationRehearsal"), 0);
    EXPECT_EQ(nodes_starting("AAA_REAL_CinematicBanner_"), 0);
    EXPECT_EQ(nodes_starting("AAA_VISIBLE_COIN_REWARD_"), 0);
    EXPECT_EQ(tiny_total(), 0);
    EXPECT_EQ(shown_counter(), counter_before);
    EXPECT_EQ(nodes_starting("AAA_CinematicCentPanel"), 0);
    EXPECT_FALSE(board->completion_fx_played());
    // The rehearsal must not reach the server client either, or merely opening a board would count
    // as finishing it.
    EXPECT_EQ(client->saves, 0);
    // The real celebration still plays in full.
    solve_all();
    EXPECT_TRUE(board->completion_fx_played());
    // Twelve locks at one coin each and ten for the finished sentence make 22, so the rehearsal
    // has added nothing to the total.
    EXPECT_EQ(tiny_total(), 12 + 10);
    EXPECT_GT(nodes_starting("AAA_REAL_CinematicBanner_"), 0);
}

TEST_F(SecondShareTest, LocksPayACoinEachAndAFinishedSentenceTenMoreWithOneCelebration) {
    add_stand_ins();
    mount_board();
    build(12, kWords);
    drag_piece_to(piece_with_id(0), piece_with_id(0)->home_pos);
    EXPECT_EQ(tiny_total(), 1);
    // One tiny coin is less than a cent: 1 / 10 gives 0 whole cents, and the remainder 1 is shown
    // as progress.
    EXPECT_EQ(counter_text("CoinStackLabel"), "0\u00a2");
    EXPECT_EQ(counter_text("CoinStackSubLabel"), "1/10");
    EXPECT_EQ(nodes_starting("AAA_REAL_CinematicBanner_"), 1);  // "+1", "COIN COLLECTED"
    // Starts at 1 because piece 0 is already locked and paid for.
    for (int id = 1; id < 12; ++id) drag_piece_to(piece_with_id(id), piece_with_id(id)->home_pos);
    EXPECT_EQ(tiny_total(), 12 + 10);
    // 22 tiny coins are 2 whole cents with 2 left over towards the next.
    EXPECT_EQ(counter_text("CoinStackLabel"), "2\u00a2");
    EXPECT_EQ(counter_text("CoinStackSubLabel"), "2/10");
    EXPECT_TRUE(board->completion_fx_played());
    EXPECT_EQ(client->saves, 1);
    // A second completion report for the same board plays nothing.
    board->call(contract::_trigger_completion_celebration);
    EXPECT_EQ(tiny_total(), 22);
    EXPECT_EQ(client->saves, 1);
    // The total carries over to the next board; the celebration comes back after a reset.
    build(12, {"Birds", "sing"});
    // The new build clears the played flag while the total stays at 22, so the next finish pays
    // again on top of it.
    EXPECT_FALSE(board->completion_fx_played());
    solve_all();
    EXPECT_EQ(tiny_total(), 22 + 12 + 10);
    EXPECT_EQ(client->saves, 2);
}

TEST_F(SecondShareTest, APictureOnlyPuzzleAfterASentenceCarriesNoWordsOfTheLastOne) {
    add_stand_ins();
    mount_board();
    build(12, {"Birds", "sing"});
    // Without words on the first board, finding none on the second would prove nothing.
    ASSERT_FALSE(board->sentence_words_in_order().empty());
    // An empty sentence text makes a board of picture pieces. The payload goes in first, then the
    // visual configuration, then the build, which makes its pieces from both.
    board->set_generated_payload(eng::Dictionary{{"sentence_text", ""}});
    board->qbk_apply_visual_config(eng::Dictionary{{"piece_count", 12}}, false);
    board->build_puzzle();
    loop.step();
    EXPECT_TRUE(board->sentence_words_in_order().empty());
    EXPECT_EQ(board->get_current_sentence(), "");
    for (const auto& piece : board->pieces) {
        ASSERT_TRUE(piece);
        // A piece without a word may have no label at all or an empty one; both pass.
        EXPECT_TRUE(!piece->text_label || piece->text_label->get_text().empty());
    }
    solve_all();
    EXPECT_TRUE(board->completion_fx_played());  // the finished picture is celebrated
    EXPECT_EQ(client->saves, 1);
}

TEST_F(SecondShareTest, APictureOnlyBoardIsCelebratedLikeASentenceBoard) {
    add_stand_ins();
    mount_board();
    board->set_generated_payload(eng::Dictionary{{"sentence_text", ""}});
    board->qbk_apply_visual_config(eng::Dictionary{{"piece_count", 12}}, false);
    board->build_puzzle();
    loop.step();
    ASSERT_TRUE(board->sentence_words_in_order().empty());
    solve_all();
    // The same sum as for a sentence board: 12 locks and the bonus of 10, with no words needed for
    // the bonus.
    EXPECT_EQ(tiny_total(), 12 + 10);
    EXPECT_TRUE(board->completion_fx_played());
    EXPECT_EQ(client->saves, 1);
}

TEST_F(SecondShareTest, FiveHundredCompletionsLeaveNoEffectNodeBehind) {
    mount_board();
    board->qbk_enable_global_aaa_cinematic_polish = true;
    eng::HeadlessLoop coarse(tree, 0.5);  // half-second frames keep 500 runs quick
    auto celebrate_and_wait = [&] {
        // Clearing the played flag lets the same board celebrate again; with it set, the call
        // would play and pay nothing.
        board->set("_qbk_completion_fx_played_aaa", false);
        board->call(contract::_trigger_completion_celebration);
        coarse.advance_seconds(3.0 + 1.5);  // its parts start a frame apart; the longest effect lives 2.6 s
    };
    // The first run stays outside the comparison because it makes the nodes that are meant to
    // last, the counter and the band. The counts taken after it are the level the other 499 runs
    // must return to.
    celebrate_and_wait();
    const int layer_children = forced_layer()->get_child_count();  // the counter and the effects' band
    // Counts live objects whether or not they hang in the tree, so it also catches an effect that
    // was detached but never freed.
    const std::size_t objects = eng::object_registry::live_count();
    for (int i = 0; i < 499; ++i) celebrate_and_wait();
    // 500 runs at 10 tiny coins each, with no piece locked in between. At 1000 tiny coins to the
    // dollar the counter then reads "$5.00".
    EXPECT_EQ(tiny_total(), 5000);
    EXPECT_EQ(forced_layer()->get_child_count(), layer_children);
    EXPECT_EQ(layer_children, 2);
    ASSERT_NE(effects_stage(), nullptr);
    EXPECT_EQ(effects_stage()->get_child_count(), 0);
    EXPECT_EQ(eng::object_registry::live_count(), objects);
    EXPECT_EQ(counter_text("CoinStackLabel"), "$5.00");
}

TEST_F(SecondShareTest, HoldingAWordEmitsItOnceAndTheReleaseDropsNothing) {
    add_stand_ins();
    mount_board();
    // The doubled blank, the capitals and the exclamation mark test the cleaning of the word: the
    // signal must carry the dictionary key "ice cream" and not the label's text.
    build(12, {"Ice  Cream!", "is", "cold"});
    loop.advance_seconds(4.0);  // past the first 3.5 s in which no runtime notice goes out
    std::vector<std::string> words;
    board->connect(contract::word_long_pressed, eng::Callable::from(board, [&words](const std::string& word) {
        words.push_back(word);
    }));
    QBKPuzzlePiece* piece = piece_with_id(0);
    // Taken before the press, as this is where the hold must put the piece back after the 28 px
    // move has carried it along.
    const eng::Vector2 picked_up = piece->get_position();
    const eng::Vector2 at = press_piece(piece);
    move_mouse(at, at + eng::Vector2(28, 0));  // exactly 28 px still counts as holding still
    // Just long enough for the hold to count; the next test drops its piece after 0.40 s and gets
    // an ordinary drag.
    loop.advance_seconds(0.46);
    EXPECT_EQ(words, (std::vector<std::string>{"ice cream"}));
    EXPECT_FALSE(board->is_dragging());
    EXPECT_EQ(piece->get_position(), picked_up);
    // Dropped on its home, the release after the hold neither snaps nor sends a notice.
    move_mouse(at + eng::Vector2(28, 0), piece->home_pos + piece->get_size() / 2.0);
    // The release comes over the piece's own home, where an ordinary drop would lock it, so a
    // piece still loose afterwards shows that the hold had already ended the drag.
    send(eng::InputEventMouseButton::make(piece->home_pos + piece->get_size() / 2.0, eng::MouseButton::Left, false));
    loop.advance_seconds(0.1);
    EXPECT_FALSE(piece->locked);
    EXPECT_EQ(piece->get_position(), picked_up);
    // An empty list means something here because of the 4 s wait at the start; earlier than that,
    // notices are held back anyway.
    EXPECT_TRUE(controller->runtime_reasons.empty());
    EXPECT_EQ(words.size(), 1u);
    EXPECT_FALSE(board->dictionary_press().pending());
}

TEST_F(SecondShareTest, TravelOrAnEarlyReleaseTurnsThePressIntoAnOrdinaryDrag) {
    add_stand_ins();
    mount_board();
    build(12, kWords);
    loop.advance_seconds(4.0);
    int emitted = 0;
    board->connect(contract::word_long_pressed, eng::Callable::from(board, [&emitted](const std::string&) { ++emitted; }));
    QBKPuzzlePiece* first = piece_with_id(0);
    eng::Vector2 at = press_piece(first);
    // One pixel more than the 28 that still count as holding still.
    move_mouse(at, at + eng::Vector2(29, 0));
    move_mouse(at + eng::Vector2(29, 0), at);  // back again: the press is over all the same
    // Longer than the 0.46 s that suffice for a hold, so a press that had survived the travel
    // would have sent its word by now.
    loop.advance_seconds(0.5);
    EXPECT_EQ(emitted, 0);
    EXPECT_TRUE(board->is_dragging());
    send(eng::InputEventMouseButton::make(at, eng::MouseButton::Left, false));

    // Released after 0.44 s on its home: an ordinary drop that locks and notifies.
    at = press_piece(first);
    // The home position is the piece's top left corner, while the mouse holds its middle, so half
    // the size is added to aim the pointer.
    const eng::Vector2 home = first->home_pos + first->get_size() / 2.0;
    loop.advance_seconds(0.40);
    move_mouse(at, home);
    send(eng::InputEventMouseButton::make(home, eng::MouseButton::Left, false));
    EXPECT_EQ(emitted, 0);
    EXPECT_TRUE(first->locked);
    // Two releases but one entry: they come less than a second apart, and releases that close
    // share a notice, as NoticesReachTheController shows with its three misses.
    EXPECT_EQ(controller->runtime_reasons, (std::vector<std::string>{"mouse_release"}));
}

TEST_F(SecondShareTest, HoldingAPieceWithoutAWordPutsItBackSilently) {
    mount_board();
    board->set_generated_payload(eng::Dictionary{{"sentence_text", ""}});
    board->qbk_apply_visual_config(eng::Dictionary{{"piece_count", 12}}, false);
    board->build_puzzle();
    loop.step();
    int emitted = 0;
    board->connect(contract::word_long_pressed, eng::Callable::from(board, [&emitted](const std::string&) { ++emitted; }));
    QBKPuzzlePiece* piece = piece_with_id(3);
    const eng::Vector2 picked_up = piece->get_position();
    const eng::Vector2 at = press_piece(piece);
    // About 14.1 px of travel, within the 28 allowed, so the hold goes on; it also moves the
    // piece, which gives the check of its final position something to find.
    move_mouse(at, at + eng::Vector2(10, 10));
    loop.advance_seconds(0.5);
    EXPECT_EQ(emitted, 0);
    EXPECT_FALSE(board->is_dragging());
    EXPECT_EQ(piece->get_position(), picked_up);
}

TEST_F(SecondShareTest, SynthesisedSoundsStandInForMissingFilesAndSnapsKeepTheirGap) {
    // A board whose sound files are all missing.
    add_live_host();
    // Built by hand and not through mount_board, because the sound paths have to be changed before
    // the board joins the host.
    board = new_quiet_board();
    for (std::string* path : {&board->click_sound_path, &board->snap_sound_path, &board->applause_sound_path,
                              &board->reward_sound_path})
        *path = "assets/sounds/missing.wav";
    host->add_child(board);
    loop.step_frames(2);
    const auto& sounds = board->sound_players();
    EXPECT_EQ(sounds.click->get_stream(), nullptr);  // no packaged click: a silent pick-up
    auto samples = [](eng::AudioStreamPlayer* player) {
        // The data size is in bytes and a sample takes two. A player with no stream, or with one
        // that is not a WAV, gives 0.
        auto wav = std::dynamic_pointer_cast<eng::AudioStreamWav>(player->get_stream());
        return wav ? wav->get_data_size() / 2 : 0;
    };
    // The same lengths as the synthesised sounds have on their own: 0.07 s at 22050 samples a
    // second is 1543.5, rounded to 1544, and 0.1 s is 2205.
    EXPECT_EQ(samples(sounds.snap.get()), 1544u);
    EXPECT_EQ(samples(sounds.error.get()), 2205u);
    EXPECT_EQ(samples(sounds.applause.get()), 13671u);
    EXPECT_EQ(samples(sounds.reward.get()), 3528u);
    EXPECT_DOUBLE_EQ(sounds.snap->get_volume_db(), 5.0);

    build(12, kWords);
    board->qbk_enable_premium_snap_motion = false;  // locks count at once
    // Locks through the board's method and not by a drag, so the time between two locks is exactly
    // what the loop is advanced by.
    auto lock = [&](int id) { board->call(contract::_qbk_premium_lock_piece_aaa, piece_with_id(id), piece_with_id(id)->home_pos); };
    lock(0);
    ASSERT_TRUE(sounds.snap->is_playing());
    loop.advance_seconds(0.02);
    const double played = sounds.snap->get_playback_position();
    // Must be past 0, or a restarted snap could not be told from one that simply plays on.
    ASSERT_GT(played, 0.0);
    lock(1);  // 20 ms later: no new snap
    EXPECT_DOUBLE_EQ(sounds.snap->get_playback_position(), played);
    // Now 40 ms after the first snap but only 20 ms after the second lock. The third lock sounds
    // because the gap runs from the last snap played; a silent lock does not extend it.
    loop.advance_seconds(0.02);
    lock(2);  // 35 ms or more after the first: the snap starts over
    EXPECT_DOUBLE_EQ(sounds.snap->get_playback_position(), 0.0);
}

TEST_F(SecondShareTest, RuntimeStateExportAndImportRoundTrip) {
    mount_board();
    build(12, kWords);
    // One locked piece and one loose piece at a chosen spot, so the round trip covers both kinds
    // of state.
    drag_piece_to(piece_with_id(0), piece_with_id(0)->home_pos);
    piece_with_id(5)->set_position({321, 654});
    const eng::Dictionary saved = board->qbk_export_runtime_state_aaa();
    EXPECT_EQ(saved.get("version").to_int(), 1);
    EXPECT_EQ(saved.get("pieces").as_array().size(), 12u);
    EXPECT_EQ(saved.get("sentence").to_string(), "Ants carry leaves");

    // Another build scatters afresh and locks nothing; the import puts everything back.
    board->qbk_force_payload_signature_reset();
    board->build_puzzle();
    // Makes sure the build really started over; otherwise an import that did nothing would pass
    // the checks below.
    ASSERT_FALSE(piece_with_id(0)->locked);
    EXPECT_TRUE(board->qbk_import_runtime_state_aaa(saved));
    EXPECT_TRUE(piece_with_id(0)->locked);
    EXPECT_EQ(piece_with_id(0)->get_position(), piece_with_id(0)->home_pos);
    EXPECT_EQ(piece_with_id(0)->get_z_index(), 3850);
    EXPECT_EQ(piece_with_id(5)->get_position(), eng::Vector2(321, 654));
    EXPECT_FALSE(piece_with_id(5)->locked);

    // An empty state keeps nothing; a state for a board without pieces waits for the next build.
    EXPECT_FALSE(board->qbk_import_runtime_state_aaa({}));
    board->reset();
    // False here means that nothing could be applied yet, not that the state was refused: it is
    // kept, and the build below applies it without a second import.
    EXPECT_FALSE(board->qbk_import_runtime_state_aaa(saved));
    board->qbk_force_payload_signature_reset();
    board->build_puzzle();
    EXPECT_TRUE(piece_with_id(0)->locked);
    EXPECT_EQ(piece_with_id(5)->get_position(), eng::Vector2(321, 654));
}

TEST_F(SecondShareTest, NoticesReachTheController) {
    add_stand_ins();
    mount_board();
    build(12, kWords);
    EXPECT_EQ(controller->active_payloads, 1);
    // Hands the board the payload it already holds, so nothing differs but the call itself.
    board->set_generated_payload(board->qbk_generated_payload);
    EXPECT_EQ(controller->active_payloads, 2);  // the same payload again is sent again
    loop.advance_seconds(4.0);
    for (int i = 0; i < 3; ++i) {  // three misses one second apart: one notice
        // Drops at x 1500, 1400 and 1300, away from the piece's home, so it stays loose and can be
        // dragged again.
        drag_piece_to(piece_with_id(11), {1500.0 - 100 * i, 200});
        loop.advance_seconds(1.0);
    }
    EXPECT_EQ(controller->runtime_reasons, (std::vector<std::string>{"mouse_release"}));
    // With the three waits above, the next drop comes at least 4 s after the one that sent the
    // notice, which is enough for a new one to go out.
    loop.advance_seconds(1.0);
    drag_piece_to(piece_with_id(11), {1500, 300});
    EXPECT_EQ(controller->runtime_reasons.size(), 2u);
}

TEST_F(SecondShareTest, CurrentWordAndSnapshot) {
    mount_board();
    board->set_generated_payload(eng::Dictionary{{"word_tokens", eng::Array{"A", "is", "for", "Apple"}}});
    // With no "word" entry the last token is taken, here "Apple" out of four.
    EXPECT_EQ(board->get_current_word(), "Apple");
    board->set_generated_payload(eng::Dictionary{{"word", ""}, {"word_tokens", eng::Array{"A", "is", "for", "Apple"}}});
    // An entry that is present but empty wins over the tokens: it says that there is no word, and
    // the last token is not used in its place.
    EXPECT_EQ(board->get_current_word(), "");
    const eng::Dictionary snapshot = board->get_current_snapshot();
    EXPECT_EQ(snapshot.get("image_path").to_string(), board->get_current_image_path());
    EXPECT_EQ(snapshot.get("word_tokens").as_packed_strings().size(), 4u);
}

TEST_F(SecondShareTest, RewardsGoToTheForcedLayerOfTheHost) {
    mount_board();
    board->call(contract::_trigger_piece_reward, static_cast<eng::Node*>(board));
    eng::Control* layer = forced_layer();
    ASSERT_NE(layer, nullptr);
    // Being the last child draws it over siblings of equal z index, in addition to the high z
    // index checked next.
    EXPECT_EQ(host->get_child(host->get_child_count() - 1), layer);
    EXPECT_EQ(layer->get_z_index(), 3600);
    EXPECT_EQ(board->board_local_to_forced_ui({100, 200}), eng::Vector2(100, 200));
    EXPECT_EQ(board->reward_ui_root(), layer);
    // Asking for the layer again must bring back the same node and show it, so that a hidden layer
    // does not swallow the rewards.
    layer->hide();
    EXPECT_EQ(board->force_fx_ui_layer(), layer);
    EXPECT_TRUE(layer->is_visible());
}

TEST_F(SecondShareTest, WithoutAHostRewardsFallBackToAWindowWideLayer) {
    auto* loose = new_quiet_board();
    tree.get_root()->add_child(loose);
    loop.step();
    // Without a host there is no forced layer to draw on, and the caller gets null; reward_ui_root
    // is the one that finds another place.
    EXPECT_EQ(loose->force_fx_ui_layer(), nullptr);
    EXPECT_EQ(loose->board_local_to_forced_ui({100, 200}), eng::Vector2(100, 200));
    eng::Control* root = loose->reward_ui_root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->get_name(), "AAA_RootRewardUILayer");
    EXPECT_EQ(root->get_parent(), tree.get_root());
    // The fallback layer is reused on the next call and not added to the root a second time.
    EXPECT_EQ(loose->reward_ui_root(), root);
}

TEST_F(SecondShareTest, NewPiecesRiseIntoPlaceStaggeredBySpawnOrder) {
    mount_board();
    board->qbk_enable_global_aaa_cinematic_polish = true;
    board->set_generated_payload(eng::Dictionary{{"sentence_text", "Ants carry leaves"}});
    // 24 pieces, because the checks below reach piece 13, which a board of 12 would not have.
    board->qbk_apply_visual_config(eng::Dictionary{{"piece_count", 24}}, false);
    board->build_puzzle();
    // Each piece starts 20, 23, 26 or 29 px below its place, transparent.
    std::vector<eng::Vector2> starts, places;
    for (std::size_t i = 0; i < board->pieces.size(); ++i) {
        QBKPuzzlePiece* piece = board->pieces[i].get();
        EXPECT_EQ(piece->get_modulate().a, 0.0);
        starts.push_back(piece->get_position());
        // Works back from the start to the resting place. Piece 9 has 9 % 4 = 1 and so starts 20 +
        // 3 = 23 px low; piece 7 has a remainder of 3 and starts 29 px low.
        places.push_back(piece->get_position() - eng::Vector2(0, 20.0 + double(i % 4) * 3.0));
    }
    loop.step();
    // Piece 9 waits 0.1 s and piece 13 0.036 s; piece 0 moves at once.
    EXPECT_EQ(board->pieces[9]->get_position(), starts[9]);
    EXPECT_EQ(board->pieces[13]->get_position(), starts[13]);
    EXPECT_LT(board->pieces[0]->get_position().y, starts[0].y);
    loop.advance_seconds(0.33);
    for (std::size_t i = 0; i < board->pieces.size(); ++i) {
        EXPECT_TRUE(board->pieces[i]->get_position().is_equal_approx(places[i], 1e-6)) << i;
        EXPECT_EQ(board->pieces[i]->get_modulate().a, 1.0);
    }
}

TEST_F(SecondShareTest, SuperBurstLightsTheOverlayFlashAndFadesIt) {
    mount_board();
    board->qbk_enable_global_aaa_cinematic_polish = true;
    board->call(contract::_trigger_completion_celebration);
    // The burst is the celebration's third part, started a frame after the second.
    for (int frame = 0; frame < 2; ++frame) loop.step();
    EXPECT_EQ(board->reward_overlay().flash_rect.get(), nullptr);
    loop.step();
    eng::ColorRect* flash = board->reward_overlay().flash_rect.get();
    ASSERT_NE(flash, nullptr);
    EXPECT_GT(flash->get_color().a, 0.9);
    loop.advance_seconds(0.5);
    // The same rectangle is read again after the fade: it turns transparent and stays in place for
    // the next flash, and the reset below is what removes its canvas.
    EXPECT_NEAR(flash->get_color().a, 0.0, 1e-9);
    EXPECT_EQ(tree.get_root()->find_children("PuzzleRewardCanvas").size(), 1u);
    board->reset();
    // The canvas is looked for a frame after the reset, which gives its removal time to take
    // effect.
    loop.step();
    EXPECT_TRUE(tree.get_root()->find_children("PuzzleRewardCanvas").empty());

    // A reset before the burst's frame stops the parts still to come.
    board->call(contract::_trigger_completion_celebration);
    loop.step();
    board->reset();
    loop.advance_seconds(0.2);
    EXPECT_TRUE(tree.get_root()->find_children("PuzzleRewardCanvas").empty());
    EXPECT_EQ(tiny_total(), 20);  // both +10s: this one came in the first part, before the reset
}

TEST_F(SecondShareTest, TouchPolishRunsOncePerPieceSet) {
    mount_board();
    board->reset();
    board->qbk_apply_mobile_tablet_touch_polish_aaa();
    EXPECT_EQ(board->touch_polish_signature(), "");  // no pieces: nothing stored
    build(12, kWords);
    board->qbk_apply_mobile_tablet_touch_polish_aaa();
    EXPECT_EQ(board->touch_polish_signature(), "12:classic:auto_fullscreen:turquoise");
    // A mark set by hand: if the polish went over the pieces again it could overwrite it, so
    // finding it intact shows that the matching signature stopped the second run.
    piece_with_id(0)->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    board->qbk_apply_mobile_tablet_touch_polish_aaa();  // the same set: untouched
    EXPECT_EQ(piece_with_id(0)->get_mouse_filter(), eng::Control::MOUSE_FILTER_IGNORE);
}

TEST_F(SecondShareTest, OlderEffectsDrawOnTheOverlayAndTidyUp) {
    mount_board();
    board->qbk_enable_global_aaa_cinematic_polish = true;
    board->call(contract::_trigger_completion_celebration);
    for (int frame = 0; frame < 3; ++frame) loop.step();  // its third part, the burst, makes the overlay
    // Counted once the overlay exists, so the growth checked below comes from the older effects
    // and not from the overlay's own nodes.
    const std::size_t objects_before = eng::object_registry::live_count();
    // The resting place before the shake, which moves the board itself and must leave it exactly
    // here.
    const eng::Vector2 rest = board->get_position();
    for (const eng::MethodName name : {contract::_show_completion_banner, contract::_spawn_completion_coin_rain,
                                       contract::_spawn_completion_confetti_burst,
                                       contract::_show_completion_blast_label}) {
        board->call(name);
    }
    board->call(contract::_reward_flash, true);
    board->call(contract::_reward_confetti, eng::Vector2(500, 400), 10, false);
    board->call(contract::_spawn_piece_glow, eng::Vector2(500, 400), true);
    board->call(contract::_reward_board_shake, true);
    // Read before any frame has passed, so the flash still has its full starting opacity.
    EXPECT_NEAR(board->reward_overlay().flash_rect->get_color().a, 0.95, 1e-9);
    EXPECT_GT(eng::object_registry::live_count(), objects_before);
    loop.advance_seconds(3.0);
    EXPECT_EQ(board->get_position(), rest);
    EXPECT_EQ(board->reward_overlay().flash_rect->get_color().a, 0.0);
    // The overlay's two roots stay for later effects; what must be gone after 3 s is the nodes the
    // effects put under them.
    EXPECT_EQ(board->reward_overlay().confetti_root->get_child_count(), 0);
    EXPECT_EQ(board->reward_overlay().fx_root->get_child_count(), 0);
}

}  // namespace
}  // namespace board_test
