// Answers whether a text is a known psychology term or phrase, from the
// packaged psychology source bank, and lists the curriculum's track files.
// Both files are read on the first call that needs them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::dictionary {

class PsychologyDictionaryBridge : public eng::Node {
    ENG_CLASS(PsychologyDictionaryBridge, eng::Node)

public:
    static constexpr std::string_view MANIFEST_PATH = "data/psychology/quillbrook_psychology_2500_manifest_AAA.json";
    static constexpr std::string_view SOURCE_PATH = "data/dictionary/quillbrook_psychology_2500_dictionary_source_AAA.json";

    bool ensure_loaded();
    eng::Dictionary lookup_context(const std::string& query);
    bool contains(const std::string& query) { return !lookup_context(query).empty(); }
    std::vector<std::string> all_track_paths();
    std::int64_t term_count();
    std::int64_t phrase_count();

    // Lower case, typographic apostrophe and dashes made plain, blank runs collapsed.
    static std::string normalize_key(std::string_view text);
    static std::string simple_singular(const std::string& key);

private:
    static void bind_members(eng::ClassInfo&) {}

    bool loaded_ = false;
    eng::Dictionary terms_;
    eng::Dictionary phrases_;
    eng::Dictionary manifest_;
};

}  // namespace game::dictionary
