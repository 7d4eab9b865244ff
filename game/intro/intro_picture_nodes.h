// The intro scene's pictures, named by packaged path in the scene file: the
// background pair as texture rectangles and the pieces as sprites. A path
// that leaves the packaged content or names no picture leaves the node empty.
#pragma once

#include <optional>
#include <string>

#include "engine/render/sprite_2d.h"
#include "engine/ui/texture_rect.h"

namespace game::intro {

// The file of a packaged path, when it lies inside the packaged content and exists.
std::optional<std::string> packaged_file(const std::string& relative);

// The packaged picture at `relative`, or nullptr.
eng::Ref<eng::Texture2D> load_packaged_picture(const std::string& relative);

// Starts decoding on workers the pictures that the intro scene file at
// `scene_path` shows in its first frame (its picture rectangles not marked
// for later), so they are ready, or nearly, when the scene enters the tree.
void request_first_frame_pictures(const std::string& scene_path);

class IntroPictureRect : public eng::TextureRect {
    ENG_CLASS(IntroPictureRect, eng::TextureRect)

public:
    std::string picture_path;
    // For a picture the first frame does not show (one covered by another):
    // it is then decoded in the background and put in place after that frame.
    bool load_after_first_frame = false;
    void _enter_tree() override;

private:
    static void bind_members(eng::ClassInfo& c);
};

class IntroPieceSprite : public eng::Sprite2D {
    ENG_CLASS(IntroPieceSprite, eng::Sprite2D)

public:
    std::string picture_path;
    void _enter_tree() override;

private:
    static void bind_members(eng::ClassInfo& c);
};

}  // namespace game::intro
