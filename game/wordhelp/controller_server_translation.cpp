// The controller's share of the server word translation: the child that
// holds the localized meaning chain, the translation cache and the requests,
// made on first use with the controller's settings; each translation that
// arrives joins the controller's runtime word table.
#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/scene/class_registry.h"
#include "game/dictionary/dictionary_contract.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/server/server_contract.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::hub {

namespace {

namespace own {
// This text is the link between the connect call and the binding: the signal reaches its handler
// by name, so bind_server_translation has to register the method under this same constant.
inline constexpr eng::MethodName on_server_word_translation_cached{"_on_server_word_translation_cached"};
}  // namespace own

constexpr std::string_view kTranslationComponent = "scripts/DictionaryServerTranslation";
constexpr std::string_view kTranslationNode = "DictionaryServerTranslation";
constexpr std::string_view kUserPrefix = "user://";
constexpr std::string_view kServerSource = "game_server_word_translation";

// Writes a setting when the node declares the property and otherwise does nothing, so a component
// without one of the settings still gets the rest.
void set_if_declared(eng::Node* node, std::string_view property, const eng::Variant& value) {
    if (node->has_property(property)) node->set(property, value);
}

}  // namespace

// Finds the translation child by name or creates it. A null result means the registry could not
// create the component, and the callers here then go on without server translation. The settings
// are handed over at creation alone, because an existing child is returned by the first line.
eng::Node* StarlingmoorGameController::_qbk_get_server_word_translation_aaa() {
    if (eng::Node* child = find_child(kTranslationNode, false)) return child;
    eng::Node* words = eng::class_registry::create_node(kTranslationComponent);
    if (words == nullptr) return nullptr;
    // The name must be set, since the lookup at the top finds the child by it; under another name
    // the next call would create a second one.
    words->set_name(std::string(kTranslationNode));
    std::string cache_file = eng::trim(dictionary_server_cache_file_path);
    if (eng::begins_with(cache_file, kUserPrefix)) cache_file = cache_file.substr(kUserPrefix.size());
    // The settings go in before add_child, so that the component already holds them when it joins
    // the controller's tree.
    set_if_declared(words, "dictionary_server_translate_enabled", dictionary_server_translate_enabled);
    set_if_declared(words, "dictionary_server_translate_route", dictionary_server_translate_route);
    set_if_declared(words, "dictionary_server_request_timeout_sec", dictionary_server_request_timeout_sec);
    set_if_declared(words, "dictionary_server_cache_file_path", cache_file);
    set_if_declared(words, "debug_prints", debug_prints);
    add_child(words);
    // This runs on the creation path alone, so repeated calls of this method do not connect the
    // handler to the same child again.
    if (words->has_signal(server::contract::server_translation_cached)) {
        words->connect(server::contract::server_translation_cached,
                       eng::Callable(this, std::string(own::on_server_word_translation_cached)));
    }
    return words;
}

std::string StarlingmoorGameController::_get_localized_dictionary_meaning(const std::string& word_key,
                                                                          const std::string& fallback_english_meaning) {
    eng::Node* words = _qbk_get_server_word_translation_aaa();
    if (words == nullptr || !words->has_method(server::contract::get_localized_dictionary_meaning)) {
        return fallback_english_meaning;
    }
    // Locale and country can change between two lookups, so they are passed on before the call and
    // not just at creation. The country code goes out trimmed and in upper case: " ca " becomes
    // "CA".
    set_if_declared(words, "dictionary_locale", _dictionary_effective_locale_code());
    set_if_declared(words, "selected_country_code", eng::to_upper(eng::trim(_selected_country_code)));
    return words->call(server::contract::get_localized_dictionary_meaning, word_key, fallback_english_meaning)
        .to_string();
}

void StarlingmoorGameController::_dictionary_load_server_translation_cache() {
    eng::Node* words = _qbk_get_server_word_translation_aaa();
    if (words != nullptr && words->has_method(server::contract::load_server_translation_cache)) {
        words->call(server::contract::load_server_translation_cache);
    }
}

void StarlingmoorGameController::_on_server_word_translation_cached(const std::string& word_key,
                                                                    const std::string& language,
                                                                    const std::string& translation) {
    // The key is normalized like the keys of the loaded banks, so that the translation joins the
    // same table row; a word that normalizes to nothing is dropped.
    const std::string key = _normalize_dictionary_word(word_key);
    if (key.empty()) return;
    // The word's language map is read, extended and written back, so its other languages stay:
    // with {"fr": "pomme"} stored for "apple", an arriving "es" text "manzana" gives a map with
    // both. A second text for the same language replaces the first.
    eng::Dictionary languages = _word_help.localized_runtime.get(key, eng::Dictionary()).as_dictionary();
    languages.set(language, translation);
    _word_help.localized_runtime.set(key, languages);
    // The drawer reads the dictionary engine: the translation fills the
    // engine's gap for this word and language (a bank's own text stays).
    eng::Node* engine = _qbk_get_global_visual_dictionary_engine_aaa();
    // The runtime table is already updated here, so without an engine the translation is still
    // kept for the controller's own lookups.
    if (engine != nullptr && engine->has_method(dictionary::contract::ingest_online_dictionary_json_aaa)) {
        // A word record of the banks' form: its English word and the translation.
        const eng::Dictionary payload{{key, eng::Dictionary{{"en", key}, {language, translation}}}};
        engine->call(dictionary::contract::ingest_online_dictionary_json_aaa, eng::json_stringify(payload),
                     std::string(kServerSource));
        eng::Node* drawer = _qbk_get_dictionary_visual_panel_aaa();
        // The drawer's handler empties its payload caches, so its next lookup asks the engine,
        // which has been given the new text just before. Calling the drawer first could cache the
        // old answer again.
        if (drawer != nullptr && drawer->has_method(wordhelp::contract::on_dictionary_master_ready))
            drawer->call(wordhelp::contract::on_dictionary_master_ready, eng::Variant());
    }
}

void StarlingmoorGameController::bind_server_translation(eng::ClassInfo& c) {
    using Self = StarlingmoorGameController;
    namespace help = wordhelp::contract;
    // Reading gives the controller's last word key, while writing goes through note_drawer_word
    // and not straight into a field.
    c.property(std::string(server::contract::last_word_key.text),
               [](const Self& self) { return self.dictionary_last_word_key(); }, &Self::note_drawer_word);
    c.method(server::contract::get_localized_dictionary_meaning, &Self::_get_localized_dictionary_meaning,
             {"word_key", "fallback_english_meaning"});
    c.method(help::load_server_translation_cache, &Self::_dictionary_load_server_translation_cache);
    c.method(own::on_server_word_translation_cached, &Self::_on_server_word_translation_cached,
             {"word_key", "language", "translation"});
}

}  // namespace game::hub
