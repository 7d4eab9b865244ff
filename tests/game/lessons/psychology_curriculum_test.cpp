// The psychology curriculum: the four file shapes, the row defaults, the
// track tables, the file locations and the once-only loading with its lines.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "game/generator/generator_contract.h"
#include "game/lessons/lessons_contract.h"
#include "game/lessons/psychology_curriculum.h"
#include "game/services/record_fields.h"
#include "tests/support/temp_user_folder.h"

namespace {

using namespace game::lessons;
namespace gk = game::generator::contract::keys;
namespace lk = game::lessons::contract::keys;
using game::services::text_of;

// A text that does not parse is reported with its wording, and the test goes on with whatever
// value the parser left.
eng::Variant json(const char* text) {
    const eng::JsonParseResult parsed = eng::json_parse(text);
    EXPECT_TRUE(parsed.ok) << text;
    return parsed.value;
}

// Reads one key from each row as text, so numeric ids are compared as "1", "2" and so on. A
// missing key would show up as an entry and not shorten the list.
std::vector<std::string> column(const eng::Array& rows, eng::KeyName key) {
    std::vector<std::string> out;
    for (const eng::Variant& row : rows) out.push_back(text_of(row.as_dictionary().get(key)));
    return out;
}

using Texts = std::vector<std::string>;

TEST(PsychologyCurriculum, TheFourShapesGiveRowsInFileOrder) {
    // None of these lessons has an id, so the ids expected are the running numbers. The module
    // comes from the lesson, then from what encloses it, then from the track as growth_module. In
    // the last modules case lesson c has an empty module of its own: that hides the enclosing m
    // and leads straight to the default. A bare number or string gives no rows.
    const struct {
        const char* file;
        Texts words, ids, modules;
    } cases[] = {
        // lessons first, then the modules' lessons; one running number across both
        {R"({"module": "top", "lessons": [{"word": "a"}, {"word": "b"}],
             "modules": [{"id": "m1", "lessons": [{"word": "c"}, {"word": "d"}, {"word": "e", "module_id": "own"}]}]})",
         {"a", "b", "c", "d", "e"}, {"1", "2", "3", "4", "5"}, {"top", "top", "m1", "m1", "own"}},
        // items are read only when lessons and modules gave nothing
        {R"({"lessons": [{"word": "a"}], "items": [{"word": "x"}]})", {"a"}, {"1"}, {"growth_module"}},
        {R"({"lessons": [], "items": [{"word": "x"}, 3, {"word": "y"}]})", {"x", "y"}, {"1", "2"},
         {"growth_module", "growth_module"}},
        // a list: elements that are no objects take no number
        {R"([{"word": "a"}, "text", {"word": "b"}])", {"a", "b"}, {"1", "2"}, {"growth_module", "growth_module"}},
        // modules named by "module", else "id", else "title"; entries that are no objects or have no lessons are skipped
        {R"({"modules": [7, {"title": "  Named  ", "lessons": [{"word": "a"}]}, {"module": "m", "id": "i"},
                        {"module": "m", "id": "i", "lessons": [{"word": "b"}, {"word": "c", "module": ""}]}]})",
         {"a", "b", "c"}, {"1", "2", "3"}, {"Named", "m", "growth_module"}},
        {"42", {}, {}, {}},
        {R"("lessons")", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const eng::Array rows = psychology_extract_lessons_from_json(json(c.file), "growth");
        EXPECT_EQ(column(rows, gk::word), c.words);
        EXPECT_EQ(column(rows, lk::id), c.ids);
        EXPECT_EQ(column(rows, lk::module), c.modules);
    }
}

