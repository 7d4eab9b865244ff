/*
 * Holds the current locale and the interface texts, one bucket of key and text per normalised
 * locale code, and answers lookups from them. Built-in texts, cached server texts, the CSV file
 * and single edits all pass through merge_into_bucket, where the later merge wins, so the order of
 * the calls decides which text is seen. _ready picks the locale, then reads the manifest and the
 * CSV file, and only then allows fetches. A locale change goes through set_locale, which reloads
 * texts, tells listeners and saves. The manifest fills separate maps between countries, flags and
 * locales.
 */
#include "game/i18n/i18n_service.h"

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/json_file.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/os/system.h"
#include "game/i18n/builtin_texts.h"
#include "game/i18n/csv_rows.h"
#include "game/i18n/i18n_contract.h"
#include "game/i18n/locale_code.h"
#include "game/services/game_server_address.h"

namespace game::i18n {

namespace {

// This is 4,194,304 bytes. It limits the manifest inside the JSON parser and the CSV file by a
// size check after reading.
constexpr std::size_t kMaxPackagedFileBytes = std::size_t(4) << 20;
// The locale file holds one short code; a longer text is no locale file.
constexpr std::size_t kMaxLocaleFileBytes = 64 * 1024;

// The flag and country maps are written and read through this form, so " ir " and "IR" name the
// same country.
std::string upper_code(const std::string& code) { return eng::to_upper(eng::trim(code)); }

// The locale file's object; a file that holds none is set aside (and logged) by the read.
std::optional<eng::Dictionary> read_locale_file(eng::files::StoreFile& file) {
    return eng::read_json_object_store(file, kMaxLocaleFileBytes);
}

}  // namespace

// These are only defaults. All three are bound as properties below and are read when a load or a
// fetch runs, so a value set before _ready takes effect.
I18nService::I18nService()
    : remote_i18n_endpoint(services::game_server_rest_route("/i18n")),
      manifest_file_path(eng::files::content_path("assets/i18n/manifest.json")),
      ui_csv_file_path(eng::files::content_path("assets/i18n/ui_translations.csv")) {}

void I18nService::bind_members(eng::ClassInfo& c) {
    c.property("default_locale", &I18nService::default_locale);
    c.property("auto_load_on_ready", &I18nService::auto_load_on_ready);
    c.property("auto_save_on_change", &I18nService::auto_save_on_change);
    c.property("use_device_locale_on_first_run", &I18nService::use_device_locale_on_first_run);
    c.property("debug_log_enabled", &I18nService::debug_log_enabled);
    c.property("use_remote_i18n", &I18nService::use_remote_i18n);
    c.property("remote_i18n_endpoint", &I18nService::remote_i18n_endpoint);
    c.property("remote_request_timeout_sec", &I18nService::remote_request_timeout_sec);
    c.property("auto_fetch_remote_on_ready", &I18nService::auto_fetch_remote_on_ready);
    c.property("use_manifest_file", &I18nService::use_manifest_file);
    c.property("manifest_file_path", &I18nService::manifest_file_path);
    c.property("use_ui_csv_file", &I18nService::use_ui_csv_file);
    c.property("ui_csv_file_path", &I18nService::ui_csv_file_path);
    // Only a getter is given, as a change of locale has to go through set_locale to bring its
    // texts and signals along.
    c.property("current_locale", &I18nService::get_current_locale);

    c.method(contract::get_current_locale, &I18nService::get_current_locale);
    // The last list holds defaults for the trailing parameters: here save falls back to true,
    // while locale must be given. In translate_key the two empty strings belong to locale and
    // fallback, and key stays required.
    c.method(contract::set_locale, &I18nService::set_locale, {"locale", "save"}, {true});
    // This is a second name for the same method, with the same default.
    c.method(contract::set_current_locale, &I18nService::set_locale, {"locale", "save"}, {true});
    c.method(contract::reset_to_default_locale, &I18nService::reset_to_default_locale);
    c.method(contract::get_device_locale, &I18nService::get_device_locale);
    c.method(contract::load_locale, &I18nService::load_locale);
    c.method(contract::save_locale, &I18nService::save_locale);
    c.method(contract::is_rtl_locale, &I18nService::is_rtl_locale, {"locale"}, {""});
    c.method(contract::is_current_locale_rtl, &I18nService::is_current_locale_rtl);
    c.method(contract::get_language_part, &I18nService::get_language_part, {"locale"}, {""});
    c.method(contract::get_region_part, &I18nService::get_region_part, {"locale"}, {""});
    c.method(contract::get_voice_locale, &I18nService::get_voice_locale);
    c.method(contract::translate_key, &I18nService::translate_key, {"key", "locale", "fallback"}, {"", ""});
    c.method(contract::has_translation, &I18nService::has_translation, {"key", "locale"}, {""});
    c.method(contract::set_translation, &I18nService::set_translation, {"locale", "key", "value"});
    c.method(contract::get_loaded_translation_count, &I18nService::get_loaded_translation_count, {"locale"}, {""});
    c.method(contract::load_manifest_from_file, &I18nService::load_manifest_from_file, {"path"}, {""});
    c.method(contract::get_manifest, &I18nService::get_manifest);
    c.method(contract::set_manifest_data, &I18nService::set_manifest_data, {"data"});
    c.method(contract::load_ui_csv_from_file, &I18nService::load_ui_csv_from_file, {"path"}, {""});
    c.method(contract::set_flag_mapping, &I18nService::set_flag_mapping, {"country_code", "flag_value"});
    c.method(contract::get_flag_for_country, &I18nService::get_flag_for_country, {"country_code"});
    c.method(contract::set_locale_country_mapping, &I18nService::set_locale_country_mapping,
             {"locale", "country_code"});
    c.method(contract::get_country_for_locale, &I18nService::get_country_for_locale, {"locale"}, {""});
    c.method(contract::get_locale_for_country, &I18nService::get_locale_for_country, {"country_code"});
    c.method(contract::fetch_remote_translations, &I18nService::fetch_remote_translations, {"locale"}, {""});
    c.method(contract::request_ui_refresh, &I18nService::request_ui_refresh);
    c.method(contract::request_puzzle_refresh, &I18nService::request_puzzle_refresh);

    // The names describe the arguments in the order in which emit_signal passes them, so a change
    // to one side needs the same change on the other.
    c.signal(contract::locale_changed, {"new_locale", "is_rtl"});
    c.signal(contract::locale_loaded, {"locale"});
    c.signal(contract::locale_saved, {"locale"});
    c.signal(contract::manifest_loaded, {"version"});
    c.signal(contract::translations_loaded, {"locale", "entry_count"});
    c.signal(contract::flags_mapping_updated, {"count"});
    c.signal(contract::ui_refresh_requested, {"locale"});
    c.signal(contract::puzzle_refresh_requested, {"locale"});
}

void I18nService::log_line(const std::string& message) const {
    eng::log::print_if(debug_log_enabled, "[I18nService] " + message);
}

// The value is worked out anew on each call because apply_manifest can replace default_locale at
// run time. It is empty when default_locale normalises to nothing, so callers that need a locale
// add a last resort of their own.
std::string I18nService::normalized_default() const { return normalize_locale(default_locale); }

std::string I18nService::target_locale(const std::string& locale) const {
    // A blank argument means the current locale. An argument that is not blank but normalises to
    // nothing comes back as empty and does not turn into the current locale.
    if (eng::trim(locale).empty()) return current_locale_;
    return normalize_locale(locale);
}

// ---- start-up and locale changes ----

void I18nService::_ready() {
    // A second call does nothing, so texts, signals and the first fetch are not repeated.
    if (initialized_) return;
    ensure_remote_client();
    // set_locale installs the built-in texts and the cached ones itself.
    if (auto_load_on_ready) {
        // load_locale calls set_locale itself when it succeeds. Only when it fails is a locale
        // chosen here, and that one is not saved, so it does not pass for the player's own choice
        // at the next start.
        if (!load_locale()) {
            set_locale(use_device_locale_on_first_run ? get_device_locale() : default_locale, false);
        }
    } else {
        // Without automatic loading the saved file is not looked at, and set_locale's two text
        // steps are done by hand. Built-in texts go in first so that cached ones can replace them.
        current_locale_ = normalized_default().empty() ? "en" : normalized_default();
        install_builtin_texts(current_locale_);
        merge_cache_file(current_locale_);
    }
    // The manifest may replace default_locale, but the locale has been chosen by now. The new
    // default therefore serves later fallbacks and lookups, not this choice.
    if (use_manifest_file) load_manifest_from_file(manifest_file_path);
    // Being merged after the built-in and cached texts, the CSV texts replace those with the same
    // key.
    if (use_ui_csv_file) load_ui_csv_from_file(ui_csv_file_path);
    // Until this is set, set_locale does not fetch. The locale chosen during start-up is therefore
    // fetched at most once, by the call below, and only if auto_fetch_remote_on_ready allows it.
    initialized_ = true;
    // After a successful load_locale this signal goes out a second time. This one marks the end of
    // start-up, with manifest and CSV already read.
    emit_signal(contract::locale_loaded, current_locale_);
    emit_signal(contract::translations_loaded, current_locale_, get_loaded_translation_count(current_locale_));
    if (use_remote_i18n && auto_fetch_remote_on_ready) fetch_remote_translations(current_locale_);
    log_line(eng::format("I18nService ready with locale: %s", current_locale_));
}

bool I18nService::set_locale(const std::string& locale, bool save) {
    // An unusable code is replaced, not refused: first by the default locale and then by "en".
    // With both the argument and default_locale empty, the result is "en". The method therefore
    // returns true in every case.
    std::string normalized = normalize_locale(locale);
    if (normalized.empty()) normalized = normalized_default();
    if (normalized.empty()) normalized = "en";
    current_locale_ = normalized;
    install_builtin_texts(current_locale_);
    // The cache is merged after the built-in texts, so a text once received from the server
    // replaces the built-in one. In the other order the cache would have no effect on the built-in
    // keys.
    merge_cache_file(current_locale_);
    // The engine's locale and the buckets are updated before the signal, so listeners of
    // locale_changed already work with the new state.
    eng::system::set_translation_locale(current_locale_);
    emit_signal(contract::locale_changed, current_locale_, is_current_locale_rtl());
    if (save && auto_save_on_change) save_locale();
    // The fetch does not wait for a reply. Listeners refresh now with the local texts, and
    // handle_remote_reply asks for another refresh when the server's texts arrive.
    if (use_remote_i18n && initialized_) fetch_remote_translations(current_locale_);
    emit_refresh_pair();
    log_line(eng::format("Locale changed to: %s", current_locale_));
    return true;
}

// This passes save as true, so the default replaces the stored choice, provided that
// auto_save_on_change is on.
void I18nService::reset_to_default_locale() { set_locale(default_locale, true); }

std::string I18nService::get_device_locale() const {
    std::string device = eng::system::device_locale();
    // The language alone serves when the platform reports no full locale. The result may still be
    // empty if the code or the default cannot be normalised, and set_locale copes with that.
    if (device.empty()) device = eng::system::device_language();
    device = eng::trim(device);
    if (device.empty()) return normalized_default();
    return normalize_locale(device);
}

// Both signals carry the current locale, even when the new texts belong to another one, as can
// happen with a late server reply.
void I18nService::emit_refresh_pair() {
    emit_signal(contract::ui_refresh_requested, current_locale_);
    emit_signal(contract::puzzle_refresh_requested, current_locale_);
}

void I18nService::request_ui_refresh() { emit_signal(contract::ui_refresh_requested, current_locale_); }
void I18nService::request_puzzle_refresh() { emit_signal(contract::puzzle_refresh_requested, current_locale_); }

// ---- the locale file ----

eng::files::StoreFile& I18nService::store_file(const std::string& path) {
    // There is one StoreFile per path for the life of the service. try_emplace builds it at the
    // first request and afterwards returns the existing one, so what opened() and aside_path()
    // report carries over from one call to the next.
    return store_files_.try_emplace(path, path, "[I18nService]").first->second;
}

// Each false return leaves the current locale untouched, which lets _ready fall back to the device
// or default locale.
bool I18nService::load_locale() {
    eng::files::StoreFile& file = store_file(eng::files::user_store_path(kSaveFileName));
    const std::optional<eng::Dictionary> saved = read_locale_file(file);
    if (!saved) {
        // The read has just set an unusable file aside, so a path recorded there tells damage from
        // a plain first run.
        log_line(file.aside_path().empty() ? "Locale file not found." : "Locale file was unusable.");
        return false;
    }
    const eng::Dictionary& data = *saved;
    if (!data.has("locale")) {
        log_line("Locale key missing in save file.");
        return false;
    }
    const std::string value = eng::trim(data.get("locale").to_string());
    if (value.empty()) {
        log_line("Locale value is empty.");
        return false;
    }
    // A code that could name a path or is no locale at all is not used.
    std::optional<std::string> checked = normalize_locale_checked(value);
    // set_locale would silently put the default in place of an unusable code, and this method
    // would then report success. The test keeps the two cases apart.
    if (!checked || checked->empty()) {
        log_line("Locale value is invalid.");
        return false;
    }
    // save is false because the value has just come from the file. locale_changed goes out from
    // inside this call, before locale_loaded.
    set_locale(value, false);
    emit_signal(contract::locale_loaded, current_locale_);
    log_line(eng::format("Locale loaded: %s", current_locale_));
    return true;
}

bool I18nService::save_locale() {
    eng::files::StoreFile& file = store_file(eng::files::user_store_path(kSaveFileName));
    // A file nobody read yet in this run may be a damaged one: judged first.
    if (!file.opened()) read_locale_file(file);
    // The file is written as a whole with this one entry, for example {"locale":"fa"}.
    const std::string text = eng::json_stringify(eng::Dictionary{{"locale", current_locale_}});
    if (!file.write(text)) {
        log_line("Failed to save locale.");
        return false;
    }
    // locale_saved is emitted only after a successful write. On failure the new locale still holds
    // for this run.
    emit_signal(contract::locale_saved, current_locale_);
    log_line(eng::format("Locale saved: %s", current_locale_));
    return true;
}

// ---- parts of a code ----

bool I18nService::is_rtl_locale(const std::string& locale) const {
    // Only the language decides the direction, not the region. A blank locale asks about the
    // current one.
    return is_rtl_language(get_language_part(locale));
}

std::string I18nService::get_language_part(const std::string& locale) const {
    std::string target = target_locale(locale);
    if (target.empty()) return normalized_default();
    return locale_language(target);
}

std::string I18nService::get_region_part(const std::string& locale) const {
    // A blank locale gives the region of the current one.
    return locale_region(target_locale(locale));
}

// ---- texts ----

void I18nService::merge_into_bucket(const std::string& locale, const eng::Dictionary& incoming) {
    const std::string name = normalize_locale(locale);
    // A name that normalises to nothing is dropped without a log line, so callers that must report
    // it have to check first.
    if (name.empty()) return;
    // The bucket is a copy, and the set below puts it back. Incoming texts win: {a: 1, b: 2}
    // merged with {b: 3} gives {a: 1, b: 3}. Keys are never removed here.
    eng::Dictionary bucket = translations_by_locale_.get(name, eng::Dictionary()).as_dictionary();
    for (const auto& [key, value] : incoming) bucket.set(key, value);
    translations_by_locale_.set(name, bucket);
}

void I18nService::install_builtin_texts(const std::string& locale) {
    const std::string name = normalize_locale(locale);
    if (name.empty()) return;
    const std::string language = locale_language(name);
    // The built-in table has two languages. Persian goes to "fa" and its regions, and any other
    // locale, "de" for example, is filled with the English texts.
    const bool persian = language == "fa";
    eng::Dictionary table;
    for (const BuiltinText& text : builtin_texts()) {
        table.set(text.key, std::string(persian ? text.persian : text.english));
    }
    // This overwrites texts with the same key, unlike the priming in I18NCore, which fills only
    // gaps.
    merge_into_bucket(name, table);
    // The language bucket is filled too, because find_translation looks there second.
    if (language != name) merge_into_bucket(language, table);
}

eng::Dictionary I18nService::get_bucket(const std::string& locale) const {
    // Unlike the lookups below, this does not read a blank locale as the current one, and it does
    // not search the language or default bucket.
    const std::string name = normalize_locale(locale);
    if (name.empty()) return {};
    return translations_by_locale_.get(name, eng::Dictionary()).as_dictionary();
}

const eng::Variant* I18nService::find_translation(const std::string& key, const std::string& locale) const {
    const std::string target = target_locale(locale);
    // The exact locale comes first, then its language, then the default locale under its full
    // code. The first bucket that has the key wins, even if its text is empty. When two of the
    // names are equal, the same bucket is just asked twice.
    for (const std::string& name : {target, locale_language(target), normalized_default()}) {
        const eng::Variant* bucket = translations_by_locale_.find(name);
        if (bucket == nullptr || !bucket->is_dictionary()) continue;
        // The pointer leads into the stored bucket, so it must be used before the buckets are
        // changed again. Both callers finish with it at once.
        if (const eng::Variant* hit = bucket->as_dictionary().find(key)) return hit;
    }
    return nullptr;
}

std::string I18nService::translate_key(const std::string& key, const std::string& locale,
                                       const std::string& fallback) const {
    if (const eng::Variant* hit = find_translation(key, locale)) return hit->to_string();
    // A missing text shows as its key: translate_key("menu_play") without a hit gives "menu_play".
    // An empty fallback counts as none, so a caller cannot ask for an empty result this way.
    return fallback.empty() ? key : fallback;
}

bool I18nService::has_translation(const std::string& key, const std::string& locale) const {
    // The answer also covers the language and default buckets, so true does not mean that the
    // given locale itself has the text.
    return find_translation(key, locale) != nullptr;
}

void I18nService::set_translation(const std::string& locale, const std::string& key, const std::string& value) {
    const std::string name = normalize_locale(locale);
    if (name.empty() || eng::trim(key).empty()) return;
    // No signal is sent. After one or more edits the caller uses request_ui_refresh to bring them
    // on screen.
    merge_into_bucket(name, eng::Dictionary{{key, value}});
}

int I18nService::get_loaded_translation_count(const std::string& locale) const {
    const std::string target = target_locale(locale);
    // Only the exact bucket is counted, without the fallbacks of a lookup. A locale can have 0
    // texts here and still be translated through its language.
    const eng::Variant* bucket = translations_by_locale_.find(target);
    return bucket != nullptr && bucket->is_dictionary() ? int(bucket->as_dictionary().size()) : 0;
}

// ---- manifest ----

bool I18nService::load_manifest_from_file(const std::string& path) {
    // A blank path stands for the configured file. The checks that follow all return before
    // apply_manifest, so a failed load leaves the previous manifest and its maps as they were.
    const std::string file = eng::trim(path).empty() ? manifest_file_path : path;
    if (file.empty() || !eng::files::is_file(file)) {
        log_line(eng::format("Manifest file does not exist: %s", file));
        return false;
    }
    std::optional<std::string> text = eng::files::read_text(file);
    if (!text) {
        log_line(eng::format("Failed to open manifest file: %s", file));
        return false;
    }
    eng::JsonParseResult parsed = eng::json_parse(*text, kMaxPackagedFileBytes);
    if (!parsed.ok) {
        log_line(eng::format("Failed to parse manifest JSON: %s", file));
        return false;
    }
    if (!parsed.value.is_dictionary()) {
        log_line("Manifest data is not a dictionary.");
        return false;
    }
    apply_manifest(parsed.value.as_dictionary());
    log_line(eng::format("Manifest loaded: %s", file));
    return true;
}

void I18nService::set_manifest_data(const eng::Dictionary& data) { apply_manifest(data); }

eng::Dictionary I18nService::get_manifest() const { return manifest_data_; }

void I18nService::apply_manifest(const eng::Dictionary& manifest) {
    manifest_data_ = manifest;  // copy-on-write: later edits of the caller's copy do not reach it
    // A new manifest replaces the maps completely, including entries added by set_flag_mapping and
    // set_locale_country_mapping. Such edits have to be made again after a load.
    flags_by_country_.clear();
    locale_to_country_.clear();
    country_to_locale_.clear();
    if (manifest.has("default_locale")) {
        const std::string code = normalize_locale(manifest.get("default_locale").to_string());
        // A code that normalises to nothing leaves the earlier default in place, so lookups keep
        // their last fallback.
        if (!code.empty()) default_locale = code;
    }
    // A section that is absent or of another type gives null and is skipped, leaving its map
    // empty. The pointer leads into the manifest argument, which outlives its use here.
    auto mapping = [&](const char* key) -> const eng::Dictionary* {
        const eng::Variant* value = manifest.find(key);
        return value != nullptr && value->is_dictionary() ? &value->as_dictionary() : nullptr;
    };
    if (const eng::Dictionary* flags = mapping("flags_by_country")) {
        for (const auto& [code, flag] : *flags) {
            const std::string country = upper_code(code);
            // Codes that differ only in case or outer spaces fall together, and the one read last
            // wins.
            if (!country.empty()) flags_by_country_.set(country, flag.to_string());
        }
    }
    if (const eng::Dictionary* pairs = mapping("locale_to_country")) {
        for (const auto& [locale, country] : *pairs) {
            const std::string l = normalize_locale(locale), c = upper_code(country.to_string());
            if (!l.empty() && !c.empty()) locale_to_country_.set(l, c);
        }
    }
    // The two directions are read from separate sections and neither is derived from the other. A
    // pair listed only under locale_to_country cannot be found by country.
    if (const eng::Dictionary* pairs = mapping("country_to_locale")) {
        for (const auto& [country, locale] : *pairs) {
            const std::string c = upper_code(country), l = normalize_locale(locale.to_string());
            if (!l.empty() && !c.empty()) country_to_locale_.set(c, l);
        }
    }
    // Both signals wait until all maps are filled, so a listener can query any of them. They are
    // sent even if the manifest has no flags, with a count of 0, and a missing version is sent as
    // an empty text.
    emit_signal(contract::flags_mapping_updated, int(flags_by_country_.size()));
    const eng::Variant* version = manifest.find("version");
    emit_signal(contract::manifest_loaded, version != nullptr ? version->to_string() : std::string());
}

// ---- interface text table ----

bool I18nService::load_ui_csv_from_file(const std::string& path) {
    // The merge is kept in a method of its own that emits nothing, so that I18NCore can rebuild
    // its tables between the merge and the signal.
    const std::string file = eng::trim(path).empty() ? ui_csv_file_path : path;
    if (!merge_ui_csv_file(file)) return false;
    emit_signal(contract::translations_loaded, current_locale_, get_loaded_translation_count(current_locale_));
    log_line(eng::format("UI CSV loaded: %s", file));
    return true;
}

bool I18nService::merge_ui_csv_file(const std::string& file) {
    if (file.empty() || !eng::files::is_file(file)) {
        log_line(eng::format("UI CSV file not found: %s", file));
        return false;
    }
    std::optional<std::string> text = eng::files::read_text(file);
    if (!text || text->size() > kMaxPackagedFileBytes) {
        log_line(eng::format("Failed to open UI CSV file: %s", file));
        return false;
    }
    const std::vector<CsvRow> rows = parse_csv_rows(*text);
    if (rows.empty()) {
        log_line("UI CSV is empty.");
        return false;
    }
    const CsvRow& header = rows.front();
    // A usable header has the key column and at least one locale, as in "key,en,fa".
    if (header.size() < 2) {
        log_line("UI CSV header invalid.");
        return false;
    }
    // Each column's cells are gathered first and merged into its bucket once,
    // rather than copying the bucket for every cell.
    std::vector<std::string> columns(header.size());
    std::vector<eng::Dictionary> column_texts(header.size());
    // Column 0 holds the keys, so its name stays empty. A heading that normalises to nothing also
    // leaves an empty name, and the last loop passes over such columns.
    for (std::size_t i = 1; i < header.size(); ++i) columns[i] = normalize_locale(header[i]);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        const std::string key = eng::trim(row.front());
        // Rows without a key are skipped. If a key occurs twice, the later row replaces the
        // earlier one.
        if (key.empty()) continue;
        // Both limits are needed, since a row may be shorter or longer than the header. Under
        // "key,en,fa" the row "title,Play" sets only the en text and leaves any earlier fa text
        // alone, while a fourth cell would be ignored.
        for (std::size_t i = 1; i < row.size() && i < columns.size(); ++i) column_texts[i].set(key, row[i]);
    }
    for (std::size_t i = 1; i < columns.size(); ++i) {
        // Two headings that normalise to the same code are merged into one bucket, with the column
        // further right winning.
        if (!columns[i].empty()) merge_into_bucket(columns[i], column_texts[i]);
    }
    return true;
}

