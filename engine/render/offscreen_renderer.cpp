/*
 * Paints a scene tree into an in-memory image, either on request through render() or from the
 * tree's draw hook. Both paths share one planner, one frame and one record of changes, so the hook
 * can skip a frame that is already painted and otherwise repaint only the changed area.
 */
#include <QImage>

#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/frame_changes.h"
#include "engine/render/internal/frame_planner.h"
#include "engine/render/internal/still_runs.h"
#include "engine/render/internal/image_impl.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"

namespace eng {

struct OffscreenRenderer::Impl {
    SceneTree& tree;
    render_internal::FramePlanner planner{tree};
    QImage frame;
    Color clear_color{0, 0, 0, 1};
    bool hooked = false;
    render_internal::FrameChanges changes;
    // Shared because it is also handed to paint_still_runs_after_frames().
    std::shared_ptr<render_internal::StillRuns> still_runs = std::make_shared<render_internal::StillRuns>();
    std::uint64_t frames_painted = 0;
    std::uint64_t frames_planned = 0;  // by the draw hook

    explicit Impl(SceneTree& t) : tree(t) {}

    // Without an area the whole frame is painted.
    FrameStats paint(const render_internal::FramePlan& plan, const std::optional<QRect>& area = std::nullopt) {
        ++frames_painted;
        const render_internal::PaintStats stats =
            render_internal::paint_plan(frame, plan, render_internal::qt_color(clear_color), area, still_runs.get());
        render_internal::paint_still_runs_after_frames(tree, still_runs);
        return {stats.items, stats.commands};
    }

    // Only the part that changed is painted again.
    void paint_if_changed() {
        // Asked before planning, so an unchanged frame costs no plan and is not counted in
        // frames_planned.
        if (changes.stands()) return;
        ++frames_planned;
        const render_internal::FramePlan plan = planner.plan();
        if (changes.differs(plan)) paint(plan, changes.changed_area());
    }
};

namespace {

// A size of 0 by 9000 becomes 1 by 8192, so the image is never empty.
Vector2i clamped_size(Vector2i size) { return {std::clamp<std::int64_t>(size.x, 1, 8192), std::clamp<std::int64_t>(size.y, 1, 8192)}; }

}  // namespace

OffscreenRenderer::OffscreenRenderer(SceneTree& tree, Vector2i size) : impl_(std::make_unique<Impl>(tree)) {
    set_size(size);
}

OffscreenRenderer::~OffscreenRenderer() {
    // The hook holds a bare pointer to Impl, so it must be gone before impl_ is destroyed.
    if (impl_->hooked) impl_->tree.set_draw_hook(nullptr);
}

void OffscreenRenderer::set_size(Vector2i size) {
    size = clamped_size(size);
    if (impl_->frame.isNull() || impl_->frame.width() != size.x || impl_->frame.height() != size.y) {
        impl_->frame = QImage(int(size.x), int(size.y), QImage::Format_ARGB32_Premultiplied);
        // A new QImage starts with undefined pixels, and what was remembered describes the old
        // one.
        impl_->changes.forget();
        impl_->still_runs->forget();
    }
    // Done even when the image stays, as the viewport may have a different size.
    if (auto* viewport = dynamic_cast<Viewport*>(impl_->tree.get_root())) viewport->set_size(size);
}

Vector2i OffscreenRenderer::get_size() const { return {impl_->frame.width(), impl_->frame.height()}; }

// The colour is not part of the plan, so the remembered frame has to be dropped for the change to
// show.
void OffscreenRenderer::set_clear_color(const Color& color) {
    impl_->clear_color = color;
    impl_->changes.forget();
    impl_->still_runs->forget();
}

FrameStats OffscreenRenderer::render() {
    const render_internal::FramePlan plan = impl_->planner.plan();
    impl_->changes.differs(plan);  // remembered, so the draw hook skips this same frame
    return impl_->paint(plan);
}

// Converts the premultiplied frame into a separate image, so later painting does not alter the
// result.
Image OffscreenRenderer::get_image() const {
    return image_internal::image_from_qimage(impl_->frame.convertToFormat(QImage::Format_RGBA8888));
}

void OffscreenRenderer::install_as_draw_hook() {
    impl_->hooked = true;
    impl_->tree.set_draw_hook([impl = impl_.get()] { impl->paint_if_changed(); });
}

std::uint64_t OffscreenRenderer::get_frames_painted() const { return impl_->frames_painted; }

std::uint64_t OffscreenRenderer::get_frames_planned() const { return impl_->frames_planned; }

// A root Viewport keeps the given size afterwards. No hook is installed, so the one the tree has
// stays in place.
Image render_to_image(SceneTree& tree, Vector2i size) {
    OffscreenRenderer renderer(tree, size);
    renderer.render();
    return renderer.get_image();
}

// A renderer of its own keeps nothing from earlier frames.
Image render_afresh_to_image(SceneTree& tree, Vector2i size) { return render_to_image(tree, size); }

}  // namespace eng
