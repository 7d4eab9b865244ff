// The save store against real files in a fresh per-user folder.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/json.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "game/services/save_store.h"
#include "tests/support/temp_user_folder.h"

using game::services::SaveManager;

namespace {

// The store as a scoped value: nodes are freed, not deleted.
struct StoreHolder {
    SaveManager* store;
    explicit StoreHolder(const std::string& path) : store(new SaveManager(path)) {}
    StoreHolder() : store(new SaveManager()) {}
    // Copying a holder would free the same store twice, so holders stay as locals and are never
    // passed by value.
    ~StoreHolder() { store->free(); }
    SaveManager* operator->() const { return store; }
};

// The marker for an unreadable file is not valid JSON and matches none of the expected contents,
// so a missing file fails the comparison visibly.
std::string read_file(const std::string& path) { return eng::files::read_text(path).value_or("<missing>"); }

class SaveStoreTest : public ::testing::Test {
protected:
    TempUserFolder folder;
    // Built from folder, which therefore has to be declared first.
    std::string save_path = folder.file("quillbrook_save.json");
};

}  // namespace

TEST_F(SaveStoreTest, FirstStartHasTheSixInitialKeysAndWritesThemFirstInOrder) {
    StoreHolder holder;  // the default path: the per-user data folder
    EXPECT_EQ(holder->save_path(), save_path);
    EXPECT_EQ(holder->save_data().keys(),
              (eng::PackedStringArray{"user_id", "locale", "coins", "level", "last_puzzle", "progress"}));
    // Building a store reads but does not write; the file appears with the first save_game.
    EXPECT_FALSE(eng::files::exists(save_path));

    holder->set_value("coins", 40);
    holder->set_value("xp", 7);
    ASSERT_TRUE(holder->save_game());
    // Comparing the raw text also fixes the key order: changed values keep their place, and the
    // new key xp goes to the end.
    EXPECT_EQ(read_file(save_path),
              R"({"user_id":"","locale":"en","coins":40,"level":1,"last_puzzle":0,"progress":{},"xp":7})");
}

TEST_F(SaveStoreTest, LoadTakesTheFileWholeAndKeepsUnknownKeys) {
    ASSERT_TRUE(eng::files::write_text_atomic(
        save_path, R"({"legacy_score":12,"legacy_words":["cat","hat"],"locale":"fa","nested":{"a":[1,{"b":2}]}})"));
    // The constructor loads the file, so it has to be written before the holder is built.
    StoreHolder holder(save_path);
    // Initial keys the file lacks are gone; callers get their defaults.
    EXPECT_EQ(holder->get_value("coins", 0), eng::Variant(0));
    // The loaded content replaces the initial data and is not merged into it, which is why user_id
    // is absent.
    EXPECT_FALSE(holder->save_data().has("user_id"));
    EXPECT_TRUE(holder->get_value("missing").is_nil());
    EXPECT_EQ(holder->get_value("locale", "en"), eng::Variant("fa"));

    holder->set_value("coins", 3);
    ASSERT_TRUE(holder->save_game());
    // coins was missing from the loaded file, so setting it appends it at the end, although it
    // comes third in a fresh store. Unknown and nested values are written back unchanged.
    EXPECT_EQ(read_file(save_path),
              R"({"legacy_score":12,"legacy_words":["cat","hat"],"locale":"fa","nested":{"a":[1,{"b":2}]},"coins":3})");
}

TEST_F(SaveStoreTest, SetValueAloneWritesNothingAndSignalsReportEveryLoadAndSave) {
    StoreHolder holder(save_path);
    std::vector<eng::Variant> saves;
    std::vector<eng::Dictionary> loads;
    // The constructor's own load is over by now, so the lists hold only what the calls below
    // trigger.
    holder->connect("save_completed", eng::Callable::from(nullptr, [&](bool ok) { saves.push_back(ok); }));
    holder->connect("load_completed",
                    eng::Callable::from(nullptr, [&](const eng::Dictionary& data) { loads.push_back(data); }));

    holder->set_value("coins", 9);
    EXPECT_FALSE(eng::files::exists(save_path));
    EXPECT_EQ(holder->load_game().get("coins"), eng::Variant(9));  // no file: memory stays as it was
    ASSERT_TRUE(holder->save_game());
    holder->set_value("coins", 10);
    // Loading discards the unsaved 10 and takes the 9 from the file.
    EXPECT_EQ(holder->load_game().get("coins"), eng::Variant(9));  // back to what the file holds

    EXPECT_EQ(saves, (std::vector<eng::Variant>{true}));
    // Both load_game calls are reported, including the first one, which found no file.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1].get("coins"), eng::Variant(9));
}

TEST_F(SaveStoreTest, AFailedWriteReportsFalseAndKeepsMemory) {
    // The folder the file should go in is a plain file.
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("blocked"), "x"));
    StoreHolder holder(folder.file("blocked/quillbrook_save.json"));
    // Starts as true, so the final check passes only if the signal really arrived with false.
    bool reported = true;
    holder->connect("save_completed", eng::Callable::from(nullptr, [&](bool ok) { reported = ok; }));
    holder->set_value("coins", 5);
    EXPECT_FALSE(holder->save_game());
    EXPECT_FALSE(reported);
    EXPECT_EQ(holder->get_value("coins", 0), eng::Variant(5));
}

