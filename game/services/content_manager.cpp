/*
 * Keeps one dictionary per content type, each mapping ids to values, inside a single outer
 * dictionary. The three loaders turn a file into a value and pass it to register_content, the one
 * place where an entry is written and announced. A loader that fails logs a warning, returns false
 * and registers nothing, so an earlier entry under that id stays. Reads go through get_bucket,
 * which answers for unknown types too.
 */
#include "game/services/content_manager.h"

#include <optional>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/log.h"
#include "game/services/content_file.h"
#include "game/services/services_contract.h"

namespace game::services {

namespace {

// These buckets exist, empty, from construction on and after each clear_all; another type gets its
// bucket with its first entry.
constexpr const char* kInitialTypes[] = {"ui_text", "lesson", "message", "image", "audio", "json"};

// " Lesson " and "lesson" reach the same bucket. A key that is already normalized should come out
// unchanged, since callers here pass it on to get_bucket, which normalizes again.
std::string type_key(const std::string& content_type) { return eng::to_lower(eng::trim(content_type)); }

// The file's text, or nothing after the warning that says why.
std::optional<std::string> read_or_warn(const std::string& file_path) {
    ContentFile file = read_content_file(file_path);
    if (file.error == ContentFileError::not_found) {
        eng::log::warning("ContentManager: file not found " + file_path);
        return std::nullopt;
    }
    if (file.error == ContentFileError::open_failed) {
        eng::log::warning("ContentManager: open failed " + file_path);
        return std::nullopt;
    }
    // A member of a local variable is not moved implicitly on return; without std::move the whole
    // text would be copied.
    return std::move(file.text);
}

}  // namespace

ContentManager::ContentManager() { clear_all(); }

void ContentManager::bind_members(eng::ClassInfo& c) {
    c.method(contract::register_content, &ContentManager::register_content, {"content_type", "content_id", "value"});
    c.method(contract::has_content, &ContentManager::has_content, {"content_type", "content_id"});
    c.method(contract::get_content, &ContentManager::get_content, {"content_type", "content_id", "default_value"},
             {eng::Variant()});
    c.method(contract::get_bucket, &ContentManager::get_bucket, {"content_type"});
    c.method(contract::load_json_bundle, &ContentManager::load_json_bundle, {"bundle_name", "file_path", "target_type"},
             {"json"});
    c.method(contract::load_text_file, &ContentManager::load_text_file, {"content_id", "file_path", "target_type"}, {"lesson"});
    c.method(contract::load_resource, &ContentManager::load_resource, {"content_id", "file_path", "target_type"});
    c.method(contract::clear_all, &ContentManager::clear_all);
    c.signal(contract::content_registered, {"content_type", "content_id"});
    c.signal(contract::content_bundle_loaded, {"bundle_name"});
    c.signal(contract::content_requested, {"content_type", "content_id"});
}

// Drops types added by registration along with the contents, and sends no signal.
void ContentManager::clear_all() {
    buckets_.clear();
    for (const char* type : kInitialTypes) buckets_.set(type, eng::Dictionary());
}

void ContentManager::register_content(const std::string& content_type, const std::string& content_id,
                                      const eng::Variant& value) {
    const std::string type = type_key(content_type);
    // A new type starts from the empty dictionary that get_bucket returns, and the set below gives
    // it a place in the store. An id already present gets the new value and is announced again.
    eng::Dictionary bucket = get_bucket(type);
    bucket.set(content_id, value);
    buckets_.set(type, bucket);
    emit_signal(contract::content_registered, type, content_id);
}

// Unlike get_content this sends no content_requested, so checking does not count as a request.
bool ContentManager::has_content(const std::string& content_type, const std::string& content_id) const {
    return get_bucket(content_type).has(content_id);
}

eng::Variant ContentManager::get_content(const std::string& content_type, const std::string& content_id,
                                         const eng::Variant& default_value) {
    const std::string type = type_key(content_type);
    // Sent before the lookup, so misses are announced as well as hits.
    emit_signal(contract::content_requested, type, content_id);
    return get_bucket(type).get(content_id, default_value);
}

eng::Dictionary ContentManager::get_bucket(const std::string& content_type) const {
    const eng::Variant bucket = buckets_.get(type_key(content_type));
    // An unknown type yields an empty dictionary without creating a bucket, which lets has_content
    // and get_content skip a check of their own.
    return bucket.is_dictionary() ? bucket.as_dictionary() : eng::Dictionary();
}

bool ContentManager::load_json_bundle(const std::string& bundle_name, const std::string& file_path,
                                      const std::string& target_type) {
    const auto text = read_or_warn(file_path);
    if (!text) return false;
    eng::JsonParseResult parsed = eng::json_parse(*text);
    if (!parsed.ok) {
        eng::log::warning("ContentManager: json parse failed " + file_path);
        return false;
    }
    // The parsed value is stored whole as one entry under the bundle's name, not split into one
    // entry per key. Listeners get content_registered first, then content_bundle_loaded.
    register_content(target_type, bundle_name, parsed.value);
    emit_signal(contract::content_bundle_loaded, bundle_name);
    return true;
}

bool ContentManager::load_text_file(const std::string& content_id, const std::string& file_path,
                                    const std::string& target_type) {
    const auto text = read_or_warn(file_path);
    if (!text) return false;
    register_content(target_type, content_id, *text);
    return true;
}

bool ContentManager::load_resource(const std::string& content_id, const std::string& file_path,
                                   const std::string& target_type) {
    std::shared_ptr<eng::Resource> resource = eng::loader::load(file_path);
    if (resource == nullptr) {
        eng::log::warning("ContentManager: resource load failed " + file_path);
        return false;
    }
    // The pointer is widened to the Object base first, and the variant is built from that.
    register_content(target_type, content_id, eng::Variant(std::shared_ptr<eng::Object>(resource)));
    return true;
}

}  // namespace game::services
