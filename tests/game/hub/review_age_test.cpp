// The review's waiting page, opened from the hub before any puzzle is
// solved, adds the follow-up sentence of the player's age band.
#include <algorithm>

#include "engine/ui/option_button.h"
#include "game/account/account_contract.h"
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

// The band lists are matched against the page's text verbatim, so a sentence reworded on the page
// must be reworded here as well.
const std::vector<std::string> kChild{"I can see it, say it, and choose a good action.",
                                      "I learn one small word and make one kind choice.", "I look, listen, and try again.",
                                      "Small practice helps me grow."};
const std::vector<std::string> kTeen{"The deeper lesson is to connect knowledge with responsibility.",
                                     "I choose the answer that protects my future, not only the moment.",
                                     "I use language, psychology, and real-life thinking together.",
                                     "A smart decision begins with understanding the picture."};
const std::vector<std::string> kAdult{
    "This image can create many questions about language, values, and life decisions.",
    "The same picture can teach vocabulary, judgment, and long-term planning.",
    "Strong learning connects the word, the image, and the consequence.",
    "Every replay can ask a new question from the same visual evidence."};
// No case plays an age of this band; its sentences are only looked for as ones that must be
// absent.
const std::vector<std::string> kPreteen{
    "This word connects to a real habit in daily life.", "I can explain the picture, the word, and the best choice.",
    "I compare choices before I answer.", "Practice turns this lesson into a skill."};

// Counts the sentences of the band that occur in the text as exact substrings. A sentence that
// appears twice still counts once, so the result runs from 0 to 4.
int shown_of(const std::string& text, const std::vector<std::string>& band) {
    return int(std::count_if(band.begin(), band.end(), [&](const std::string& s) { return text.find(s) != std::string::npos; }));
}

class ReviewAge : public HubFixture {};

TEST_F(ReviewAge, TheWaitingPageSpeaksToThePlayersAgeBand) {
    start_on_hub();
    const struct {
        int age;
        const std::vector<std::string>* band;
    } cases[] = {{8, &kChild}, {15, &kTeen}, {30, &kAdult}};
    // The cases share one running game, so each pass has to leave the review and be back on the
    // hub before the next one taps REVIEW.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        controller->_select_age_option(c.age);  // the account screen's AGE choice
        ASSERT_EQ(controller->player_age(), c.age);
        tap(controller->home_buttons()[2]);  // REVIEW
        loop.step();
        const std::string text = controller->review_practice()->screen()->lesson_text()->get_parsed_text();
        EXPECT_EQ(shown_of(text, *c.band), 1) << text;
        int others = 0;
        // Bands are told apart by address, not content: at age 8 this sums the matches of
        // kPreteen, kTeen and kAdult, and one stray sentence fails the case.
        for (const auto* band : {&kChild, &kPreteen, &kTeen, &kAdult})
            if (band != c.band) others += shown_of(text, *band);
        EXPECT_EQ(others, 0) << text;
        controller->_qbk_open_home_hub_aaa();
        loop.step();
        wait_ms(1300);
    }
}

TEST_F(ReviewAge, TheContentAgeIsTheAccountFormsChoice) {
    start_on_hub();
    auto* ages = controller->get(game::account::contract::age_input).as<eng::OptionButton>();
    ASSERT_NE(ages, nullptr);
    controller->_select_age_option(12);
    EXPECT_EQ(controller->_get_profile_age_safe(), 12);
    // The 12 chosen above makes this step telling: had the earlier choice been remembered, the age
    // would still read 12 instead of 7.
    ages->select(-1);  // nothing chosen: the list's first entry
    EXPECT_EQ(controller->_get_profile_age_safe(), 7);
}

}  // namespace
}  // namespace hub_test
