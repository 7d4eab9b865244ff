// The save store's, the legacy game's, the locale and the device id files:
// a link in the file's place,
// there when the store opens it or put there before a later save, is moved
// aside (the link itself), the saves land in a plain file there, and what
// the link leads to is never read or written; a save that cannot land is
// listed for the status line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/os/files.h"
#include "engine/os/store_file.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/i18n/i18n_service.h"
#include "game/legacy/legacy_save_file.h"
#include "game/server/global_session_sync.h"
#include "game/services/save_store.h"
#include "tests/support/temp_user_folder.h"

namespace {

struct LinkedStore {
    const char* name;
    std::string file;
    // Opens the store over its file in the per-user folder; the returned
    // function saves once more and says whether the save landed.
    std::function<std::function<bool()>()> open;
};

// A start of the session sync over the per-user folder, its first frame
// run: whether the device id file then holds the id the sync took.
bool start_session_sync() {
    eng::SceneTree tree;
    eng::HeadlessLoop loop(tree);
    auto* sync = new game::server::GlobalSessionSync();
    tree.get_root()->add_child(sync);
    loop.step();
    const std::string place = eng::files::user_store_path(game::server::GlobalSessionSync::kDeviceIdFile);
    return eng::files::read_text(place).value_or("") == sync->device_id;
}

std::vector<LinkedStore> stores() {
    return {
        {"save store", game::services::SaveManager::kSaveFileName,
         [] {
             auto store = std::make_shared<game::services::SaveManager>();
             store->load_game();
             return std::function<bool()>([store] {
                 store->set_value("coins", store->get_value("coins", 0).to_int() + 1);
                 return store->save_game();
             });
         }},
        {"legacy save", game::legacy::kLegacySaveFileName,
         [] {
             auto file = std::make_shared<game::legacy::LegacySaveFile>(game::legacy::default_legacy_save_path());
             file->read();
             return std::function<bool()>([file] {
                 game::legacy::LegacyState state;
                 state.coin_stack = 3;
                 return file->write(state);
             });
         }},
        {"locale file", game::i18n::I18nService::kSaveFileName,
         [] {
             auto tree = std::make_shared<eng::SceneTree>();
             auto* service = new game::i18n::I18nService();
             service->use_remote_i18n = false;
             service->use_device_locale_on_first_run = false;
             tree->add_global(game::i18n::I18nService::kGlobalName, service);
             return std::function<bool()>([tree, service] { return service->save_locale(); });
         }},
        // The device id is written only by the start that makes it, so a
        // link put there later meets the next start: each save is one.
        {"device id file", game::server::GlobalSessionSync::kDeviceIdFile,
         [] {
             start_session_sync();
             return std::function<bool()>(start_session_sync);
         }},
    };
}

TEST(StoreLinks, ALinkInTheFilesPlaceIsMovedAsideAndTheSavesLandThere) {
    for (const LinkedStore& store : stores()) {
        SCOPED_TRACE(store.name);
        TempSettingFolder outside("QBK_TEST_OUTSIDE");
        TempUserFolder folder;
        const std::string place = folder.file(store.file);
        const std::string target = outside.file("theirs");
        const std::string theirs = "{\"theirs\": true}";
        ASSERT_TRUE(eng::files::write_text_atomic(target, theirs));
        const auto link = [&] {
            std::filesystem::remove(place);
            std::filesystem::create_symlink(target, place);
        };
        const auto links_aside = [&] {
            int links = 0;
            for (const std::string& name : folder.entries_starting_with(store.file + ".corrupt-"))
                links += eng::files::is_link(folder.file(name));
            return links;
        };

        link();
        const std::function<bool()> save = store.open();
        EXPECT_EQ(links_aside(), 1);
        EXPECT_TRUE(save());
        EXPECT_TRUE(eng::files::is_file(place));
        EXPECT_FALSE(eng::files::is_link(place));

        link();  // while the game runs
        EXPECT_TRUE(save());
        EXPECT_EQ(links_aside(), 2);
        EXPECT_FALSE(eng::files::is_link(place));
        EXPECT_NE(eng::files::read_text(place).value_or(""), theirs);
        EXPECT_EQ(eng::files::read_text(target).value_or(""), theirs);
        EXPECT_FALSE(eng::files::StoreFile::any_write_failing());
    }
}

// A save that cannot land (a folder in the file's place) is listed among
// the failed writes the status line says, until a save of that file lands.
TEST(StoreFailedSaves, AFailedSaveIsListedUntilTheFileIsWrittenAgain) {
    for (const LinkedStore& store : stores()) {
        SCOPED_TRACE(store.name);
        TempUserFolder folder;
        const std::function<bool()> save = store.open();
        std::filesystem::remove(folder.file(store.file));
        std::filesystem::create_directory(folder.file(store.file));
        EXPECT_FALSE(save());
        EXPECT_TRUE(eng::files::StoreFile::any_write_failing());
        std::filesystem::remove(folder.file(store.file));
        EXPECT_TRUE(save());
        EXPECT_FALSE(eng::files::StoreFile::any_write_failing());
    }
}

}  // namespace
