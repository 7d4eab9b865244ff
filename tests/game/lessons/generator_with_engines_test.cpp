// The real generator and the real engines together: the language pipeline
// gives a payload at every kind of route place.
#include "game/hub/hub_contract.h"
#include "game/services/record_fields.h"
#include "tests/game/lessons/lessons_fixture.h"

namespace lessons_test {
namespace {

using game::services::text_of;

// Adds nothing to the base fixture, not even a make call, because the tests need different make
// arguments and each does its own setup.
class GeneratorWithEnginesTest : public LessonsFixture {};

// The count stays 0 in every call, so the route position stored as meta on the generator is what
// moves the payload from phase to phase. It must be set before each generate call.
TEST_F(GeneratorWithEnginesTest, LanguagePayloadsAlongTheRoute) {
    make(false, true);
    ASSERT_NE(engines, nullptr);
    // Positions 802 and 803 lie on either side of a phase change. An empty sentence means the
    // exact text is not pinned; the payload must still have some sentence, tokens and a highlight
    // word.
    const struct {
        std::int64_t position;
        const char* phase;
        const char* sentence;
    } cases[] = {
        {1, "00_opening_13_a_puzzles", "A is for Ant. An ant is small but strong."},
        {13, "00B_opening_10_daily_communication", "Hello, how are you?"},
        {14, "00B_opening_10_daily_communication", "Hello, how are you?"},
        {24, "01_strict_a_to_z_20", ""},
        {802, "02_daily_10_same_letter", "Can you help me, please?"},
        {803, "01_strict_a_to_z_20", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        generator->set_meta(game::hub::contract::language_route_position_meta, c.position);
        const eng::Dictionary payload = generator->generate_for_progress(0, 7, "en");
        EXPECT_EQ(text_of(payload.get(gk::category)), "language");
        EXPECT_TRUE(payload.get(gk::language_independent_pipeline_ready).to_bool());
        EXPECT_EQ(text_of(payload.get(lk::language_priority_phase)), c.phase);
        EXPECT_EQ(payload.get(lk::language_priority_position).to_int(), c.position);
        const std::string sentence = text_of(payload.get(gk::sentence_text));
        EXPECT_FALSE(sentence.empty());
        if (c.sentence[0]) {
            EXPECT_EQ(sentence, c.sentence);
        }
        EXPECT_FALSE(payload.get(gk::word_tokens).as_packed_strings().empty());
        EXPECT_FALSE(text_of(payload.get(lk::smart_highlight_word)).empty());
    }
    // Sets the position again so that the cycle check does not depend on which row the table ends
    // with.
    generator->set_meta(game::hub::contract::language_route_position_meta, 803);
    EXPECT_EQ(generator->generate_for_progress(0, 7, "en").get(lk::language_priority_cycle).to_int(), 1);
}

}  // namespace
}  // namespace lessons_test

namespace lessons_test {
namespace {

// The reset is called on the generator, but the memory belongs to the engines, so this covers the
// link between the two.
TEST_F(GeneratorWithEnginesTest, TheWorldResetEmptiesTheConceptMemory) {
    make(false, false);
    engines->psychology_final_polish(eng::Dictionary{{lk::lesson, 2}}, "", "", "psychology_teen");
    // Without an entry here first, the empty lists after the reset would prove nothing.
    ASSERT_EQ(engines->psychology_concepts().recent_concepts().size(), 1u);
    generator->hard_reset_between_worlds("test");
    EXPECT_TRUE(engines->psychology_concepts().recent_concepts().empty());
    EXPECT_TRUE(engines->psychology_concepts().recent_sentences().empty());
}

}  // namespace
}  // namespace lessons_test