TEST(PsychologyCurriculum, RowDefaultsFollowTheFirstPresentKey) {
    // Held in a named string because the table below stores pointers from c_str(), which must stay
    // valid until the loop ends.
    const std::string default_sentence =
        "Did you know? Small wise choices can improve family, learning, work, and emotional life.";
    // The first key present is used even when its value is empty, and later names for the same
    // thing are then not read: an empty sentence hides text, and an empty word hides focus_word
    // but still falls to the title. Numbers are cut towards zero, so 4.9 gives 4 and -3.7 gives
    // -3. Values too large for an integer take the fallback 9. A lesson of 0 also takes the
    // fallback, while an id of 0 is kept. For communication, a missing scene gives the general
    // scene, but a blank one gives the track's own.
    const struct {
        const char* lesson;
        const char* track;
        eng::KeyName key;
        const char* expected;
    } cases[] = {
        {R"({"sentence": "", "text": "Hidden text."})", "growth", gk::sentence, default_sentence.c_str()},
        {R"({"question": "Which helps?", "correct": "Rest"})", "growth", gk::sentence,
         "Did you know? Rest is often the healthier choice because it helps daily life."},
        {R"({"question": "Which helps?", "answer": ""})", "growth", gk::sentence, default_sentence.c_str()},
        {R"({})", "growth", gk::word, "know"},  // first token of 4 or more characters of the default sentence
        {R"({"sentence": "I am ok."})", "growth", gk::word, "Awareness"},
        {R"({"title": "Calm Days"})", "growth", gk::word, "Calm Days"},
        {R"({"word": "", "focus_word": "Ignored", "title": "Title"})", "growth", gk::word, "Title"},
        {R"({"lesson": 0})", "growth", lk::lesson, "9"},
        {R"({"lesson": "12"})", "growth", lk::lesson, "12"},
        {R"({"lesson_id": 4.9})", "growth", lk::lesson, "4"},
        {R"({"lesson": 1e300})", "growth", lk::lesson, "9"},
        {R"({"position": "x"})", "growth", lk::lesson, "9"},
        {R"({"id": 0})", "growth", lk::id, "0"},
        {R"({"id": 1e300})", "growth", lk::id, "9"},
        {R"({"id": "99999999999999999999"})", "growth", lk::id, "9"},
        {R"({"id": -3.7})", "growth", lk::id, "-3"},
        {R"({})", "growth", lk::lesson_kind, "did_you_know"},
        {R"({"type": "quiz"})", "growth", lk::lesson_kind, "quiz"},
        {R"({"scene": "calm_park"})", "growth", lk::scene, "calm_park"},
        {R"({"scene": "calm_park"})", "growth", gk::scene_key, "calm_park"},
        {R"({"scene": "calm_park"})", "growth", lk::image_theme, "calm_park"},
        {R"({})", "communication", lk::scene, "psychology_general"},
        {R"({"scene_key": "  "})", "communication", lk::scene, "psychology_communication"},
        {R"({})", "education", lk::scene, "psychology_educational_guidance"},
        {R"({"scene_key": "", "scene": "ignored"})", "growth", lk::scene, "psychology_general"},
        {R"({"name": "  Named  ", "module_title": "x"})", "growth", lk::title, "Named"},
        {R"({"module": null})", "teen", lk::module, "teen_module"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lesson);
        // The 9 is the row's running number, which is what the table expects wherever a lesson or
        // id cannot be used.
        const eng::Dictionary row = psychology_normalize_json_lesson(json(c.lesson).as_dictionary(), c.track, 9);
        EXPECT_EQ(text_of(row.get(c.key)), c.expected);
        EXPECT_EQ(text_of(row.get(lk::track)), c.track);
        // The row has the same number of keys however little the lesson supplies, so readers can
        // count on defaults being filled in.
        EXPECT_EQ(row.size(), 12u);
    }
    // JSON has no way to write NaN, so this row is built by hand. NaN has no integer value and
    // must be caught before the conversion; both fields take the running number 5.
    eng::Dictionary not_a_number{{lk::id, std::nan("")}, {lk::lesson, std::nan("")}};
    const eng::Dictionary row = psychology_normalize_json_lesson(not_a_number, "growth", 5);
    EXPECT_EQ(row.get(lk::id).to_int(), 5);
    EXPECT_EQ(row.get(lk::lesson).to_int(), 5);
}

