/*
 * Keeps the text buckets inherited from I18nService, the tables registered with the engine and the
 * events on the bus in step. New texts, whether from the CSV file, a pack, a server reply or the
 * built-in table, are merged into the buckets first, then copied into tables and only then
 * announced, so a listener that looks a text up finds the new one. _ready looks for the bus before
 * its other steps, because those publish through it. The inherited load_locale comes back into
 * this class through the virtual set_locale.
 */
#include "game/i18n/i18n_core.h"

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/system.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "game/i18n/builtin_texts.h"
#include "game/i18n/i18n_contract.h"
#include "game/i18n/locale_code.h"

namespace game::i18n {

namespace {

constexpr const char* kEventBusName = "EventBus";
constexpr const char* kFirstIntroKey = "squirrel_intro";

// The 19 intro texts of the built-in table, from squirrel_intro on.
std::vector<BuiltinText> intro_texts() {
    const std::vector<BuiltinText>& all = builtin_texts();
    std::vector<BuiltinText> intro;
    bool inside = false;
    for (const BuiltinText& text : all) {
        // Once the first key has matched, inside stays true, so the result is one unbroken run in
        // table order that stops at kIntroTextCount entries. If the key is not in the table, the
        // list is empty and priming adds nothing.
        inside = inside || text.key == kFirstIntroKey;
        if (inside && intro.size() < std::size_t(I18NCore::kIntroTextCount)) intro.push_back(text);
    }
    return intro;
}

}  // namespace

I18NCore::I18NCore() = default;

// A gone core's texts leave the engine's registry with it.
I18NCore::~I18NCore() {
    for (const TranslationTable& table : owned_translations_) eng::translations::remove(table.id);
}

I18nService_DISABLED::I18nService_DISABLED() {
    // The switches start as true in I18NCore and can only be turned off here, after the base
    // constructor has run. use_remote_i18n is cleared as well, because the inherited
    // fetch_remote_translations tests that property and not has_server_texts_.
    has_server_texts_ = false;
    has_builtin_texts_ = false;
    use_remote_i18n = false;
    auto_fetch_remote_on_ready = false;
}

// Registers only what this class adds. The base registers pointers to its virtual methods, and
// calls through those reach the overrides here.
void I18NCore::bind_members(eng::ClassInfo& c) {
    c.property("event_bus_path", &I18NCore::event_bus_path);
    c.method(contract::ingest_ui_pack_dict, &I18NCore::ingest_ui_pack_dict, {"pack"});
}

void I18NCore::find_event_bus() {
    // The search goes from the configured path to the tree's globals and then to a child of the
    // root. It runs once, from _ready, so a bus that appears later is not picked up.
    eng::Node* bus = event_bus_path.empty() ? nullptr : get_node_or_null(eng::NodePath(event_bus_path));
    if (bus == nullptr && get_tree() != nullptr) bus = get_tree()->get_global(kEventBusName);
    if (bus == nullptr && get_tree() != nullptr) {
        bus = get_tree()->get_root()->get_node_or_null(eng::NodePath(kEventBusName));
    }
    event_bus_ = bus;
}

void I18NCore::publish(const char* event_name, const eng::Dictionary& payload) const {
    // Without a bus, or with one that lacks the method, the event is dropped silently and the
    // caller carries on.
    eng::Node* bus = event_bus_.get();
    if (bus != nullptr && bus->has_method(contract::publish)) bus->call(contract::publish, event_name, payload);
}

// The process-wide translation locale follows the locale, and a control at
// the root of the current scene turns to the locale's writing direction.
void I18NCore::apply_to_platform() const {
    eng::system::set_translation_locale(current_locale_);
    eng::SceneTree* tree = get_tree();
    // A dynamic_cast of null gives null, so a missing tree, a missing scene and a scene root that
    // is no control all end in the same test below.
    auto* root = dynamic_cast<eng::Control*>(tree != nullptr ? tree->get_current_scene() : nullptr);
    if (root != nullptr) {
        root->set_layout_direction(is_current_locale_rtl() ? eng::Control::LAYOUT_DIRECTION_RTL
                                                           : eng::Control::LAYOUT_DIRECTION_LTR);
    }
}

void I18NCore::_ready() {
    find_event_bus();
    if (has_server_texts_) ensure_remote_client();
    if (auto_load_on_ready) {
        // Nothing is saved on this path, so a locale taken from the device or the default does not
        // turn into a stored choice, and the next start asks the device again.
        if (!load_locale()) set_locale(use_device_locale_on_first_run ? get_device_locale() : default_locale, false);
    } else {
        // This branch bypasses set_locale, so no locale_changed signal goes out and no fetch
        // starts here.
        current_locale_ = normalized_default().empty() ? "en" : normalized_default();
        apply_to_platform();
    }
    if (use_manifest_file) load_manifest_from_file(manifest_file_path);
    if (use_ui_csv_file) load_ui_csv_from_file(ui_csv_file_path);
    // Priming fills only gaps, so texts already read from the CSV file stay. Texts primed earlier
    // by set_locale were in turn overwritten by the CSV merge, so the CSV text wins in both cases.
    if (has_builtin_texts_) prime_builtin_texts();
    emit_signal(contract::locale_loaded, current_locale_);
    publish("I18N_READY", eng::Dictionary{{contract::locale, current_locale_}, {contract::is_rtl, is_current_locale_rtl()}});
    // If set_locale has already started a request above, the in-progress flag turns this call
    // away.
    if (has_server_texts_ && use_remote_i18n && auto_fetch_remote_on_ready) fetch_remote_translations(current_locale_);
    log_line(eng::format("I18nService ready with locale: %s", current_locale_));
}

bool I18NCore::set_locale(const std::string& locale, bool save) {
    std::string normalized = normalize_locale(locale);
    if (normalized.empty()) normalized = normalized_default();
    if (normalized.empty()) normalized = "en";
    // Whatever the argument was, the locale is never empty from here on: the default steps in for
    // an unusable code, and "en" for an unusable default.
    current_locale_ = normalized;
    apply_to_platform();
    if (has_builtin_texts_) prime_builtin_texts();
    // Saving comes before the signals here, whereas the base class emits locale_changed first.
    if (save && auto_save_on_change) save_locale();
    emit_signal(contract::locale_changed, current_locale_, is_current_locale_rtl());
    emit_refresh_pair();
    publish("LOCALE_CHANGED", eng::Dictionary{{contract::locale, current_locale_}, {contract::is_rtl, is_current_locale_rtl()}});
    // No start-up guard here: a change during start-up already fetches.
    if (has_server_texts_ && use_remote_i18n) fetch_remote_translations(current_locale_);
    log_line(eng::format("Locale changed to: %s", current_locale_));
    return true;
}

void I18NCore::prime_builtin_texts() {
    const std::string locale = current_locale_.empty() ? "en" : current_locale_;
    const std::string language = locale_language(locale);
    const bool persian = language == "fa";
    const std::vector<BuiltinText> texts = intro_texts();
    for (const std::string& name : {locale, language}) {
        // The bucket is a local copy, so it has to be put back with set after the loop.
        eng::Dictionary bucket = translations_by_locale_.get(name, eng::Dictionary()).as_dictionary();
        for (const BuiltinText& text : texts) {
            if (!bucket.has(text.key)) bucket.set(text.key, std::string(persian ? text.persian : text.english));
        }
        translations_by_locale_.set(name, bucket);
        // When the locale is its own language part, as with plain "fa", both names are equal and
        // one pass is enough.
        if (name == language) break;
    }
    rebuild_all_tables();
    log_line(eng::format("Fallback primed: %s entries=%d", locale, int(texts.size())));
}

void I18NCore::rebuild_all_tables() {
    // The ids must be handed back before the list is cleared, since nothing else remembers them.
    for (const TranslationTable& table : owned_translations_) eng::translations::remove(table.id);
    owned_translations_.clear();
    for (const auto& [locale, bucket] : translations_by_locale_) rebuild_table(locale);
    // The locale is applied again once the new tables are registered.
    apply_to_platform();
}

void I18NCore::rebuild_table(const std::string& locale) {
    eng::translations::Messages messages;
    // as_dictionary refers into the Variant, so the Variant is held in a local for as long as the
    // loop runs. The messages are converted to strings, and later edits of the bucket reach the
    // engine only through another rebuild.
    const eng::Variant bucket = translations_by_locale_.get(locale, eng::Dictionary());
    for (const auto& [key, value] : bucket.as_dictionary()) messages.emplace(key, value.to_string());
    owned_translations_.push_back({locale, eng::translations::add(locale, std::move(messages))});
}

void I18NCore::set_translation(const std::string& locale, const std::string& key, const std::string& value) {
    I18nService::set_translation(locale, key, value);
    const std::string name = normalize_locale(locale);
    // This repeats the base method's own test, so a table is registered only when the base has
    // stored the text.
    if (!name.empty() && !eng::trim(key).empty()) rebuild_table(name);
}

bool I18NCore::load_manifest_from_file(const std::string& path) {
    // A failed load leaves the earlier manifest in place and publishes nothing.
    if (!I18nService::load_manifest_from_file(path)) return false;
    const eng::Variant* version = manifest_data_.find("version");
    publish("I18N_MANIFEST_LOADED", eng::Dictionary{{contract::version, version != nullptr ? version->to_string() : ""},
                                                    {contract::flags, std::int64_t(flags_by_country_.size())}});
    return true;
}

bool I18NCore::load_ui_csv_from_file(const std::string& path) {
    const std::string file = eng::trim(path).empty() ? ui_csv_file_path : path;
    // The base's merge step is called rather than its whole load method, so that the tables are
    // rebuilt before translations_loaded goes out.
    if (!merge_ui_csv_file(file)) return false;
    rebuild_all_tables();
    const int entries = get_loaded_translation_count(current_locale_);
    emit_signal(contract::translations_loaded, current_locale_, entries);
    publish("I18N_TRANSLATIONS_LOADED", eng::Dictionary{{contract::locale, current_locale_}, {contract::entry_count, entries}});
    log_line(eng::format("UI CSV loaded: %s", file));
    return true;
}

bool I18NCore::ingest_ui_pack_dict(const eng::Dictionary& pack) {
    if (pack.empty()) return false;
    // "lang" counts only when "locale" is absent. A "locale" that is present but unusable leads to
    // the default locale, not to "lang".
    std::string locale = normalize_locale(pack.get("locale", pack.get("lang", "")).to_string());
    if (locale.empty()) locale = normalized_default();
    if (locale.empty()) return false;
    eng::Dictionary texts;
    if (pack.get("strings").is_dictionary()) {
        texts = pack.get("strings").as_dictionary();
    } else if (pack.get("entries").is_dictionary()) {
        texts = pack.get("entries").as_dictionary();
    } else {
        // A flat pack carries its texts beside its own fields: {"lang": "fa", "title": "X"} yields
        // the single text title. The three named fields are left out so that they do not become
        // texts.
        for (const auto& [key, value] : pack) {
            if (key != "locale" && key != "lang" && key != "version") texts.set(key, value);
        }
    }
    eng::Dictionary as_text;
    for (const auto& [key, value] : texts) as_text.set(key, value.to_string());
    merge_into_bucket(locale, as_text);
    rebuild_table(locale);
    emit_signal(contract::translations_loaded, locale, get_loaded_translation_count(locale));
    return true;
}

void I18NCore::handle_remote_reply(const eng::net::HttpResponse& response) {
    const std::optional<RemoteReply> reply = take_remote_reply(response);
    if (!reply) return;
    const std::string& reply_locale = reply->locale;
    eng::Dictionary texts;
    for (const auto& [key, value] : reply->texts) texts.set(key, value.to_string());
    merge_into_bucket(reply_locale, texts);
    // The language bucket gets the same texts, so other regions of that language find them through
    // the fallback in find_translation.
    if (const std::string language = locale_language(reply_locale); language != reply_locale) {
        merge_into_bucket(language, texts);
    }
    rebuild_all_tables();
    // This counts the texts of the reply, not of the bucket: 3 texts merged into a bucket of 22
    // are announced as 3, where the base class would report the bucket's size.
    const int received = int(texts.size());
    emit_signal(contract::translations_loaded, reply_locale, received);
    publish("I18N_TRANSLATIONS_LOADED", eng::Dictionary{{contract::locale, reply_locale}, {contract::entry_count, received}});
    emit_refresh_pair();
    log_line(eng::format("Remote i18n loaded: %s entries=%d", reply_locale, received));
}

}  // namespace game::i18n
