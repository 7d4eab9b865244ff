// Drawing a tree's frame without a window: into an image of a given size.
// The same painting serves the window (game_window.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/render/image.h"

namespace eng {

class CanvasItem;
class SceneTree;

struct FrameStats {
    int items = 0;     // canvas items that drew something
    int commands = 0;  // draw commands replayed
};

class OffscreenRenderer {
public:
    // Gives the tree's root viewport this size.
    OffscreenRenderer(SceneTree& tree, Vector2i size);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    void set_size(Vector2i size);  // sides clamped to 1..8192
    Vector2i get_size() const;
    void set_clear_color(const Color& color);  // opaque black by default

    // Paints the tree as it stands now into the frame.
    FrameStats render();
    // The last frame as an RGBA8 image.
    Image get_image() const;
    // Makes every tree step paint a frame when it shows something new (the
    // tree's draw hook); an unchanged frame is skipped. The hook is removed
    // when this renderer goes away.
    void install_as_draw_hook();
    // Frames painted so far, by render() and by the draw hook.
    std::uint64_t get_frames_painted() const;
    // Frames the draw hook planned: a frame after which nothing that may
    // alter it changed is not even planned.
    std::uint64_t get_frames_planned() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One frame of the tree at that size, as an image.
Image render_to_image(SceneTree& tree, Vector2i size);
// The same planned from the tree alone, as if no frame had been painted
// before (what frames keep from one to the next is made again): what a
// sequence of painted frames should show.
Image render_afresh_to_image(SceneTree& tree, Vector2i size);

// Makes the text and box bitmaps that painting `item` as it stands takes, as
// if it were shown (also while it or a parent is hidden), so the frame that
// shows it finds them made. Main thread only.
void prepare_pixels(CanvasItem& item);
// The same for several items, their box bitmaps and the texts any thread may
// paint made on a worker while the frames go on, and kept once done (a frame
// that shows an item before then paints what it lacks itself): for a page
// readied ahead of its first showing. Main thread only.
void prepare_pixels_behind(const std::vector<CanvasItem*>& items);

// The same for a page asked for before it was readied: the bitmaps its items
// lack (noted, their texts laid out, when made) painted on the paint threads
// while the frames go on (the few whose fonts are the main thread's by the
// caller, a little at a time), then kept all together, so no frame paints
// them. Items of a tree nothing draws lack nothing. Main thread only.
class PixelsAhead {
public:
    explicit PixelsAhead(const std::vector<CanvasItem*>& items);
    ~PixelsAhead();
    PixelsAhead(PixelsAhead&&) noexcept;
    PixelsAhead& operator=(PixelsAhead&&) noexcept;
    // Paints the caller's share until `until` (at least one bitmap while
    // any is left); true once every bitmap is painted and kept.
    bool paint_until(std::chrono::steady_clock::time_point until);
    // Nothing left to paint: a page whose bitmaps were all cached is done at once.
    bool done() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Readies, as the tree stands now, what its next frame shows: pending
// redraws recorded, new pictures made drawable, new text and box bitmaps
// painted; then items faded out to nothing, those under `soonest` first in
// that order (they begin to show first), until shortly before that frame is
// due (for a few milliseconds when nothing paces the frames). That frame
// then only shows what changed: it readies no faded items of its own. For
// work that ends in a frame's idle time having changed much of the screen
// (a new board built). Main thread only.
void prepare_next_frame(SceneTree& tree, const std::vector<const CanvasItem*>& soonest = {});

// Runs work(0) ... work(count - 1) side by side on the calling thread and
// the paint threads, and returns once all have run: for pixel work a frame
// waits for (cutting a new board's pieces). Each call must touch only its
// own data.
void run_side_by_side(int count, const std::function<void(int)>& work);

}  // namespace eng
