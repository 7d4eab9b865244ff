// SaveManager: the save store. One dictionary in memory, written whole as a
// compact JSON object to "quillbrook_save.json" in the per-user data folder.
// Every service keeps its state under keys of its own: set_value for each
// key, then save_game.
//
// The file is replaced atomically, never truncated in place; loading clears
// the temporaries that killed saves left beside it. A file that
// cannot be read or holds no JSON object is moved aside as
// "quillbrook_save.json.corrupt-<unix seconds>" and reported once before any
// save could overwrite it; the store then starts from its initial keys.
// Keys no service knows are kept and written back.
#pragma once

#include <string>

#include "engine/os/store_file.h"
#include "engine/scene/node.h"

namespace game::services {

class SaveManager : public eng::Node {
    ENG_CLASS(SaveManager, eng::Node)

    static constexpr const char* kSaveFileName = "quillbrook_save.json";

    // Loads the file in the per-user data folder.
    SaveManager();
    // Loads the given file instead (tests, tools).
    explicit SaveManager(std::string save_path);

    eng::Dictionary load_game();
    bool save_game();
    void set_value(const std::string& key, const eng::Variant& value);
    eng::Variant get_value(const std::string& key, const eng::Variant& default_value = eng::Variant()) const;

    const eng::Dictionary& save_data() const { return save_data_; }
    const std::string& save_path() const { return file_.path(); }
    // Where an unreadable file was moved; empty when none was.
    const std::string& quarantined_path() const { return file_.aside_path(); }

    static eng::Dictionary initial_save_data();

private:
    static void bind_members(eng::ClassInfo& c);

    eng::files::StoreFile file_;
    eng::Dictionary save_data_;
};

}  // namespace game::services
