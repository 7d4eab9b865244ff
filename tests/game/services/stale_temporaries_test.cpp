// Each store that writes its file atomically clears, when it opens that file,
// the temporaries killed saves of it left behind, and nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/os/files.h"
#include "engine/os/write_behind_file.h"
#include "engine/scene/scene_tree.h"
#include "game/account/profile_file.h"
#include "game/legacy/legacy_save_file.h"
#include "game/review/learning_memory.h"
#include "game/server/global_session_sync.h"
#include "game/services/daily_loop_manager.h"
#include "game/services/save_store.h"
#include "tests/support/stale_temporary.h"
#include "tests/support/temp_user_folder.h"

namespace {

using game::services::DailyLoopManager;
using game::services::SaveManager;

// Six stores go through the same steps: plant leftovers and bystanders in an empty user folder,
// open the store, then see which files are gone. A store passes if opening alone clears both
// leftovers, because nothing here asks it to save.
TEST(StaleTemporaries, EachStoreClearsTheTemporariesOfItsOwnFileWhenItOpens) {
    struct Case {
        // Serves as the label in failure messages; the check itself doesn't depend on it.
        const char* store;
        // Name inside the user folder. It must be the file that open() really opens, because the
        // planted names are derived from it.
        const char* file;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"save store", SaveManager::kSaveFileName, [] { (new SaveManager())->free(); }},
        {"daily loop", DailyLoopManager::kSaveFileName,
         [] {
             // No frame is stepped, so the manager has to open its file while it is added or while
             // the tree is torn down at the end of this lambda.
             eng::SceneTree tree;
             auto* loop = new DailyLoopManager();
             loop->debug_prints = false;
             tree.get_root()->add_child(loop);
         }},
        {"profile", "quillbrook_profile.cfg", [] { game::account::ProfileFile("user://quillbrook_profile.cfg").read(); }},
        {"legacy save", game::legacy::kLegacySaveFileName,
         [] { game::legacy::LegacySaveFile(game::legacy::default_legacy_save_path()).read(); }},
        {"learning profile", game::review::adaptive_profile_file_name.data(),
         [] {
             // Waiting for the worker keeps the checks from running before the file is opened, and
             // keeps the folder in place until the worker is done with it.
             auto memory = game::review::LearningMemory::in_user_folder();
             memory.load_profile();
             eng::files::WriteBehindFile::finish_all();  // it opens its file on a worker
         }},
        {"device id file", game::server::GlobalSessionSync::kDeviceIdFile,
         [] {
             eng::SceneTree tree;
             tree.get_root()->add_child(new game::server::GlobalSessionSync());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        // Declared inside the loop so that no store sees files another one left. It has to exist
        // before open() runs.
        TempUserFolder folder;
        const std::string target = folder.file(c.file);
        // One tag has a single character and the other sixteen, so a store that recognised one
        // length of tag would leave a file behind and fail.
        const std::string stale[] = {qbk_test::plant_stale_temporary(target, "0"),
                                     qbk_test::plant_stale_temporary(target, "5f0c2d9e8a7b6c1d")};
        // Three near misses: an unrelated file, a backup that begins with the target's full name,
        // and a temporary of another file. Deleting by name prefix would lose the second, and
        // deleting all temporaries would lose the third.
        const std::string kept[] = {folder.file("notes.txt"), target + ".corrupt-1700000000",
                                    qbk_test::plant_stale_temporary(folder.file("other.json"))};
        // The third bystander already exists through its helper. Each stream is a temporary
        // object, so its file is written and closed before the store opens.
        for (const std::string& path : {kept[0], kept[1]}) std::ofstream(path) << "keep";

        c.open();
        // EXPECT rather than ASSERT, so one failing store doesn't hide the results of those after
        // it.
        for (const std::string& path : stale) EXPECT_FALSE(eng::files::exists(path)) << path;
        for (const std::string& path : kept) EXPECT_TRUE(eng::files::exists(path)) << path;
    }
}

}  // namespace
