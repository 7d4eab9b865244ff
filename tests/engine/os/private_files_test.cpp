// Files the game writes in the per-user folder are the user's alone from
// their first byte; packaged JSON that is there but damaged is named.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/core/json_file.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "tests/support/temp_user_folder.h"

namespace {

namespace fs = std::filesystem;

// Keeps only the read, write and execute bits, so the result can be compared directly with a sum
// of owner permissions.
fs::perms mode_of(const std::string& path) { return fs::status(path).permissions() & fs::perms::all; }

TEST(PrivateFiles, WrittenAndAppendedFilesAreCreatedForTheOwnerOnly) {
    TempUserFolder folder;
    // The mask belongs to the whole process, so the earlier one is put back right after the
    // writes.
    const mode_t previous = ::umask(0);  // the mode asked for is the mode the file gets
    const std::string whole = folder.file("whole.json");
    const std::string journal = folder.file("journal.cfg");
    ASSERT_TRUE(eng::files::write_text_atomic(whole, "{}"));
    ASSERT_TRUE(eng::files::append_text(journal, "[a]\n"));
    // The second append finds the file already there; both the mode and the joined text are
    // checked after it.
    ASSERT_TRUE(eng::files::append_text(journal, "[b]\n"));
    ::umask(previous);
    for (const std::string& path : {whole, journal}) {
        EXPECT_EQ(mode_of(path), fs::perms::owner_read | fs::perms::owner_write) << path;
    }
    EXPECT_EQ(eng::files::read_text(journal).value_or(""), "[a]\n[b]\n");
}

TEST(PrivateFiles, DamagedPackagedJsonIsNamedAndMissingJsonIsNot) {
    TempUserFolder folder;
    const struct {
        const char* label;
        const char* text;
    } damaged[] = {{"cut", R"({"rows": [1, 2)"}, {"empty", ""}, {"not json", "<html>"}, {"trailing", "{} {}"}};
    // Each round overwrites the same file and opens a fresh Capture, so the single error counted
    // belongs to that round's text.
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.label);
        const std::string path = folder.file("bank.json");
        ASSERT_TRUE(eng::files::write_text_atomic(path, d.text));
        eng::log::Capture capture;
        EXPECT_FALSE(eng::read_packaged_json(path, "[Bank]"));
        // This one must stop the test on failure, because the next lines read errors()[0].
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_NE(capture.errors()[0].find(path), std::string::npos);
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the tag.
        EXPECT_EQ(capture.errors()[0].rfind("[Bank] ", 0), 0u);
    }
    eng::log::Capture capture;
    // An absent file gives no value, just as a damaged one does, but logs no error.
    EXPECT_FALSE(eng::read_packaged_json(folder.file("absent.json"), "[Bank]"));
    EXPECT_TRUE(capture.errors().empty());
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("good.json"), R"({"a": 1})"));
    // If the read fails, value_or supplies an empty Variant, so the test reports a mismatch
    // instead of reading an empty optional.
    EXPECT_EQ(eng::read_packaged_json(folder.file("good.json"), "[Bank]").value_or(eng::Variant()).as_dictionary().get("a"),
              eng::Variant(1));
}

}  // namespace
