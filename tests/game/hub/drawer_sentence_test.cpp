// A word held on a language puzzle opens the drawer with the puzzle's
// sentence and its translation: the letter sentence of an A to Z puzzle
// reads, in French, with the lesson's word in French.
#include <chrono>
#include <thread>

#include "engine/input/pointer_events.h"
#include "game/dictionary/dictionary_contract.h"
#include "game/lessons/az_word_unit.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "tests/game/hub/play_road_fixture.h"

namespace hub_test {
namespace {

class DrawerSentence : public PlayRoad {
protected:
    // Holds the mouse still on the piece past the board's long press.
    void hold(QBKPuzzlePiece* piece) {
        piece->set_z_index(eng::CanvasItem::kZMax);
        const eng::Vector2 at = piece->get_global_transform_with_canvas().xform(grab_point(piece));
        tree.push_input(eng::InputEventMouseButton::make(at, eng::MouseButton::Left, true));
        loop.step();
        wait_ms(500);
        tree.push_input(eng::InputEventMouseButton::make(at, eng::MouseButton::Left, false));
        loop.step();
    }
    // The dictionary banks load on a worker; real time passes between frames.
    bool banks_loaded(eng::Node* engine) {
        return loop.run_until(
            [&] {
                std::this_thread::sleep_for(std::chrono::microseconds(500));
                return engine->call(game::dictionary::contract::is_dictionary_treasure_loaded_aaa).to_bool();
            },
            30.0);
    }
};

TEST_F(DrawerSentence, TheLetterSentenceReadsWithTheLessonWordTranslated) {
    // The first A to Z puzzle of letter A with a letter sentence; the route
    // reaches frame f of letter A at place 23 + f - 1.
    int frame = 0;
    eng::Dictionary unit;
    while (frame < 20) {
        unit = game::lessons::az_word_unit(frame, {});
        if (unit.get("sentence").to_string().rfind("A is for ", 0) == 0) break;
        ++frame;
    }
    ASSERT_LT(frame, 20);
    start_on_hub();
    controller->_selected_locale_code = "fr";
    controller->_qbk_language_route_position_aaa = 23 + frame;
    start_world(0);
    ASSERT_NE(board(), nullptr);
    const std::string sentence = board()->get_current_sentence();
    ASSERT_EQ(sentence, unit.get("sentence").to_string());
    const std::string word = unit.get("word").to_string();
    eng::Node* engine = controller->_qbk_get_global_visual_dictionary_engine_aaa();
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(banks_loaded(engine));
    wait_ms(4000);  // the board sends no word notice in its first seconds

    hold(pieces().front());
    auto* drawer = dynamic_cast<game::wordhelp::DictionaryVisualPanel*>(controller->_qbk_get_dictionary_visual_panel_aaa());
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(drawer->is_open());
    loop.step_frames(3);
    const std::string examples = drawer->examples_box()->get_text();
    EXPECT_NE(examples.find(sentence), std::string::npos) << examples;
    const std::string french = engine->call(game::dictionary::contract::lookup_visual_word, word, "fr")
                                   .as_dictionary()
                                   .get("localized_meaning")
                                   .to_string();
    ASSERT_FALSE(french.empty());
    EXPECT_NE(examples.find("La lettre A est pour « " + french + " »."), std::string::npos) << examples;
    EXPECT_EQ(examples.find(" = "), std::string::npos) << examples;
}

}  // namespace
}  // namespace hub_test
