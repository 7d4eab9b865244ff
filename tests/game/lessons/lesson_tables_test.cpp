// The lesson tables are read once for the whole run, also when a worker
// reads them ahead while the game reads them too.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "game/lessons/lesson_tables.h"

namespace {

using game::lessons::lesson_table;
using game::lessons::read_all_lesson_tables;

TEST(LessonTables, ReadAheadOnAWorkerGivesEveryReaderTheSameWholeTable) {
    const char* const names[] = {"kids_language_az_520_bank", "kids_language_az_sentences", "english_rules",
                                 "psychology_concepts", "scene_blueprints"};
    std::thread ahead(read_all_lesson_tables);
    std::vector<const eng::Dictionary*> seen;
    for (const char* name : names) seen.push_back(&lesson_table(name));
    ahead.join();
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_FALSE(seen[i]->empty()) << names[i];
        EXPECT_EQ(&lesson_table(names[i]), seen[i]) << names[i];  // kept, never read again
    }
    EXPECT_EQ(lesson_table("kids_language_az_520_bank").get("A").as_array().size(), 20u);
}

}  // namespace