TEST(PsychologyCurriculum, ObjectsAreCleanedWidenedAndLedByTheWord) {
    // The list starts with the word, or the title where there is no word, and ends with the track.
    // Text is split at commas, semicolons and bars, and entries are trimmed. Repeats are dropped
    // by exact spelling: tree and Tree both stay, while the second tree goes. An empty objects
    // list still hides visual, and the image theme is split up in its place. An object in place of
    // a list adds nothing. When the word is already growth, the track is not added again.
    const struct {
        const char* lesson;
        Texts objects;
    } cases[] = {
        {R"({"word": "Calm", "objects": "tree; river | tree"})", {"Calm", "tree", "river", "growth"}},
        {R"({"word": "tree", "visual": [" tree ", "", "Tree", 5]})", {"tree", "Tree", "5", "growth"}},
        {R"({"word": "Calm", "objects": [], "visual": ["ignored"], "image_theme": "park, bench; tree"})",
         {"Calm", "park", "bench", "tree", "growth"}},
        {R"({"title": "Only Title", "objects": {"a": 1}})", {"Only Title", "growth"}},
        {R"({"word": "growth", "visual_objects": "growth,sun"})", {"growth", "sun"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lesson);
        const eng::Dictionary row = psychology_normalize_json_lesson(json(c.lesson).as_dictionary(), "growth", 1);
        // Order matters in this comparison, so it also proves that the word leads.
        EXPECT_EQ(row.get(lk::objects).as_packed_strings().items, c.objects);
    }
}

TEST(PsychologyCurriculum, TrackTablesByWorld) {
    // Modes may be full world names or everyday words such as job or grief. Parenting, career and
    // education have titles of their own; the other tracks here share General Psychology. Modes
    // that name no psychology track, the empty one included, count as growth.
    const struct {
        const char* mode;
        const char* track;
        const char* title;
        const char* blank_scene;
    } cases[] = {
        {"psychology_general", "growth", "General Psychology", "psychology_general"},
        {"parenting", "parenting", "Parenting Psychology", "psychology_parenting"},
        {"job", "career", "Career Psychology", "psychology_career"},
        {"study guidance", "education", "Educational Guidance", "psychology_educational_guidance"},
        {"social-skills", "communication", "General Psychology", "psychology_communication"},
        {"finance", "financial", "General Psychology", "psychology_financial"},
        {"grief", "resilience", "General Psychology", "psychology_resilience"},
        {"youth", "teen", "General Psychology", "psychology_teen"},
        {"adult", "adult", "General Psychology", "psychology_adult"},
        {"marriage", "pre_marriage", "General Psychology", "psychology_pre_marriage"},
        {"language", "growth", "General Psychology", "psychology_general"},
        {"", "growth", "General Psychology", "psychology_general"},
        {"simple_birds", "growth", "General Psychology", "psychology_general"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(psychology_track_key_for_mode(c.mode), c.track);
        EXPECT_EQ(psychology_track_title(c.mode), c.title);
        // The scene is looked up by track key and not by mode, so the mode has to be translated
        // first.
        EXPECT_EQ(psychology_scene_for_track_key(psychology_track_key_for_mode(c.mode)), c.blank_scene);
    }
    EXPECT_EQ(psychology_scene_for_track_key("unknown"), "psychology_general");
}

TEST(PsychologyCurriculum, LocationsDropBlankAndRepeatedRoots) {
    // The order is the search order: the configured root comes first, then the three fixed places.
    const Texts all{"res://data/teen/teen_lessons.json", "res://data/psychology/teen/teen_lessons.json",
                    "res://data/psychology/teen/teen/teen_lessons.json", "res://data/teen/teen/teen_lessons.json"};
    // Trailing slashes are dropped, otherwise the first path would not match.
    EXPECT_EQ(PsychologyCurriculum::candidate_paths("teen", "res://data//"), all);
    // With this root the first place is the same as the first fixed one, so it is listed once and
    // three remain.
    EXPECT_EQ(PsychologyCurriculum::candidate_paths("teen", "res://data/psychology/"),
              Texts(all.begin() + 1, all.end()));
    // A blank root adds no place of its own, and only the fixed ones are left.
    EXPECT_EQ(PsychologyCurriculum::candidate_paths("teen", "  "), Texts(all.begin() + 1, all.end()));
    // The packaged files live at the second location; with none found the first is named.
    EXPECT_EQ(PsychologyCurriculum::path_for_mode("teen", "res://data"), all[1]);
    // This root supplies no file, so the search goes on to the packaged one.
    EXPECT_EQ(PsychologyCurriculum::path_for_mode("teen", "res://../outside"), all[1]);
}

// Gives each test an empty user folder, a curriculum that has loaded nothing yet and a record of
// the lines it prints. The curriculum keeps what it loads, so the order of write and load within a
// test matters.
class CurriculumLoading : public ::testing::Test {
protected:
    TempUserFolder user;
    PsychologyCurriculum curriculum;
    // Collects lines over all loads of a test; a test that goes through several cases has to clear
    // it itself.
    std::vector<std::string> lines;
    // The root lies in the user folder, so files written by a test are found before the packaged
    // ones.
    PsychologyCurriculumSettings settings{true, "user://lessons", true};

    // The folders are made first because an output stream does not create them. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before the next
    // load. An existing file is replaced.
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(user.file(relative)).parent_path());
        std::ofstream(user.file(relative)) << text;
    }
    const eng::Array& load(const char* mode) {
        return curriculum.rows_for_mode(mode, settings, [this](const std::string& line) { lines.push_back(line); });
    }
};

