#include <gtest/gtest.h>

#include <functional>

#include "engine/os/log.h"
#include "game/board/board_contract.h"
#include "game/generator/generator_contract.h"
#include "game/hub/hub_contract.h"
#include "game/session/session_contract.h"
#include "tests/game/session/session_fixture.h"

namespace session_test {
namespace {

namespace key = game::session::contract;

// Ten fields joined by bars. The last four are piece count, style, size and theme, so a change to
// one of them makes a different signature. The nonce is not among the fields.
const char* const kDefaultSignature = "language|language|language|1|language|LanguageEngine|24|classic|auto_fullscreen|turquoise";

namespace gen = game::generator::contract;

// Generator stand-ins that offer only some of the setters and record which
// one the sync called.
class RecordingGenerator : public eng::Node {
    ENG_CLASS(RecordingGenerator, eng::Node)

public:
    // Keeps the names in call order, while last_args holds just the arguments of the latest call.
    std::vector<std::string> calls;
    eng::VariantList last_args;

protected:
    // Binds a method that takes any number of arguments, so the tests can check how many the sync
    // really passed. The name is captured by value because the bound function is used long after
    // this helper returns.
    static void record(eng::ClassInfo& c, eng::MethodName name) {
        c.method_vararg<RecordingGenerator>(std::string(name), [name](RecordingGenerator& g, const eng::VariantList& args) {
            g.calls.emplace_back(name);
            g.last_args = args;
            return eng::Variant();
        });
    }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method(gen::generate_for_progress, [](RecordingGenerator&) { return eng::Dictionary(); });
    }
};

// Binds the mode setter first, yet the test expects the record setter to be called, so the probing
// order is the manager's own and not the order of binding.
class OffersRecordAndSetup : public RecordingGenerator {
    ENG_CLASS(OffersRecordAndSetup, RecordingGenerator)
    static void bind_members(eng::ClassInfo& c) {
        record(c, gen::set_puzzle_mode);
        record(c, key::qbk_set_session_payload);
        record(c, gen::set_quillbrook_puzzle_setup);
    }
};

// Has no record setter, so the sync has to fall back to the five-argument setup; the mode setter
// must stay unused although it is bound first.
class OffersShortSetupAndMode : public RecordingGenerator {
    ENG_CLASS(OffersShortSetupAndMode, RecordingGenerator)
    static void bind_members(eng::ClassInfo& c) {
        record(c, gen::set_puzzle_mode);
        record(c, gen::set_qbk_puzzle_setup);
    }
};

// The last resort: a generator with this setter alone is told the mode and gets no count, style,
// size or theme.
class OffersModeOnly : public RecordingGenerator {
    ENG_CLASS(OffersModeOnly, RecordingGenerator)
    static void bind_members(eng::ClassInfo& c) { record(c, gen::set_puzzle_mode); }
};

// A home controller stand-in with the selection members the pull reads.
class FakeController : public eng::Node {
    ENG_CLASS(FakeController, eng::Node)

public:
    // These five values equal the manager's defaults, so a pull finds no difference until a test
    // changes one of them.
    std::string mode = "language";
    int count = 24;
    std::string style = "classic";
    std::string size = "auto_fullscreen";
    std::string theme = "turquoise";

private:
    static void bind_members(eng::ClassInfo& c) {
        namespace hub = game::hub::contract;
        // Marks the node as a controller; the controller search goes by this method and not by the
        // node's name alone.
        c.method(hub::force_stop_daily_limit, [](FakeController&) {});
        c.property(hub::selected_puzzle_mode, &FakeController::mode);
        c.property(hub::selected_piece_count, &FakeController::count);
        c.property(hub::selected_piece_style, &FakeController::style);
        c.property(hub::selected_puzzle_size_mode, &FakeController::size);
        c.property(hub::selected_background_theme, &FakeController::theme);
    }
};

// A board stand-in that records the resets it receives.
class RecordingBoard : public eng::Node {
    ENG_CLASS(RecordingBoard, eng::Node)

public:
    std::vector<std::string> calls;

private:
    static void bind_members(eng::ClassInfo& c) {
        namespace board = game::board::contract;
        // One recorder serves all four names. Each bound function needs its own copy of the name,
        // because the loop variable is gone by the time the board is called.
        for (eng::MethodName name : {board::qbk_force_payload_signature_reset, board::qbk_clear_active_runtime_visuals_aaa,
                                     board::reset_puzzle, board::remove_all_pieces})
            c.method(std::string(name), [name](RecordingBoard& b) { b.calls.emplace_back(name); });
    }
};

class SessionManagerTest : public SessionFixture {};

TEST_F(SessionManagerTest, DefaultRecordAndSignature) {
    add_manager();
    EXPECT_EQ(manager->session_signature(), kDefaultSignature);
    const eng::Dictionary payload = manager->get_quillbrook_session_payload();
    EXPECT_EQ(payload.size(), 18u);
    // The record carries its own signature, which must equal the one the manager computes on
    // request.
    EXPECT_EQ(payload.get(key::session_signature_key).as_string(), kDefaultSignature);
    EXPECT_EQ(payload.get(key::runtime_type).as_string(), "language_learning");
    // The nonce counts regenerations, so it is 0 as long as nothing has differed from the
    // defaults.
    EXPECT_EQ(payload.get(key::session_nonce).to_int(), 0);
    EXPECT_FALSE(payload.get(key::force_regeneration_pending).to_bool());
    EXPECT_EQ(payload.get(key::max_live_load_seconds).to_int(), 3);
}

TEST_F(SessionManagerTest, TheHubsFirstSetupIsAChangeAndTheSameSetupAgainIsNothing) {
    add_manager();
    eng::log::Capture capture;
    // Only the theme differs from the defaults (mint instead of turquoise), and that alone is
    // enough for a regeneration.
    manager->call(key::set_quillbrook_puzzle_setup, "language", 24, "classic", "auto_fullscreen", "mint");
    EXPECT_EQ(manager->_session_generation_nonce_aaa, 1);
    EXPECT_TRUE(manager->_force_regeneration_pending_aaa);
    EXPECT_TRUE(capture.contains("TRUE SESSION REGENERATION AAA -> reason=setup_set"));
    EXPECT_TRUE(manager->get_quillbrook_session_payload().get(key::force_regeneration_pending).to_bool());
    // Emptied here so that the last check covers just the second setup.
    capture.clear();
    // Another method name and other spellings, but trimming and lower-casing give the held values.
    // The signature stays equal, so the nonce stays 1 and nothing is printed.
    manager->call(key::set_qbk_puzzle_setup, " LANGUAGE ", 24, "Classic", "auto_fullscreen", "MINT");
    EXPECT_EQ(manager->_session_generation_nonce_aaa, 1);
    EXPECT_TRUE(capture.printed().empty());
}

TEST_F(SessionManagerTest, RegenerationDropsTheOldSessionsWorkAndResetsTheBoard) {
    auto* board = add_named<RecordingBoard>(ensure_path("Host/LivePuzzleForeground"), "PuzzleBoard");
    add_manager();
    // Plants leftovers of an earlier session: generated data, an image path, a running apply and a
    // partly used retry budget. The mode change below has to clear or restore each one.
    manager->_last_generated_data = eng::Dictionary{{"puzzle_id", 3}};
    manager->_last_image_path = "GENERATED:3";
    manager->_apply_in_progress = true;
    manager->_retry_left = 2;
    const auto serial = manager->apply_serial();
    manager->set_quillbrook_puzzle_mode("animals");
    EXPECT_TRUE(manager->_last_generated_data.empty());
    EXPECT_TRUE(manager->_last_image_path.empty());
    EXPECT_FALSE(manager->_apply_in_progress);
    // The retry budget is refilled to 40 from the planted 2, so the new session does not inherit
    // the attempts already used up.
    EXPECT_EQ(manager->_retry_left, 40);
    // The serial goes up by exactly one, so work that began under the old number can be told apart
    // from work of the new session.
    EXPECT_EQ(manager->apply_serial(), serial + 1);
    EXPECT_EQ(manager->board(), board);
    // Before any start the board only forgets its payload signature.
    EXPECT_EQ(board->calls, std::vector<std::string>{"qbk_force_payload_signature_reset"});
    board->calls.clear();
    // After a start there may be visuals on the board, so the next change also clears them and
    // resets the puzzle, in that order after the signature reset.
    manager->_started_once = true;
    manager->set_quillbrook_puzzle_mode("birds");
    EXPECT_EQ(board->calls, (std::vector<std::string>{"qbk_force_payload_signature_reset",
                                                      "qbk_clear_active_runtime_visuals_aaa", "reset_puzzle"}));
}

TEST_F(SessionManagerTest, ABoardWithoutClearersHasItsLayersEmptiedAtTheEndOfTheFrame) {
    // A plain node offers none of the clearing methods, so the manager has to empty the known
    // layers itself.
    eng::Node* board = add_named<eng::Node>(ensure_path("Host/LivePuzzleForeground"), "PuzzleBoard");
    eng::Node* pieces = add_named<eng::Node>(board, "PiecesLayer");
    add_named<eng::Node>(pieces, "Piece0");
    add_named<eng::Node>(add_named<eng::Node>(board, "PreviewLayer"), "Preview");
    eng::Node* keep = add_named<eng::Node>(board, "Frame");
    add_manager();
    // Needed for the clearing to run at all: before a start, a mode change leaves the board's
    // visuals alone.
    manager->_started_once = true;
    manager->set_quillbrook_puzzle_mode("animals");
    // The children go away at the end of the frame, so the counts are only right after one step.
    loop.step();
    EXPECT_EQ(pieces->get_child_count(), 0);
    EXPECT_EQ(board->get_node_or_null(eng::NodePath("PreviewLayer"))->get_child_count(), 0);
    // Only the children of the layers are removed; the layers themselves and other nodes on the
    // board stay.
    EXPECT_EQ(board->get_node_or_null(eng::NodePath("Frame")), keep);
}

TEST_F(SessionManagerTest, SetupNormalisesEveryValue) {
    add_manager();
    // Each argument tests one rule: a mode alias in capitals, a count above the limit, a style
    // with spaces, capitals and a hyphen, an empty size, and a theme of two words.
    manager->set_quillbrook_puzzle_setup("FUN", 500, "  Rounded-Soft ", "", "Deep Sea");
    // "FUN" becomes the id simple_general, and the world, engine, category and runtime type below
    // are derived from it, not passed in.
    EXPECT_EQ(manager->qbk_session_mode, "simple_general");
    EXPECT_EQ(manager->qbk_session_world, "fun");
    EXPECT_EQ(manager->qbk_session_engine, "FunEngine");
    EXPECT_EQ(manager->qbk_session_category, "simple_general");
    EXPECT_EQ(manager->qbk_session_runtime_type, "image_only_fun");
    // 500 is cut to the upper limit of 400 and not refused.
    EXPECT_EQ(manager->qbk_selected_piece_count, 400);
    EXPECT_EQ(manager->qbk_selected_piece_style, "rounded_soft");
    // An empty size gives the default; the setup does not fail and does not store an empty value.
    EXPECT_EQ(manager->qbk_selected_puzzle_size, "auto_fullscreen");
    EXPECT_EQ(manager->qbk_selected_background_theme, "deep_sea");
}

TEST_F(SessionManagerTest, SettingTheModeAloneKeepsSetupLevelAndAgeGroup) {
    add_manager();
    manager->set_quillbrook_puzzle_setup("language", 48, "rounded", "wide", "mint");
    // Level and age group are not arguments of the setup, so they are set directly. The mode
    // change must leave them alone even though it starts a new session.
    manager->qbk_session_level = 3;
    manager->qbk_session_age_group = "kids";
    // "career" is stored as psychology_career, and the world moves along with it.
    manager->call(key::set_puzzle_mode, "career");
    EXPECT_EQ(manager->qbk_session_mode, "psychology_career");
    EXPECT_EQ(manager->qbk_session_world, "psychology");
    EXPECT_EQ(manager->qbk_selected_piece_count, 48);
    EXPECT_EQ(manager->qbk_selected_piece_style, "rounded");
    EXPECT_EQ(manager->qbk_selected_puzzle_size, "wide");
    EXPECT_EQ(manager->qbk_selected_background_theme, "mint");
    EXPECT_EQ(manager->qbk_session_level, 3);
    EXPECT_EQ(manager->qbk_session_age_group, "kids");
}

TEST_F(SessionManagerTest, ARecordOfTheSameSessionOnlyCopiesItsPassThroughKeys) {
    add_manager();
    // "english" maps to language and 24 is the held count, so the signature does not change. The
    // nonce stays 0, but the two progress keys are still taken over and show up in the next
    // record.
    manager->set_quillbrook_session_payload(eng::Dictionary{{"mode", "english"}, {"piece_count", 24},
                                                            {"progress_index", 7}, {"route_position", 3}});
    EXPECT_EQ(manager->_session_generation_nonce_aaa, 0);
    const eng::Dictionary held = manager->get_quillbrook_session_payload();
    EXPECT_EQ(held.get(key::progress_index).to_int(), 7);
    EXPECT_EQ(held.get(key::route_position).to_int(), 3);
}

TEST_F(SessionManagerTest, IncomingRecordsAreReadKeyByKey) {
    struct Case {
        eng::Dictionary in;
        const char *world, *mode, *sub, *engine, *category, *runtime;
    };
    // The keys are read separately, so the results need not agree with each other. In the second
    // case simple_birds would give the fun world by the rules, but the record names no world and
    // the manager still holds language. Its unknown sub-mode "xyz" reads as language and decides
    // the engine, category and runtime type. In the third case the engine text is only trimmed and
    // keeps its capitals.
    const Case cases[] = {
        {{{"world", "fun"}, {"mode", "english"}}, "fun", "language", "language", "LanguageEngine", "language",
         "language_learning"},
        {{{"sub_mode", "xyz"}, {"mode", "simple_birds"}}, "language", "simple_birds", "language", "LanguageEngine",
         "language", "language_learning"},
        {{{"puzzle_mode", "parents"}, {"world", ""}, {"engine", " CustomEngine "}}, "language", "psychology_parenting",
         "language", "CustomEngine", "language", "language_learning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A tree and manager for each case, because values a record leaves out come from what the
        // manager holds; a shared one would carry them from case to case.
        eng::SceneTree local_tree;
        auto* m = new PuzzleSessionManager();
        local_tree.get_root()->add_child(m);
        m->call(key::set_session_payload, c.in);
        EXPECT_EQ(m->qbk_session_world, c.world);
        EXPECT_EQ(m->qbk_session_mode, c.mode);
        EXPECT_EQ(m->qbk_session_sub_mode, c.sub);
        EXPECT_EQ(m->qbk_session_engine, c.engine);
        EXPECT_EQ(m->qbk_session_category, c.category);
        EXPECT_EQ(m->qbk_session_runtime_type, c.runtime);
    }
}

// Presence decides which key is read, not content: a key that is there but empty still hides the
// later ones, and its value is then clamped or replaced by a default.
TEST_F(SessionManagerTest, IncomingLevelCountAndTokensUseTheirFirstPresentKey) {
    add_manager();
    manager->set_quillbrook_session_payload(eng::Dictionary{{"english_level", 9},
                                                            {"piece_count", ""},
                                                            {"selected_piece_count", 96},
                                                            {"selected_piece_style", "Star-Shape"},
                                                            {"background_theme", ""},
                                                            {"age_group", "  "}});
    // Level 9 is cut to the top level, 4.
    EXPECT_EQ(manager->qbk_session_level, 4);
    // An empty "piece_count" hides "selected_piece_count" and clamps to 6.
    EXPECT_EQ(manager->qbk_selected_piece_count, 6);
    EXPECT_EQ(manager->qbk_selected_piece_style, "star_shape");
    // An empty theme gives the default, and so does an age group made of spaces alone.
    EXPECT_EQ(manager->qbk_selected_background_theme, "turquoise");
    EXPECT_EQ(manager->qbk_session_age_group, "general");
}

TEST_F(SessionManagerTest, GeneratorSyncProbesTheSettersInOrderOncePerSignature) {
    struct Case {
        // A factory and not a node, so that each generator is created only when its own tree
        // exists.
        std::function<RecordingGenerator*()> make;
        eng::MethodName expected;
        std::size_t args;
    };
    const Case cases[] = {
        {[] { return new OffersRecordAndSetup(); }, key::qbk_set_session_payload, 1},
        {[] { return new OffersShortSetupAndMode(); }, gen::set_qbk_puzzle_setup, 5},
        {[] { return new OffersModeOnly(); }, gen::set_puzzle_mode, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected));
        eng::SceneTree local_tree;
        auto* m = new PuzzleSessionManager();
        local_tree.get_root()->add_child(m);
        RecordingGenerator* g = c.make();
        g->set_name("PuzzleGenerator");
        local_tree.get_root()->add_child(g);
        m->generator_node_path = eng::NodePath("/root/PuzzleGenerator");
        m->set_quillbrook_puzzle_setup("birds", 48, "classic", "auto_fullscreen", "mint");
        ASSERT_EQ(m->generator(), g);
        m->sync_session_payload_to_generator();
        // The second sync sees the signature it has already sent and must not call the generator
        // again.
        m->sync_session_payload_to_generator();
        ASSERT_EQ(g->calls.size(), 1u);
        EXPECT_EQ(g->calls[0], std::string(c.expected));
        ASSERT_EQ(g->last_args.size(), c.args);
        // The five arguments follow the setup's order: mode, count, style, size, theme. The mode
        // is sent as the normalised id simple_birds, not as the "birds" that was set.
        if (c.args == 5) {
            EXPECT_EQ(g->last_args[0].as_string(), "simple_birds");
            EXPECT_EQ(g->last_args[1].to_int(), 48);
            EXPECT_EQ(g->last_args[4].as_string(), "mint");
        } else if (c.expected == key::qbk_set_session_payload) {
            EXPECT_EQ(g->last_args[0].as_dictionary().get(key::mode).as_string(), "simple_birds");
        }
        // A new session signature syncs again.
        m->set_quillbrook_puzzle_setup("birds", 96, "classic", "auto_fullscreen", "mint");
        // The count went from 48 to 96, which alters the signature, so the recorded calls rise
        // from one to two.
        m->sync_session_payload_to_generator();
        EXPECT_EQ(g->calls.size(), 2u);
    }
}

TEST_F(SessionManagerTest, PullTakesTheControllersChangedSelection) {
    auto* controller = add_named<FakeController>(ensure_path("qbk_root_master/MainGame"), "StarlingmoorRoot");
    add_manager();
    eng::log::Capture capture;
    manager->pull_home_hub_selection();
    // A pull that changes nothing is silent and leaves the nonce at 0, which the final check of 1
    // relies on.
    EXPECT_FALSE(capture.contains("HOME HUB SELECTION PULLED"));  // nothing differs
    controller->mode = "Nature";
    controller->count = 0;  // not above 0: ignored
    controller->theme = "Mint";
    // A blank style is ignored like the zero count; the held "classic" stays.
    controller->style = " ";
    manager->pull_home_hub_selection();
    // "Nature" maps to simple_nature, and world, sub-mode and engine are derived from it before
    // the line is logged.
    EXPECT_TRUE(capture.contains("HOME HUB SELECTION PULLED AAA -> world=fun sub=simple_nature mode=simple_nature engine=FunEngine"));
    EXPECT_EQ(manager->qbk_selected_piece_count, 24);
    EXPECT_EQ(manager->qbk_selected_piece_style, "classic");
    EXPECT_EQ(manager->qbk_selected_background_theme, "mint");
    EXPECT_EQ(manager->qbk_session_category, "simple_nature");
    // Mode and theme both changed, yet one pull makes one regeneration and not one for each value.
    EXPECT_EQ(manager->_session_generation_nonce_aaa, 1);
}

TEST_F(SessionManagerTest, PullWithoutAControllerDoesNothing) {
    add_manager();
    eng::log::Capture capture;
    // With no controller in the tree the pull must return quietly and keep the held selection.
    manager->pull_home_hub_selection();
    EXPECT_TRUE(capture.printed().empty());
    EXPECT_EQ(manager->session_signature(), kDefaultSignature);
}

}  // namespace
}  // namespace session_test
