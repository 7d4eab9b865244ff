// START on the real game along the language route: every route place from
// the opening puzzles through the daily phrases into the second letter
// builds a board of its own lesson, with no stand-in unit on the way.
#include <vector>

#include "game/generator/generator_contract.h"
#include "game/lessons/lessons_contract.h"
#include "game/services/record_fields.h"
#include "game/session/session_contract.h"
#include "tests/game/hub/hub_fixture.h"
#include "tests/support/sanitizer_build.h"

namespace hub_test {
namespace {

using game::services::text_of;

// Printed when the route or the picture finder gave a stand-in.
constexpr const char* kStandInLines[] = {"ROUTE WAITING", "emergency_card", "START TIMEOUT", "MISSING AAA"};

class RouteWalk : public HubFixture {
protected:
    void start_language_at(int position) {
        controller->_qbk_language_route_position_aaa = position;
        start_card(0);
    }
    void start_card(int card) {
        start_world(card);
        EXPECT_EQ(count_lines("START PRESSED AAA"), ++starts);
    }
    int starts = 0;

    eng::Dictionary last_unit() const {
        return controller->active_session()->call(game::session::contract::get_last_generated_data).as_dictionary();
    }
    void go_home() {
        controller->_qbk_open_home_hub_aaa();
        loop.step();
        wait_ms(1300);
    }
    // Each world card from `first` to `last` plays its first `units` lessons;
    // the simple worlds' puzzles are pictures without a sentence.
    void walk_cards(int first, int last, int units, bool with_sentence) {
        start_on_hub();
        for (int card = first; card <= last; ++card) {
            for (int unit = 1; unit <= units; ++unit) {
                SCOPED_TRACE(testing::Message() << "card " << card << " unit " << unit);
                const std::size_t from = capture.printed().size();
                controller->_current_question_index = unit;
                start_card(card);
                EXPECT_TRUE(controller->_qbk_live_puzzle_has_visible_pieces());
                EXPECT_EQ(stand_in_lines(from), "");
                const eng::Dictionary data = last_unit();
                EXPECT_NE(text_of(data.get(game::generator::contract::keys::sentence_text)).empty(), with_sentence);
                EXPECT_NE(data.get(game::generator::contract::keys::word_tokens).as_packed_strings().empty(),
                          with_sentence);
                go_home();
            }
        }
    }

    // The stand-in lines printed since line `from`, one a line.
    std::string stand_in_lines(std::size_t from) const {
        const std::vector<std::string> lines = capture.printed();
        std::string found;
        for (std::size_t i = from; i < lines.size(); ++i)
            for (const char* fragment : kStandInLines)
                if (lines[i].find(fragment) != std::string::npos) found += lines[i] + "\n";
        return found;
    }
};

// The route: 13 opening puzzles, 10 opening phrases, then per letter 20
// word puzzles and 10 phrases.
std::string expected_phase(int position) {
    if (position < 13) return "00_opening_13_a_puzzles";
    if (position < 23) return "00B_opening_10_daily_communication";
    return (position - 23) % 30 < 20 ? "01_strict_a_to_z_20" : "02_daily_10_same_letter";
}

// Every place of the first 60; under the sanitizers the first and last place
// of each phase.
std::vector<int> language_places() {
    if (test_support::kSanitizerBuild) return {0, 12, 13, 22, 23, 42, 43, 52, 53, 59};
    std::vector<int> places(60);
    for (int position = 0; position < 60; ++position) places[position] = position;
    return places;
}
constexpr int kUnitsPerCard = test_support::kSanitizerBuild ? 3 : 12;

TEST_F(RouteWalk, EveryLanguagePlaceBuildsItsBoard) {
    start_on_hub();
    for (int position : language_places()) {
        SCOPED_TRACE(position);
        const std::size_t from = capture.printed().size();
        start_language_at(position);
        EXPECT_TRUE(controller->_qbk_live_puzzle_has_visible_pieces());
        EXPECT_EQ(stand_in_lines(from), "");
        const eng::Dictionary unit = last_unit();
        const std::string phase = text_of(unit.get(game::lessons::contract::keys::language_priority_phase));
        EXPECT_EQ(phase, expected_phase(position));
        EXPECT_EQ(unit.get(game::lessons::contract::keys::language_priority_position).to_int(), position);
        EXPECT_FALSE(unit.get(game::generator::contract::keys::word_tokens).as_packed_strings().empty());
        go_home();
    }
}

// Cards 1 to 4 are the psychology worlds, 5 to 9 the simple ones.
TEST_F(RouteWalk, EveryPsychologyWorldBuildsItsBoards) { walk_cards(1, 4, kUnitsPerCard, true); }
TEST_F(RouteWalk, EverySimpleWorldBuildsItsBoards) { walk_cards(5, 9, kUnitsPerCard, false); }

}  // namespace
}  // namespace hub_test
