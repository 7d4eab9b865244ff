// ContentManager: values of any kind held in memory by content type and id,
// with loaders for JSON files, text files and packaged resources. Types are
// trimmed and lower-cased; ids are used as given.
#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::services {

class ContentManager : public eng::Node {
    ENG_CLASS(ContentManager, eng::Node)

public:
    ContentManager();

    void register_content(const std::string& content_type, const std::string& content_id, const eng::Variant& value);
    bool has_content(const std::string& content_type, const std::string& content_id) const;
    eng::Variant get_content(const std::string& content_type, const std::string& content_id,
                             const eng::Variant& default_value = eng::Variant());
    eng::Dictionary get_bucket(const std::string& content_type) const;
    bool load_json_bundle(const std::string& bundle_name, const std::string& file_path,
                          const std::string& target_type = "json");
    bool load_text_file(const std::string& content_id, const std::string& file_path,
                        const std::string& target_type = "lesson");
    bool load_resource(const std::string& content_id, const std::string& file_path, const std::string& target_type);
    void clear_all();

private:
    static void bind_members(eng::ClassInfo& c);

    eng::Dictionary buckets_;  // type -> (id -> value)
};

}  // namespace game::services
