/*
 * Loads the JSON lesson tables on first use and keeps them in one store shared by all threads.
 * lesson_table looks in the store under its lock, reads the file with the lock released, then
 * locks again to put the result in. The table_ readers go through it and return one entry in the
 * container the caller wants, while read_all_lesson_tables fills the same store ahead of time. A
 * table that could not be read is stored as an empty one, so later calls neither try the file
 * again nor repeat the warning.
 */
#include "game/lessons/lesson_tables.h"

#include <map>
#include <mutex>

#include "engine/core/json.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "game/services/record_fields.h"

namespace game::lessons {
namespace {

eng::Dictionary read_table(std::string_view name) {
    const std::string path = eng::files::content_path("data/lessons/" + std::string(name) + ".json");
    // An unresolved, empty path skips the read and ends in the same warning as a file that cannot
    // be read.
    const std::optional<std::string> text = path.empty() ? std::nullopt : eng::files::read_text(path);
    if (!text) {
        eng::log::warning("[LessonEngines] lesson table missing: " + std::string(name));
        return {};
    }
    eng::JsonParseResult parsed = eng::json_parse(*text);
    // Valid JSON with another top-level shape, such as an array, is refused too, because the
    // callers look entries up by key.
    if (!parsed.ok || !parsed.value.is_dictionary()) {
        eng::log::warning("[LessonEngines] lesson table unreadable: " + std::string(name));
        return {};
    }
    return std::move(parsed.value).as_dictionary();
}

// The tables read so far. A table once in stays, unchanged, for the whole
// run, so a reference to it outlives the lock.
struct ReadTables {
    // Guards by_name for both lookups and inserts. It is not held during file reading, so a slow
    // read does not block threads that want a table already in.
    std::mutex lock;
    // Inserting into a std::map does not move its other entries, which keeps the references handed
    // out earlier valid. The transparent std::less<> lets a string_view be looked up without
    // building a string.
    std::map<std::string, eng::Dictionary, std::less<>> by_name;
};

ReadTables& read_tables() {
    // Built on the first call, and C++ makes that first construction safe when several threads
    // arrive together.
    static ReadTables tables;
    return tables;
}

// Null means that the table has not been stored yet. A table that failed to load is found and
// comes back as a pointer to an empty dictionary.
const eng::Dictionary* already_read(std::string_view name) {
    ReadTables& tables = read_tables();
    const std::lock_guard guard(tables.lock);
    const auto found = tables.by_name.find(name);
    return found == tables.by_name.end() ? nullptr : &found->second;
}

}  // namespace

const eng::Dictionary& lesson_table(std::string_view name) {
    if (const eng::Dictionary* table = already_read(name)) return *table;
    // Read outside the lock: a table read meanwhile on another thread wins.
    eng::Dictionary table = read_table(name);
    ReadTables& tables = read_tables();
    const std::lock_guard guard(tables.lock);
    // emplace leaves an existing entry alone and returns it. When two threads have read the same
    // file, the later copy is dropped and both callers get a reference to the same stored table.
    return tables.by_name.emplace(std::string(name), std::move(table)).first->second;
}

void read_all_lesson_tables() {
    const std::string folder = eng::files::content_path("data/lessons");
    const std::optional<eng::files::DirListing> listing = folder.empty() ? std::nullopt : eng::files::list_dir(folder);
    // No folder or no listing is not an error here: the tables are then read one by one when
    // lesson_table first asks for them.
    if (!listing) return;
    for (const std::string& file : listing->files) {
        // The five characters of ".json" are cut off because lesson_table adds them back:
        // "verbs.json" is asked for as "verbs". The returned reference is ignored, as the call is
        // made to fill the store.
        if (file.ends_with(".json")) lesson_table(std::string_view(file).substr(0, file.size() - 5));
    }
}

// Keeps the order and the duplicates of the JSON array, and passes each item through text_of, so
// the output has as many items as the array.
std::vector<std::string> table_list(std::string_view name, std::string_view key) {
    std::vector<std::string> out;
    const eng::Variant value = lesson_table(name).get(key);
    if (value.is_array()) {
        for (const eng::Variant& item : value.as_array()) out.push_back(services::text_of(item));
    }
    return out;
}

// Duplicates collapse and the order is lost; use table_list where either matters.
std::unordered_set<std::string> table_set(std::string_view name, std::string_view key) {
    const std::vector<std::string> items = table_list(name, key);
    return {items.begin(), items.end()};
}

std::unordered_map<std::string, std::string> table_text_map(std::string_view name, std::string_view key) {
    std::unordered_map<std::string, std::string> out;
    // table_record returns its dictionary by value, and the loop keeps that temporary alive until
    // it ends.
    for (const auto& [entry_key, value] : table_record(name, key)) out.emplace(entry_key, services::text_of(value));
    return out;
}

// A missing table, a missing entry and an entry that is not an object all give the same empty
// record, so a caller cannot tell them apart from the result.
eng::Dictionary table_record(std::string_view name, std::string_view key) {
    const eng::Variant value = lesson_table(name).get(key);
    return value.is_dictionary() ? value.as_dictionary() : eng::Dictionary();
}

}  // namespace game::lessons
