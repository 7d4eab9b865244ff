/*
 * Keeps one process-wide table of named actions and their keys, filled with the defaults on first
 * use. Each public function takes the lock and then works on the table, often through find, which
 * takes no lock itself. The mutex is not recursive, so the public functions must not call one
 * another.
 */
#include "engine/input/input_map.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace eng::input_map {

namespace {

struct Action {
    std::string name;
    std::vector<Key> keys;
};

std::vector<Action> default_actions() {
    return {{"ui_accept", {Key::Enter, Key::KpEnter}}, {"ui_cancel", {Key::Escape, Key::Back}}};
}

// Input arrives on the main thread; the lock only keeps a stray reader safe.
std::mutex& map_mutex() {
    static std::mutex m;
    return m;
}

std::vector<Action>& actions() {
    static std::vector<Action> table = default_actions();
    return table;
}

// The caller must hold the lock, and the pointer is good only until the table grows or is reset.
Action* find(std::string_view name) {
    for (Action& a : actions())
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace

bool has_action(std::string_view action) {
    std::lock_guard lock(map_mutex());
    return find(action) != nullptr;
}

std::vector<std::string> get_actions() {
    std::lock_guard lock(map_mutex());
    std::vector<std::string> names;
    for (const Action& a : actions()) names.push_back(a.name);
    return names;
}

void add_action(std::string_view action) {
    std::lock_guard lock(map_mutex());
    // Refusing known names keeps them unique, which matters because find returns the first match.
    if (action.empty() || find(action)) return;
    actions().push_back({std::string(action), {}});
}

void action_add_key(std::string_view action, Key key) {
    std::lock_guard lock(map_mutex());
    Action* a = find(action);
    // An unknown action is not created here. None is never stored, so actions_for_key needs no
    // test for it.
    if (!a || key == Key::None) return;
    if (std::find(a->keys.begin(), a->keys.end(), key) == a->keys.end()) a->keys.push_back(key);
}

void action_erase_keys(std::string_view action) {
    std::lock_guard lock(map_mutex());
    // The action itself stays known and can be given new keys.
    if (Action* a = find(action)) a->keys.clear();
}

bool key_matches(std::string_view action, Key key) {
    std::lock_guard lock(map_mutex());
    const Action* a = find(action);
    return a && key != Key::None && std::find(a->keys.begin(), a->keys.end(), key) != a->keys.end();
}

std::vector<std::string> actions_for_key(Key key) {
    std::lock_guard lock(map_mutex());
    std::vector<std::string> names;
    for (const Action& a : actions())
        if (std::find(a.keys.begin(), a.keys.end(), key) != a.keys.end()) names.push_back(a.name);
    return names;
}

void reset_to_defaults() {
    std::lock_guard lock(map_mutex());
    actions() = default_actions();
}

}  // namespace eng::input_map