TEST_F(CurriculumLoading, AFileIsReadOnceAndItsLineSaysHowItWent) {
    write("lessons/teen/teen_lessons.json", R"({"modules": [{"id": "m", "lessons": [{"word": "a"}, {"word": "b"}]}]})");
    EXPECT_EQ(load("teen").size(), 2u);
    // Read again, this file would give no rows, so the 2 expected below can only come from the
    // first load.
    write("lessons/teen/teen_lessons.json", "[]");
    // Both modes lead to the teen track, and the rows are kept by track and not by the mode asked
    // for.
    EXPECT_EQ(load("psychology_teen").size(), 2u);  // cached: the changed file is not seen
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "PSYCHOLOGY CURRICULUM JSON READY AAA -> track=teen path=user://lessons/teen/teen_lessons.json "
                        "lessons=2");
}

TEST_F(CurriculumLoading, AnUnusableFileFallsBackWithItsOwnLineAndStaysCached) {
    // The first text is cut off and does not parse. The second is valid JSON but neither a list
    // nor an object, so it gets a different reason.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {{"{\"lessons\": [", "invalid_json"}, {"17", "not_a_lesson_file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new curriculum for each case, since the last one would still hold its empty result for
        // adult.
        PsychologyCurriculum fresh;
        lines.clear();
        write("lessons/adult/adult_lessons.json", c.text);
        const auto print = [this](const std::string& line) { lines.push_back(line); };
        // An unusable file ends the search: the rows stay empty although a packaged adult file
        // exists further down the list.
        EXPECT_TRUE(fresh.rows_for_mode("adult", settings, print).empty());
        // The file is now good, but the failure has been kept, so there are still no rows and no
        // second line.
        write("lessons/adult/adult_lessons.json", R"([{"word": "a"}])");
        EXPECT_TRUE(fresh.rows_for_mode("adult", settings, print).empty());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::string("PSYCHOLOGY CURRICULUM JSON UNREADABLE AAA -> track=adult path=user://lessons/"
                                        "adult/adult_lessons.json reason=") +
                                c.reason + " fallback=internal");
    }
}

TEST_F(CurriculumLoading, ReadingSwitchedOffGivesNoRowsAndOneMissingLine) {
    // With reading off, the packaged financial file is reported as missing too, although the last
    // test loads it.
    settings.json_enabled = false;
    EXPECT_TRUE(load("finance").empty());
    // Switching it on again does not bring the rows back for a track already asked for. The modes
    // finance and financial share one track, hence the single line.
    settings.json_enabled = true;
    EXPECT_TRUE(load("financial").empty());  // the empty list is cached too
    ASSERT_EQ(lines.size(), 1u);
    // The line names every place in search order, the configured root first, and gives the
    // packaged location as the canonical one.
    EXPECT_EQ(lines[0],
              "PSYCHOLOGY CURRICULUM JSON MISSING AAA -> track=financial canonical_path=res://data/psychology/financial/"
              "financial_lessons.json checked=[user://lessons/financial/financial_lessons.json, "
              "res://data/psychology/financial/financial_lessons.json, "
              "res://data/psychology/financial/financial/financial_lessons.json, "
              "res://data/financial/financial/financial_lessons.json] fallback=internal");
}

// Runs on the packaged files with default settings and no print function, which rows_for_mode
// accepts. The checks catch rows that parsed but were filled from defaults.
TEST(PackagedCurriculum, EveryTrackHasFullLessons) {
    PsychologyCurriculum curriculum;
    for (const char* track : {"growth", "parenting", "career", "education", "communication", "financial",
                              "resilience", "teen", "adult", "pre_marriage"}) {
        SCOPED_TRACE(track);
        const eng::Array& rows = curriculum.rows_for_mode(track, {}, nullptr);
        // Ends the whole test at the first track that is too short, so later tracks are not looked
        // at in that run.
        ASSERT_GE(rows.size(), 8u);
        for (const eng::Variant& value : rows) {
            const eng::Dictionary& row = value.as_dictionary();
            EXPECT_EQ(text_of(row.get(lk::track)), track);
            // A module such as growth_module is the default, so finding it would mean that the
            // file named no module for the lesson.
            EXPECT_NE(text_of(row.get(lk::module)), std::string(track) + "_module");
            // This is how the default sentence begins, which a row gets when its lesson has no
            // usable sentence.
            EXPECT_FALSE(eng::begins_with(text_of(row.get(gk::sentence)), "Did you know? Small wise choices"));
            EXPECT_FALSE(text_of(row.get(lk::title)).empty());
        }
    }
}

}  // namespace
