// QBKFlagService: a flag picture, as a texture, for a country code or a
// locale code. Packaged pictures first, then the fallback country's, then a
// drawn grey placeholder, so a texture is always given; every texture handed
// out is cached under the code asked for until clear_cache.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace game::i18n {

class QBKFlagService : public eng::Node {
    ENG_CLASS(QBKFlagService, eng::Node)

public:
    std::string flags_base_path = "res://assets/flags/png250px";
    std::string fallback_cc = "us";
    bool lowercase_filenames = true;
    bool debug_print = false;

    eng::Ref<eng::Texture2D> get_flag_texture_for_locale(const std::string& locale_code,
                                                         const std::string& country_code_hint = "");
    eng::Ref<eng::Texture2D> get_flag_texture_for_cc(const std::string& country_code);
    std::string flag_path_for_cc(const std::string& country_code) const;
    bool has_flag(const std::string& country_code) const;
    void clear_cache() { cache_.clear(); }

    // The country of a locale: the piece after the first "_", else fa/ar/en/zh
    // mapped to ir/sa/us/cn, else the first two characters.
    std::string country_for_locale(const std::string& locale_code) const;
    // The grey, black-framed 48 x 32 stand-in.
    static eng::Image placeholder_image();

private:
    static void bind_members(eng::ClassInfo& c);
    eng::Ref<eng::Texture2D> load_flag(const std::string& code) const;

    std::unordered_map<std::string, eng::Ref<eng::Texture2D>> cache_;
};

}  // namespace game::i18n
