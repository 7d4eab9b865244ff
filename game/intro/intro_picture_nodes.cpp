#include "game/intro/intro_picture_nodes.h"

#include <optional>

#include "engine/core/string_utils.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/files.h"
#include "engine/render/texture.h"
#include "engine/scene/callable.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_tree.h"

namespace game::intro {

namespace {

const std::string kPicturePathProperty = "picture_path";
const std::string kAfterFirstFrameProperty = "load_after_first_frame";

std::string resource_path(const std::string& relative) { return "res://" + eng::trim(relative); }

}  // namespace

std::optional<std::string> packaged_file(const std::string& relative) {
    const std::string path = eng::trim(relative);
    if (path.empty()) return std::nullopt;
    std::optional<std::string> file = eng::files::resolve_inside(eng::files::content_root(), path);
    if (!file || !eng::files::is_file(*file)) return std::nullopt;
    return file;
}

eng::Ref<eng::Texture2D> load_packaged_picture(const std::string& relative) {
    if (!packaged_file(relative)) return nullptr;
    return std::dynamic_pointer_cast<eng::Texture2D>(eng::loader::load(resource_path(relative)));
}

namespace {

void request_first_frame_pictures_below(const eng::Dictionary& node) {
    const eng::Dictionary& properties = node.get("properties").as_dictionary();
    if (node.get("class").as_string() == IntroPictureRect::static_class_name() &&
        !properties.get(kAfterFirstFrameProperty).to_bool()) {
        const std::string picture = properties.get(kPicturePathProperty).as_string();
        if (packaged_file(picture)) eng::loader::request(resource_path(picture));
    }
    for (const eng::Variant& child : node.get("children").as_array()) request_first_frame_pictures_below(child.as_dictionary());
}

// Starts decoding a node's picture on a worker once the first frame is
// drawn, so that frame neither waits for it nor spends time asking for it,
// and puts it in place when the next frame is drawn. A decode not finished
// by then is done on the spot.
template <typename PictureNode>
void place_picture_after_first_frame(PictureNode& node) {
    eng::SceneTree* tree = node.get_tree();
    if (node.get_texture() || tree == nullptr) return;
    tree->connect(eng::signals::frame_drawn, eng::Callable::from(&node, [&node] {
        eng::SceneTree* drawn = node.get_tree();
        if (node.get_texture() || drawn == nullptr) return;
        if (packaged_file(node.picture_path)) eng::loader::request(resource_path(node.picture_path));
        drawn->connect(eng::signals::frame_drawn, eng::Callable::from(&node, [&node] {
            if (!node.get_texture()) node.set_texture(load_packaged_picture(node.picture_path));
        }), eng::CONNECT_ONE_SHOT);
    }), eng::CONNECT_ONE_SHOT);
}

}  // namespace

void request_first_frame_pictures(const std::string& scene_path) {
    if (std::shared_ptr<eng::PackedScene> scene = eng::load_scene(scene_path)) {
        request_first_frame_pictures_below(scene->get_description());
    }
}

void IntroPictureRect::bind_members(eng::ClassInfo& c) {
    c.property(kPicturePathProperty, &IntroPictureRect::picture_path);
    c.property(kAfterFirstFrameProperty, &IntroPictureRect::load_after_first_frame);
}

void IntroPictureRect::_enter_tree() {
    if (load_after_first_frame) {
        place_picture_after_first_frame(*this);
    } else if (!get_texture()) {
        set_texture(load_packaged_picture(picture_path));
    }
}

void IntroPieceSprite::bind_members(eng::ClassInfo& c) { c.property(kPicturePathProperty, &IntroPieceSprite::picture_path); }

// Pieces stay hidden until they fly in, so the first frames show the
// background alone, not the pieces where the scene left them before the
// intro lays them out.
void IntroPieceSprite::_enter_tree() {
    set_visible(false);
    place_picture_after_first_frame(*this);
}

}  // namespace game::intro
