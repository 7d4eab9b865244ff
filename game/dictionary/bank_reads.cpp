#include "game/dictionary/bank_reads.h"

#include "engine/core/json_file.h"
#include "engine/loader/json_resource.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/log.h"

namespace game::dictionary {

namespace {

constexpr const char* kOwner = "[GlobalVisualDictionaryEngine]";

// A bank emptied or replaced by a bare value reads as valid JSON: it is
// named, so a missing bank is seen in the log.
std::optional<eng::Variant> named_when_empty(const std::string& path, std::optional<eng::Variant> bank) {
    const bool holds_entries = bank && ((bank->is_array() && !bank->as_array().empty()) ||
                                        (bank->is_dictionary() && !bank->as_dictionary().empty()));
    if (bank && !holds_entries) {
        eng::log::error(std::string(kOwner) + " packaged bank holds no entries: " + path);
    }
    return bank;
}

}  // namespace

bool parse_bank_ahead(const std::string& path) { return !path.empty() && eng::loader::request(path); }

bool bank_parsing(const std::string& path) { return eng::loader::status(path) == eng::loader::Status::loading; }

std::optional<eng::Variant> read_bank(const std::string& path) {
    const eng::loader::Status status = eng::loader::status(path);
    if (status == eng::loader::Status::loaded || status == eng::loader::Status::loading) {
        if (const auto parsed = std::dynamic_pointer_cast<eng::JsonResource>(eng::loader::load(path)))
            return named_when_empty(path, parsed->get_data());
    }
    // Not asked for ahead, or its worker failed: read here, where a damaged file is reported.
    return read_bank_now(path);
}

std::optional<eng::Variant> read_bank_now(const std::string& path) {
    return named_when_empty(path, eng::read_packaged_json(path, kOwner));
}

}  // namespace game::dictionary
