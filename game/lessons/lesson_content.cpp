/*
 * Loads two packaged lesson tables, keeps each in a function-level static, and offers them both as
 * C++ references and as bound properties that content_table can read from a node by name.
 */
#include "game/lessons/lesson_content.h"

#include "game/content/content_contract.h"
#include "game/lessons/lesson_engines.h"
#include "game/lessons/lesson_tables.h"

namespace game::lessons {
namespace {

constexpr std::string_view kTable = "scene_blueprints";

// Lists of texts as string lists, as the rest of the game holds word lists.
eng::Variant with_string_lists(const eng::Variant& value) {
    // An array is converted whole and not searched for nested dictionaries: {"a": [" x ", ""]}
    // becomes {"a": ["x"]}, since the conversion trims items and drops empty ones.
    if (value.is_array()) return variant_to_string_array(value);
    if (!value.is_dictionary()) return value;
    eng::Dictionary out;
    for (const auto& [key, item] : value.as_dictionary()) out.set(key, with_string_lists(item));
    return out;
}

eng::Dictionary packaged_table(eng::KeyName name) {
    return with_string_lists(table_record(kTable, name)).as_dictionary();
}

}  // namespace

const eng::Dictionary& LessonContent::real_scene_blueprints() {
    // The table is built on the first call; later calls return the same object, so the reference
    // stays valid while the program runs.
    static const eng::Dictionary table = packaged_table(content::contract::real_scene_blueprints);
    return table;
}

const eng::Dictionary& LessonContent::global_visual_objects() {
    static const eng::Dictionary table = packaged_table(content::contract::global_visual_objects);
    return table;
}

void LessonContent::bind_members(eng::ClassInfo& c) {
    // The lambda's deduced return type drops the reference, so the getter returns a Dictionary by
    // value.
    c.property(content::contract::real_scene_blueprints, [](const LessonContent&) { return real_scene_blueprints(); });
    c.property(content::contract::global_visual_objects, [](const LessonContent&) { return global_visual_objects(); });
}

eng::Dictionary content_table(const eng::Node* content, eng::KeyName table) {
    // A null node, an unknown property and a value that is not a dictionary all give the same
    // empty result, so a caller cannot tell them from an empty table.
    if (content == nullptr || !content->has_property(table)) return {};
    const eng::Variant value = content->get(table);
    return value.is_dictionary() ? value.as_dictionary() : eng::Dictionary();
}

}  // namespace game::lessons