// ---- flags and countries ----

void I18nService::set_flag_mapping(const std::string& country_code, const std::string& flag_value) {
    const std::string country = upper_code(country_code);
    if (country.empty()) return;
    // The entry lasts until the next manifest, which clears the map. The signal carries the size
    // of the whole map, so replacing a flag sends the same count again.
    flags_by_country_.set(country, flag_value);
    emit_signal(contract::flags_mapping_updated, int(flags_by_country_.size()));
}

std::string I18nService::get_flag_for_country(const std::string& country_code) const {
    // An unknown country gives an empty text, not an error.
    return flags_by_country_.get(upper_code(country_code), "").to_string();
}

void I18nService::set_locale_country_mapping(const std::string& locale, const std::string& country_code) {
    const std::string l = normalize_locale(locale), c = upper_code(country_code);
    if (l.empty() || c.empty()) return;
    locale_to_country_.set(l, c);
    // Each country keeps one locale, the last one set. After fa with IR and then ku with IR, both
    // locales lead to IR, but IR leads to ku.
    country_to_locale_.set(c, l);
}

std::string I18nService::get_country_for_locale(const std::string& locale) const {
    const std::string target = target_locale(locale);
    // An entry for the exact locale comes before one for its language, so a region can differ from
    // the rest of its language. With neither in the map, the region part of the code itself is the
    // answer.
    if (const eng::Variant* hit = locale_to_country_.find(target)) return hit->to_string();
    if (const eng::Variant* hit = locale_to_country_.find(locale_language(target))) return hit->to_string();
    return locale_region(target);
}

std::string I18nService::get_locale_for_country(const std::string& country_code) const {
    // Only stored pairs count here. No locale is guessed from the country code, and an unknown
    // country gives an empty text.
    return country_to_locale_.get(upper_code(country_code), "").to_string();
}

}  // namespace game::i18n
