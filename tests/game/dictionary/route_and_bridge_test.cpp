/*
 * Checks the language lesson route, which turns a running position into a slot, and the bridge
 * that looks words up in a psychology word bank. The route tests call static functions only, so
 * they need no engine and share no state. Positions come in raw from numbers or saved profiles,
 * are brought into range, become a route record, and that record is stamped onto a lesson payload.
 * The bridge test does need the fixture: it hangs a node in the tree and writes bank files for it,
 * and the order of writes and calls matters because the bridge loads lazily.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/dictionary/language_route_controller.h"
#include "game/dictionary/psychology_dictionary_bridge.h"
#include "tests/game/dictionary/dictionary_fixture.h"

namespace dictionary_test {
namespace {

using game::dictionary::LanguageRouteController;
using game::dictionary::PsychologyDictionaryBridge;

TEST(LanguageRoute, PositionsAcrossTheCycle) {
    // The pairs sit on both sides of each boundary. Thirteen opening slots fill 0 to 12, then 26
    // letters of 20 frames fill 13 to 532, then 100 uploaded rounds of 26 letters fill 533 to
    // 3132. The cycle is therefore 13 + 520 + 2600 = 3133 long, and position 3133 is the first
    // opening slot again.
    const std::pair<std::int64_t, const char*> slots[] = {
        {-5, "OPENING_A_01"}, {0, "OPENING_A_01"}, {12, "OPENING_A_13"}, {13, "A_01"}, {32, "A_20"}, {33, "B_01"},
        {532, "Z_20"}, {533, "UPLOADED_R001_A"}, {558, "UPLOADED_R001_Z"}, {559, "UPLOADED_R002_A"},
        {3132, "UPLOADED_R100_Z"}, {3133, "OPENING_A_01"}};
    for (const auto& [position, slot] : slots)
        EXPECT_EQ(LanguageRouteController::route_for_position(position).get("slot_key"), eng::Variant(slot)) << position;
    // Wrapping affects only the position within the cycle; the global position keeps counting, so
    // progress beyond one cycle is not lost.
    const eng::Dictionary next_cycle = LanguageRouteController::route_for_position(3133);
    EXPECT_EQ(next_cycle.get("global_position"), eng::Variant(3133));
    EXPECT_EQ(next_cycle.get("cycle_position"), eng::Variant(0));
    // A negative position is clamped to 0, not wrapped backwards, and the record reports the
    // clamped value. The opening number counts from 1.
    const eng::Dictionary first = LanguageRouteController::route_for_position(-5);
    EXPECT_EQ(first.get("global_position"), eng::Variant(0));
    EXPECT_EQ(first.get("opening_number"), eng::Variant(1));
    EXPECT_EQ(first.get("phase"), eng::Variant("00_opening_13_a_puzzles"));
    // The exact field count means that adding or removing a route field has to be matched here.
    EXPECT_EQ(first.size(), 21u);
    const eng::Dictionary z = LanguageRouteController::route_for_position(532);
    EXPECT_EQ(z.get("letter"), eng::Variant("Z"));
    EXPECT_EQ(z.get("frame_number"), eng::Variant(20));
    // Indexes outside the alphabet clamp to its ends instead of wrapping.
    EXPECT_EQ(LanguageRouteController::letter_from_index(-3), "A");
    EXPECT_EQ(LanguageRouteController::letter_from_index(40), "Z");
    // The clamp comes before the step: -9 becomes 0, then 1.
    EXPECT_EQ(LanguageRouteController::next_position(-9), 1);
}

TEST(LanguageRoute, ProfilePositionsAndPayloads) {
    using P = eng::Dictionary;
    // A value that cannot be read as a finite number falls through to the next key, as "abc" does
    // to 7 and infinity to 3. A readable one is trimmed, cut to a whole number (9.8 gives 9) and
    // kept from going below 0. Numbers too large for the result end at 0 when no other key is
    // present.
    const std::pair<P, std::int64_t> profiles[] = {
        {P{{"language_route_position", " 42 "}}, 42},
        {P{{"language_route_position", "abc"}, {"language_law_position", 7}}, 7},
        {P{{"language_route_position", -7}}, 0},
        {P{{"language_route_position", 9.8}}, 9},
        {P{{"language_route_position", std::numeric_limits<double>::infinity()}, {"qbk_language_route_position", 3}}, 3},
        {P{{"language_route_position", 1e300}}, 0},
        {P{{"language_route_position", "99999999999999999999999"}}, 0},
        {P{}, 0}};
    for (const auto& [profile, expected] : profiles)
        EXPECT_EQ(LanguageRouteController::sanitize_language_progress_from_profile(profile), expected)
            << eng::json_stringify(profile);
    // An empty route stamps the fields of position 0. The route's own fields replace those already
    // in the payload, while unrelated keys survive.
    const eng::Dictionary stamped = LanguageRouteController::apply_route_to_payload({{"keep", 1}, {"generated_category", "x"}}, {});
    EXPECT_EQ(stamped.get("keep"), eng::Variant(1));
    EXPECT_EQ(stamped.get("generated_category"), eng::Variant("language"));
    EXPECT_EQ(stamped.get("language_route_phase"), eng::Variant("00_opening_13_a_puzzles"));
    EXPECT_EQ(stamped.get("language_route_position"), eng::Variant(0));
    EXPECT_EQ(stamped.get("language_route_letter"), eng::Variant("A"));
    EXPECT_EQ(stamped.get("language_route_slot_key"), eng::Variant("OPENING_A_01"));
    // 559 is 533 + 26, one full uploaded round past the first, hence round 2 at letter A.
    const eng::Dictionary routed =
        LanguageRouteController::apply_route_to_payload({}, LanguageRouteController::route_for_position(559));
    EXPECT_EQ(routed.get("language_route_slot_key"), eng::Variant("UPLOADED_R002_A"));
    EXPECT_EQ(routed.get("generated_lesson_type"), eng::Variant("02_uploaded_generated_single_image_a_to_z_rounds"));
}

TEST_F(DictionaryEngineTest, PsychologyBridgeFindsTermsPhrasesAndSingulars) {
    auto* bridge = new PsychologyDictionaryBridge();
    tree.get_root()->add_child(bridge);
    EXPECT_EQ(bridge->term_count(), 0);  // no source bank yet: retried on the next call
    // Written only after the first count, so the 7 below proves that an empty result was not kept.
    // The bare 5 is not an entry and is not counted, and "calm" stands in both lists to show which
    // one wins.
    write_bank_text("data/dictionary/quillbrook_psychology_2500_dictionary_source_AAA.json", R"({
        "terms": [{"key": "Story", "t": 1}, {"key": "box"}, {"key": "habit"}, {"key": "stress"}, {"key": "self-care"},
                  {"key": "don't give up"}, {"key": "calm"}, 5],
        "phrases": [{"key": "calm", "p": true}, {"key": "deep breath"}]})");
    write_bank_text("data/psychology/quillbrook_psychology_2500_manifest_AAA.json",
                    R"({"tracks": [{"path": "a.json"}, {"path": ""}, {"path": "a.json"}, 3]})");
    EXPECT_EQ(bridge->term_count(), 7);
    EXPECT_EQ(bridge->phrase_count(), 2);
    // Both sides are normalised before matching: case, outer and repeated spaces, the en dash and
    // the curly apostrophe no longer make a difference.
    EXPECT_EQ(bridge->lookup_context("  SELF\u2013CARE ").get("match_type"), eng::Variant("psychology_term"));
    EXPECT_EQ(bridge->lookup_context("Don\u2019t  give up").get("key"), eng::Variant("don't give up"));
    // Phrases are consulted before terms.
    EXPECT_EQ(bridge->lookup_context("calm").get("match_type"), eng::Variant("psychology_phrase"));
    // With no exact match, "stories" is retried as "story". The answer carries the stored entry's
    // fields plus the form that was asked for.
    const eng::Dictionary stories = bridge->lookup_context("stories");
    EXPECT_EQ(stories.get("match_type"), eng::Variant("psychology_singular"));
    EXPECT_EQ(stories.get("matched_from"), eng::Variant("stories"));
    EXPECT_EQ(stories.get("t"), eng::Variant(1));
    EXPECT_TRUE(bridge->contains("boxes"));
    EXPECT_TRUE(bridge->contains("habits"));
    // The exact match is tried first, so a word that merely ends in s is found whole.
    EXPECT_TRUE(bridge->contains("stress"));
    EXPECT_FALSE(bridge->contains("deep breaths"));  // phrases are not tried in the singular
    EXPECT_FALSE(bridge->contains(""));
    // The results are lookup keys, not correct English: the long "series" swaps "ies" for "y",
    // while the four-letter "ties" only loses "es".
    EXPECT_EQ(PsychologyDictionaryBridge::simple_singular("series"), "sery");
    EXPECT_EQ(PsychologyDictionaryBridge::simple_singular("ties"), "ti");
    // Empty paths and non-object tracks are dropped, but repeated paths stay, in manifest order.
    EXPECT_EQ(bridge->all_track_paths(), (std::vector<std::string>{"a.json", "a.json"}));
}

}  // namespace
}  // namespace dictionary_test
