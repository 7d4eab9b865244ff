#include "game/dictionary/bank_reads.h"

#include "engine/core/json_file.h"
#include "engine/loader/json_resource.h"
#include "engine/loader/resource_loader.h"

namespace game::dictionary {

bool parse_bank_ahead(const std::string& path) { return !path.empty() && eng::loader::request(path); }

bool bank_parsing(const std::string& path) { return eng::loader::status(path) == eng::loader::Status::loading; }

std::optional<eng::Variant> read_bank(const std::string& path) {
    const eng::loader::Status status = eng::loader::status(path);
    if (status == eng::loader::Status::loaded || status == eng::loader::Status::loading) {
        if (const auto parsed = std::dynamic_pointer_cast<eng::JsonResource>(eng::loader::load(path)))
            return parsed->get_data();
    }
    // Not asked for ahead, or its worker failed: read here, where a damaged file is reported.
    return eng::read_packaged_json(path, "[GlobalVisualDictionaryEngine]");
}

}  // namespace game::dictionary
