#include "game/intro/intro_picture_nodes.h"

#include <optional>

#include "engine/core/string_utils.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/files.h"
#include "engine/render/texture.h"
#include "engine/scene/callable.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"

namespace game::intro {

std::optional<std::string> packaged_file(const std::string& relative) {
    const std::string path = eng::trim(relative);
    if (path.empty()) return std::nullopt;
    std::optional<std::string> file = eng::files::resolve_inside(eng::files::content_root(), path);
    if (!file || !eng::files::is_file(*file)) return std::nullopt;
    return file;
}

eng::Ref<eng::Texture2D> load_packaged_picture(const std::string& relative) {
    if (!packaged_file(relative)) return nullptr;
    return std::dynamic_pointer_cast<eng::Texture2D>(eng::loader::load("res://" + eng::trim(relative)));
}

void IntroPictureRect::bind_members(eng::ClassInfo& c) { c.property("picture_path", &IntroPictureRect::picture_path); }

void IntroPictureRect::_enter_tree() {
    if (!get_texture()) set_texture(load_packaged_picture(picture_path));
}

void IntroPieceSprite::bind_members(eng::ClassInfo& c) { c.property("picture_path", &IntroPieceSprite::picture_path); }

// Pieces stay hidden until they fly in, so their pictures load right after
// the first frame is drawn, keeping that frame to the background alone.
void IntroPieceSprite::_enter_tree() {
    eng::SceneTree* tree = get_tree();
    if (get_texture() || tree == nullptr) return;
    tree->connect(eng::signals::frame_drawn, eng::Callable::from(this, [this] {
        if (!get_texture()) set_texture(load_packaged_picture(picture_path));
    }), eng::CONNECT_ONE_SHOT);
}

}  // namespace game::intro
