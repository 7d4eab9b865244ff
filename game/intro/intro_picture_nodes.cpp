#include "game/intro/intro_picture_nodes.h"

#include <optional>

#include "engine/core/string_utils.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/files.h"
#include "engine/render/texture.h"

namespace game::intro {

eng::Ref<eng::Texture2D> load_packaged_picture(const std::string& relative) {
    const std::string path = eng::trim(relative);
    const std::optional<std::string> file = eng::files::resolve_inside(eng::files::content_root(), path);
    if (path.empty() || !file || !eng::files::is_file(*file)) return nullptr;
    return std::dynamic_pointer_cast<eng::Texture2D>(eng::loader::load("res://" + path));
}

void IntroPictureRect::bind_members(eng::ClassInfo& c) { c.property("picture_path", &IntroPictureRect::picture_path); }

void IntroPictureRect::_enter_tree() {
    if (!get_texture()) set_texture(load_packaged_picture(picture_path));
}

void IntroPieceSprite::bind_members(eng::ClassInfo& c) { c.property("picture_path", &IntroPieceSprite::picture_path); }

void IntroPieceSprite::_enter_tree() {
    if (!get_texture()) set_texture(load_packaged_picture(picture_path));
}

}  // namespace game::intro
