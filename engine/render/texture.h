// Textures: images made ready for drawing. Texture2D is the drawable kind
// (a subclass may produce new pixels, e.g. video frames, and call changed());
// ImageTexture holds an Image.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/scene/frame_change.h"
#include "engine/scene/resource.h"

namespace eng {

namespace render_internal {
struct TextureDrawCache;
}

class Texture2D : public Resource {
    ENG_CLASS(Texture2D, Resource)

    Texture2D();
    ~Texture2D() override;

    virtual int get_width() const { return 0; }
    virtual int get_height() const { return 0; }
    Vector2 get_size() const { return {double(get_width()), double(get_height())}; }
    // A copy of the pixels (RGBA8); empty for a texture without pixels.
    virtual Image get_image() const { return {}; }
    bool has_alpha() const;

    // Bumped whenever the pixels change, so drawing caches know to refresh.
    std::uint64_t get_generation() const { return generation_; }
    // Engine-internal: the renderer's prepared form of the pixels.
    render_internal::TextureDrawCache& draw_cache() const;

protected:
    void changed() {
        ++generation_;
        note_frame_change();
    }

private:
    static void bind_members(ClassInfo& c);
    std::uint64_t generation_ = 1;
    mutable std::unique_ptr<render_internal::TextureDrawCache> draw_cache_;
};

class ImageTexture : public Texture2D {
    ENG_CLASS(ImageTexture, Texture2D)

    // nullptr for an empty image.
    static Ref<ImageTexture> create_from_image(const Image& image);

    void set_image(const Image& image);  // replaces pixels and size
    void update(const Image& image);     // same as set_image; kept for callers that stream frames
    int get_width() const override { return image_.get_width(); }
    int get_height() const override { return image_.get_height(); }
    Image get_image() const override;
    // The held pixels without a copy.
    const Image& image() const { return image_; }

private:
    Image image_;
};

// Loads a picture file as a texture: "res://..." (packaged), "user://..." or a
// path the file helpers accept. The same path gives the same texture while
// someone holds it. nullptr when the path is refused or the file does not decode.
Ref<Texture2D> load_texture(const std::string& path);
// The texture of a picture file whose pixels are already decoded: the one an
// earlier load of the same resolved `file` gave while someone still holds it,
// else a new one named `path` and remembered for later loads. load_texture and
// the resource loader both come here, so one file gives one texture. nullptr
// for an empty image.
Ref<Texture2D> share_picture_texture(const std::string& file, const Image& image, const std::string& path);
// The picture file extensions load_texture and the resource loader read
// (lower case, with the dot).
const std::vector<std::string>& picture_extensions();
// Whether a path names a loadable picture file (exists, and has a picture extension).
bool texture_exists(const std::string& path);

}  // namespace eng
