/*
 * Keeps a registry of worlds, one active world and a small memory for each world, and builds the
 * payload dictionaries that describe a world. Entering the tree registers the built-in table and
 * makes the language world active. Lookups by id pass through normalize_world_id, which maps short
 * aliases to full ids. A payload combines the registered definition, hints from the built-in table
 * and the caller's extra keys; definitions_, memory_ and recents_ are separate dictionaries that
 * share the same ids as keys.
 */
#include "game/app/world_runtime_manager.h"

#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "game/app/app_contract.h"
#include "game/app/recent_list.h"

namespace game::app {

namespace {

// The fields up to tags are copied into the registered definition. The hints and the two fallback
// flags after them are not; payload_for reads those from this table each time it builds a payload.
struct WorldRow {
    const char* id;
    const char* title;
    const char* family;
    const char* route;
    const char* tags[3];
    const char* category_hint;
    const char* lesson_style;
    const char* visual_style;
    bool language_fallback;
    bool psychology_fallback;
};

// The first row has a second role: payload_for borrows its hints for worlds that have no row here.
// Another row put in front would change the payloads of those worlds.
constexpr WorldRow kWorlds[] = {
    {"language_world", "Language World", "language", "general_language", {"english", "sentence", "vocabulary"},
     "language_learning", "language_learning", "clean_global", true, false},
    {"kids_english_world", "Kids English World", "language", "kids_english", {"letters", "phonics", "objects"},
     "kids_english_letters_objects", "giant_letter_phonics", "bright_child_friendly", true, false},
    {"general_english_world", "General English World", "language", "general_english",
     {"grammar", "sentence", "vocabulary"}, "general_english_sentences", "sentence_vocabulary", "clean_educational",
     true, false},
    {"psychology_world", "Psychology World", "psychology", "psychology_growth", {"choice", "habit", "confidence"},
     "psychology_good_choices", "choice_guidance", "calm_guidance", false, true},
    {"simple_fun_world", "Simple Fun World", "fun", "simple_fun", {"quick", "image", "easy"},
     "simple_fun_fast_images", "quick_fun", "fast_colorful", false, false},
    {"nature_world", "Nature World", "nature", "nature_environment", {"nature", "farm", "environment"},
     "nature_environment", "visual_nature_learning", "fresh_nature", false, false},
    {"birds_world", "Birds World", "nature", "birds_wildlife", {"birds", "wildlife", "sky"}, "wildlife_birds",
     "wildlife_visual_learning", "sky_wildlife", false, false},
    {"landmarks_world", "Landmarks World", "culture", "landmarks", {"city", "history", "places"},
     "landmarks_history_places", "culture_places", "historic_places", false, false},
    {"geography_world", "Geography World", "geography", "geography_world", {"map", "country", "city"},
     "geography_city_village", "world_places", "maps_places", false, false},
    {"motivation_world", "Motivation World", "motivation", "motivation_growth", {"goal", "effort", "success"},
     "motivation_personality_growth", "growth_mindset", "uplifting_success", false, true},
};

struct Alias {
    const char* accepted;
    const char* world;
};

// The accepted words are compared with trimmed, lower-case input, so an entry containing a capital
// or an outer space would never match. The first match wins.
constexpr Alias kAliases[] = {
    {"language", "language_world"},         {"english", "language_world"},
    {"kids", "kids_english_world"},         {"kids_english", "kids_english_world"},
    {"kids_language", "kids_english_world"}, {"general", "general_english_world"},
    {"general_english", "general_english_world"}, {"psychology", "psychology_world"},
    {"psychology_growth", "psychology_world"}, {"simple_fun", "simple_fun_world"},
    {"fun", "simple_fun_world"},            {"nature", "nature_world"},
    {"birds", "birds_world"},               {"landmarks", "landmarks_world"},
    {"geography", "geography_world"},       {"motivation", "motivation_world"},
};

// Gives null for a world that was registered at run time and has no built-in row; payload_for
// handles that case.
const WorldRow* row_for(const std::string& id) {
    for (const WorldRow& row : kWorlds) {
        if (id == row.id) return &row;
    }
    return nullptr;
}

// The three keys must stay the same as the list names used in remember_world_result.
eng::Dictionary empty_recents() {
    return eng::Dictionary{{"categories", eng::Array()}, {"words", eng::Array()}, {"images", eng::Array()}};
}

}  // namespace

WorldRuntimeManager::WorldRuntimeManager() { set_process_mode(ProcessMode::Always); }

void WorldRuntimeManager::bind_members(eng::ClassInfo& c) {
    c.property("debug_prints", &WorldRuntimeManager::debug_prints);
    c.method(contract::register_world, &WorldRuntimeManager::register_world,
             {"world_id", "title", "family", "generator_route", "tags"});
    c.method(contract::set_active_world, &WorldRuntimeManager::set_active_world, {"world_id", "extra_payload"},
             {eng::Dictionary()});
    c.method(contract::build_payload_for_world, &WorldRuntimeManager::build_payload_for_world,
             {"world_id", "extra_payload"}, {eng::Dictionary()});
    c.method(contract::remember_world_result, &WorldRuntimeManager::remember_world_result, {"world_id", "result"});
    c.method(contract::get_active_world_id, &WorldRuntimeManager::get_active_world_id);
    c.method(contract::get_active_payload, &WorldRuntimeManager::get_active_payload);
    c.method(contract::get_registered_worlds, &WorldRuntimeManager::get_registered_worlds);
    c.method(contract::get_world_memory, &WorldRuntimeManager::get_world_memory, {"world_id"});
    c.method(contract::is_world_registered, &WorldRuntimeManager::is_world_registered, {"world_id"});
    c.method(contract::is_world_enabled, &WorldRuntimeManager::is_world_enabled, {"world_id"});
    c.method(contract::set_world_enabled, &WorldRuntimeManager::set_world_enabled, {"world_id", "enabled"});
    c.method(contract::clear_world_runtime_memory, &WorldRuntimeManager::clear_world_runtime_memory, {"world_id"}, {""});
    c.signal(contract::world_registered, {"world_id"});
    c.signal(contract::active_world_changed, {"world_id", "payload"});
    c.signal(contract::world_payload_ready, {"payload"});
    c.signal(contract::world_error, {"message"});
}

void WorldRuntimeManager::log_line(const std::string& line) const {
    eng::log::print_if(debug_prints, "[WorldRuntimeManager] " + line);
}

// " Kids " becomes "kids" and then "kids_english_world". An unknown word comes back trimmed and in
// lower case, so a result does not prove that the world exists; callers that care check
// definitions_.
std::string WorldRuntimeManager::normalize_world_id(const std::string& world_id) {
    const std::string id = eng::to_lower(eng::trim(world_id));
    for (const Alias& alias : kAliases) {
        if (id == alias.accepted) return alias.world;
    }
    return id;  // the world ids themselves are used unchanged
}

void WorldRuntimeManager::_enter_tree() {
    // A node can enter the tree more than once. Without this guard, a second entry would put the
    // built-in definitions back to their defaults and replace the active world.
    if (started_) return;
    started_ = true;
    register_default_worlds();
    // Has to follow the registration: with definitions_ still empty, even the language world would
    // be reported as unknown.
    set_active_world(kWorldLanguage, eng::Dictionary{{"source", "boot_default"}});
}

void WorldRuntimeManager::register_default_worlds() {
    for (const WorldRow& row : kWorlds) {
        register_world(row.id, row.title, row.family, row.route, eng::Array{row.tags[0], row.tags[1], row.tags[2]});
    }
}

void WorldRuntimeManager::register_world(const std::string& world_id, const std::string& title,
                                         const std::string& family, const std::string& generator_route,
                                         const eng::Array& tags) {
    const std::string id = eng::trim(world_id);
    if (id.empty()) return;
    // Registering an id again replaces the whole definition and enables the world, whatever its
    // earlier state.
    definitions_.set(id, eng::Dictionary{{"id", id},
                                         {"title", title},
                                         {"family", family},
                                         {"generator_route", generator_route},
                                         {"tags", tags},
                                         {"enabled", true},
                                         {"version", kVersion}});
    // Memory and recent lists are created only when absent, so registering a world again keeps
    // what it has gathered.
    if (!memory_.has(id)) memory_.set(id, eng::Dictionary());
    if (!recents_.has(id)) recents_.set(id, empty_recents());
    emit_signal(contract::world_registered, id);
    log_line("WORLD REGISTERED AAA -> " + id);
}

eng::Dictionary WorldRuntimeManager::set_active_world(const std::string& world_id, const eng::Dictionary& extra_payload) {
    std::string id = normalize_world_id(world_id);
    // An unknown id is reported by signal and warning, quoting the text as the caller gave it, and
    // the language world becomes active instead. The call therefore always leaves a world active,
    // and the caller's extra keys still go into its payload.
    if (!definitions_.has(id)) {
        const std::string message = "Unknown world id: " + world_id;
        emit_signal(contract::world_error, message);
        eng::log::warning("[WorldRuntimeManager] " + message);
        id = kWorldLanguage;
    }
    // Id and payload are stored before the signals are sent, so code that reacts to a signal and
    // reads the state back finds the new world.
    active_id_ = id;
    active_payload_ = payload_for(id, extra_payload);
    emit_signal(contract::active_world_changed, id, active_payload_);
    emit_signal(contract::world_payload_ready, active_payload_);
    log_line("ACTIVE WORLD AAA -> " + id + " route=" + active_payload_.get("generator_route").to_string());
    return active_payload_;
}

// Builds the same kind of payload without touching the active world or sending signals. An unknown
// id falls back to the language world here as well, but silently.
eng::Dictionary WorldRuntimeManager::build_payload_for_world(const std::string& world_id,
                                                             const eng::Dictionary& extra_payload) const {
    const std::string id = normalize_world_id(world_id);
    return payload_for(definitions_.has(id) ? id : kWorldLanguage, extra_payload);
}

eng::Dictionary WorldRuntimeManager::payload_for(const std::string& id, const eng::Dictionary& extra_payload) const {
    const eng::Dictionary definition = definitions_.get(id, eng::Dictionary()).as_dictionary();
    const WorldRow* hints = row_for(id);
    // A world without a built-in row borrows the text hints of the first row, but default_hints
    // keeps both fallback flags off. A world registered at run time as "space_world" thus gets the
    // category hint "language_learning" and allow_language_fallback false, although the first row
    // has it true.
    const WorldRow& row = hints != nullptr ? *hints : kWorlds[0];
    const bool default_hints = hints == nullptr;
    eng::Dictionary payload{{"ok", true},
                            {"manager", "WorldRuntimeManager"},
                            {"manager_version", kVersion},
                            {"world_id", definition.get("id", kWorldLanguage)},
                            {"world_title", definition.get("title", "Language World")},
                            {"world_family", definition.get("family", "language")},
                            {"generator_route", definition.get("generator_route", "general_language")},
                            {"world_tags", definition.get("tags", eng::Array())},
                            {"runtime_isolated", true},
                            {"single_active_world", true},
                            {"block_cross_world_fallback", true},
                            {"allow_language_fallback", !default_hints && row.language_fallback},
                            {"allow_psychology_fallback", !default_hints && row.psychology_fallback},
                            {"category_hint", row.category_hint},
                            {"lesson_style", row.lesson_style},
                            {"visual_style", row.visual_style},
                            {"review_scope", id},
                            {"memory_scope", id},
                            {"cache_scope", id}};
    // Merged last, over the finished payload. The boot call, for instance, adds "source" with the
    // value "boot_default" this way.
    payload.merge(extra_payload, true);
    return payload;
}

// Keeps just the latest result for a world, with the time it was stored, while the recent lists
// grow from call to call. The id need not be registered: an unknown one gets its own entries.
void WorldRuntimeManager::remember_world_result(const std::string& world_id, const eng::Dictionary& result) {
    const std::string id = normalize_world_id(world_id);
    memory_.set(id, eng::Dictionary{{"last_result", result}, {"last_updated_ms", std::int64_t(eng::clock::ticks_msec())}});
    eng::Dictionary recents = recents_.get(id, empty_recents()).as_dictionary();
    for (const auto& [field, list_name] :
         {std::pair{"category", "categories"}, {"word", "words"}, {"image_path", "images"}}) {
        // A missing or blank field leaves its list alone. A result with category " animals " and
        // word "cat" adds "animals" to categories and "cat" to words, and images stays as it was.
        const std::string value = eng::trim(result.get(field, "").to_string());
        if (value.empty()) continue;
        eng::Array list = recents.get(list_name, eng::Array()).as_array();
        push_recent(list, value, kMaxRecent);
        recents.set(list_name, list);
    }
    // The changed lists and the dictionary around them are put back explicitly, so the update
    // holds whether the getters returned copies or shared data.
    recents_.set(id, recents);
}

// Gives the last result and its time, or an empty dictionary when nothing is stored for the world.
// The recent lists are kept apart and are not part of it.
eng::Dictionary WorldRuntimeManager::get_world_memory(const std::string& world_id) const {
    return memory_.get(normalize_world_id(world_id), eng::Dictionary()).as_dictionary();
}

bool WorldRuntimeManager::is_world_registered(const std::string& world_id) const {
    return definitions_.has(normalize_world_id(world_id));
}

bool WorldRuntimeManager::is_world_enabled(const std::string& world_id) const {
    // An unregistered world gives a value that is no dictionary, so it counts as not enabled.
    const eng::Variant definition = definitions_.get(normalize_world_id(world_id));
    return definition.is_dictionary() && definition.as_dictionary().get("enabled", false).to_bool();
}

void WorldRuntimeManager::set_world_enabled(const std::string& world_id, bool enabled) {
    const std::string id = normalize_world_id(world_id);
    // Without this check, an unknown id would gain a definition holding nothing but the enabled
    // flag and would then pass as registered.
    if (!definitions_.has(id)) return;
    eng::Dictionary definition = definitions_.get(id).as_dictionary();
    definition.set("enabled", enabled);
    definitions_.set(id, definition);
}

void WorldRuntimeManager::clear_world_runtime_memory(const std::string& world_id) {
    // An empty id means all worlds, and it is also the default when a script leaves the argument
    // out. It must be tested before normalizing, since the branch below would store entries under
    // an empty key.
    if (eng::trim(world_id).empty()) {
        memory_.clear();
        recents_.clear();
        // Gives the built-in worlds fresh, empty entries. As a side effect their definitions are
        // written again, which enables them all, and world_registered is sent for each. Worlds
        // added at run time keep their definitions and read as empty until something is remembered
        // for them.
        register_default_worlds();
        return;
    }
    const std::string id = normalize_world_id(world_id);
    memory_.set(id, eng::Dictionary());
    recents_.set(id, empty_recents());
    log_line("WORLD MEMORY CLEAR AAA -> " + id);
}

}  // namespace game::app