TEST_F(SaveStoreTest, AnUnusableFileIsMovedAsideOnceAndTheStoreStartsFromDefaults) {
    using namespace std::string_literals;
    struct Case {
        const char* label;
        std::string content;
    };
    // Each content is something the store cannot use as a save. The s suffix on the last row
    // matters: it makes a string with its full length, while a plain literal would end at the NUL
    // and leave the valid object {"coins":1}.
    const Case cases[] = {
        {"truncated object", R"({"coins": 5, "level)"},
        {"empty file", ""},
        {"not an object", R"([1, 2, 3])"},
        {"binary noise", "\x01\x02\xff\xfe"},
        {"a NUL byte after the object", "{\"coins\":1}\0{\"more\":2}"s},
    };
    // The time becomes part of the name of the file moved aside, so it has to be fixed before a
    // store is built.
    eng::clock::use_fake_clock(true);
    eng::clock::set_fake_unix_time(1700000000.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A folder per case keeps the names apart: the clock stands still, so a second file moved
        // aside in a shared folder would get a different suffix.
        TempUserFolder own_folder;
        const std::string path = own_folder.file("quillbrook_save.json");
        ASSERT_TRUE(eng::files::write_text_atomic(path, c.content));

        eng::log::Capture capture;
        StoreHolder holder(path);
        const std::string aside = path + ".corrupt-1700000000";
        EXPECT_EQ(holder->quarantined_path(), aside);
        EXPECT_EQ(holder->save_data(), SaveManager::initial_save_data());
        EXPECT_FALSE(eng::files::exists(path));
        EXPECT_EQ(read_file(aside), c.content);
        // One error per bad file, and it has to name the place where the old content went, so that
        // it can be found again.
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_NE(capture.errors()[0].find(aside), std::string::npos);

        // Saving now writes a fresh file and never touches the one set aside.
        ASSERT_TRUE(holder->save_game());
        EXPECT_EQ(read_file(aside), c.content);
        EXPECT_TRUE(eng::json_parse(read_file(path)).ok);
        // The count is unchanged after the save, so writing the fresh file reported nothing new.
        EXPECT_EQ(capture.errors().size(), 1u);
    }
    eng::clock::use_fake_clock(false);
}

TEST_F(SaveStoreTest, ASecondCorruptFileInTheSameSecondGetsItsOwnName) {
    eng::clock::use_fake_clock(true);
    eng::clock::set_fake_unix_time(1700000000.0);
    ASSERT_TRUE(eng::files::write_text_atomic(save_path, "{oops"));
    StoreHolder first(save_path);
    // The first store moved its bad file away and has not saved, so the path is free again for a
    // second bad file within the same fake second.
    ASSERT_TRUE(eng::files::write_text_atomic(save_path, "{again"));
    StoreHolder second(save_path);
    eng::clock::use_fake_clock(false);
    EXPECT_EQ(read_file(save_path + ".corrupt-1700000000"), "{oops");
    // The taken name is not overwritten: the second file gets -2 after the time, and both contents
    // survive.
    EXPECT_EQ(read_file(save_path + ".corrupt-1700000000-2"), "{again");
}

// A writer killed at any moment leaves the old file or the new one, whole.
TEST_F(SaveStoreTest, AKilledWriterNeverLeavesAPartialFile) {
    // Repeats a five-character word 20,000 times, 100,000 characters in all, so a write takes long
    // enough for a kill to land inside it. The two versions differ throughout, so a mixture would
    // match neither.
    auto payload_of = [](int n) {
        std::string words;
        for (int i = 0; i < 20000; ++i) words += "word" + std::to_string(n);
        return words;
    };
    const std::string versions[] = {payload_of(1), payload_of(2)};
    {
        // The inner block frees this store before the first fork. Its save guarantees a complete
        // file even if a child is killed before it has written anything.
        StoreHolder seed(save_path);
        seed->set_value("blob", versions[0]);
        ASSERT_TRUE(seed->save_game());
    }
    // The delays vary so that the kills fall at different points: during start-up, within a write
    // or between two writes.
    for (int delay_ms : {1, 3, 7, 15, 30}) {
        SCOPED_TRACE(delay_ms);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must never leave this branch, or it would carry on running the tests as a
        // second process. The endless loop ensures that, and SIGKILL ends it without any cleanup.
        if (child == 0) {
            SaveManager* writer = new SaveManager(save_path);
            for (int round = 0;; ++round) {
                // Alternating the payload makes each save replace the other version, so old and
                // new content can be told apart.
                writer->set_value("blob", versions[round % 2]);
                writer->set_value("round", round);
                writer->save_game();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
        ::kill(child, SIGKILL);
        // Waiting for the child ensures that it is gone before the file is read, and it leaves no
        // zombie process behind.
        int status = 0;
        ::waitpid(child, &status, 0);

        const eng::JsonParseResult parsed = eng::json_parse(read_file(save_path));
        ASSERT_TRUE(parsed.ok) << parsed.error_message;
        const eng::Variant blob = parsed.value.as_dictionary().get("blob");
        // Either version is right, since the kill may come before or after a replacement; what
        // counts is that the text is whole.
        EXPECT_TRUE(blob == eng::Variant(versions[0]) || blob == eng::Variant(versions[1]));
    }
    // Whatever temporaries the killed writers left, the next start clears them.
    StoreHolder reopened(save_path);
    // The exact listing also rules out a file moved aside as corrupt, so none of the starts met a
    // damaged save.
    EXPECT_EQ(eng::files::list_dir(folder.path())->files, std::vector<std::string>{"quillbrook_save.json"});
}
