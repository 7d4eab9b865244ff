/*
 * Loads the word tables once, turned round so that a word or a scene key is found with one hash
 * lookup, and answers both public queries from that shared copy. A word is cleaned, tried against
 * the object and theme words, then the visual texts are searched for known terms, and finally the
 * key itself becomes the scene. The scene key that comes out can be passed on to the style query,
 * which falls back to a default style.
 */
#include "game/lessons/word_semantics.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/string_utils.h"
#include "game/lessons/lesson_tables.h"
#include "game/services/record_fields.h"

namespace game::lessons {
namespace {

using services::text_of;

constexpr std::string_view kTable = "word_semantics";

struct VisualTermCheck {
    std::vector<std::string> terms;
    std::string scene_key;
};

// `object_words` and `theme_words` map word to scene key, while `styles` maps scene key to style
// id. Words and terms are stored as the data spells them, so they must be lower case there to
// match the lower-cased input.
struct SemanticTables {
    std::unordered_map<std::string, std::string> object_words, theme_words, styles;
    std::vector<VisualTermCheck> checks;
    std::string default_style;
};

// {scene key: [words]} turned round into word -> scene key.
std::unordered_map<std::string, std::string> words_to_scene(std::string_view key) {
    std::unordered_map<std::string, std::string> out;
    for (const auto& [scene, words] : table_record(kTable, key)) {
        if (!words.is_array()) continue;
        // emplace keeps the first entry, so a word listed under two scenes stays with the one read
        // first.
        for (const eng::Variant& word : words.as_array()) out.emplace(text_of(word), scene);
    }
    return out;
}

const SemanticTables& tables() {
    // Built on the first call and kept until the program ends. Later changes to the table data are
    // not seen, and the pointers that `lookup` returns into these maps stay valid.
    static const SemanticTables loaded = [] {
        SemanticTables t;
        t.object_words = words_to_scene("object_words");
        t.theme_words = words_to_scene("theme_words");
        t.styles = words_to_scene("styles");
        const eng::Variant checks = lesson_table(kTable).get("visual_term_checks");
        if (checks.is_array()) {
            for (const eng::Variant& row : checks.as_array()) {
                if (!row.is_dictionary()) continue;
                VisualTermCheck check{{}, text_of(row.as_dictionary().get("scene_key", ""))};
                const eng::Variant terms = row.as_dictionary().get("terms");
                if (terms.is_array())
                    for (const eng::Variant& term : terms.as_array()) check.terms.push_back(text_of(term));
                t.checks.push_back(std::move(check));
            }
        }
        t.default_style = text_of(lesson_table(kTable).get("default_style", "bright_kids_storybook"));
        return t;
    }();
    return loaded;
}

// Nil gives an empty list, so no visual term can match and the caller falls through to the word's
// own key.
std::vector<std::string> visual_entries(const eng::Variant& visual) {
    std::vector<std::string> out;
    if (visual.is_array()) {
        for (const eng::Variant& item : visual.as_array()) out.push_back(eng::to_lower(text_of(item)));
    } else if (visual.type() == eng::Variant::Type::PackedStringArray) {
        for (const std::string& item : visual.as_packed_strings().items) out.push_back(eng::to_lower(item));
    } else if (!visual.is_nil()) {
        out.push_back(eng::to_lower(text_of(visual)));
    }
    return out;
}

const std::string* lookup(const std::unordered_map<std::string, std::string>& table, const std::string& key) {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

std::string canonical_word_key(std::string_view raw_word) {
    const std::string plain = eng::to_lower(eng::trim(raw_word));
    if (plain.size() > 1 && plain[0] == 'x') return "ex" + plain.substr(1);
    return plain;
}

std::string semantic_scene_for_word(std::string_view raw_word, const eng::Variant& visual) {
    const SemanticTables& t = tables();
    const std::string plain = eng::to_lower(eng::trim(raw_word));
    const bool plain_known = lookup(t.object_words, plain) != nullptr || lookup(t.theme_words, plain) != nullptr;
    // The plain spelling goes first so that a listed "xray" is not turned into "exray" and missed.
    const std::string key = plain_known ? plain : canonical_word_key(raw_word);
    if (const std::string* scene = lookup(t.object_words, key)) return *scene;
    if (const std::string* scene = lookup(t.theme_words, key)) return *scene;
    const std::vector<std::string> entries = visual_entries(visual);
    // The order of the checks decides before the order of the texts: a hit in an earlier row wins
    // even when a later row matches the first text.
    for (const VisualTermCheck& check : t.checks) {
        for (const std::string& term : check.terms) {
            for (const std::string& entry : entries) {
                if (eng::contains(entry, term)) return check.scene_key;
            }
        }
    }
    // The key may already carry the "ex" form: "Xtra Big" ends as "extra_big".
    return eng::replace(key, " ", "_");
}

std::string semantic_style_for_scene(std::string_view scene_key) {
    const SemanticTables& t = tables();
    const std::string* style = lookup(t.styles, std::string(scene_key));
    return style ? *style : t.default_style;
}

}  // namespace game::lessons
