/*
 * Paints a background, a title and a subtitle, all sized from the viewport at each draw. No layout
 * is kept between draws, so the text setters and the viewport's size signal only need to queue a
 * redraw.
 */
#include "game/app/placeholder_screen.h"

#include <algorithm>

#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"

namespace game::app {

void PlaceholderScreen::bind_members(eng::ClassInfo& c) {
    c.property("title", [](const PlaceholderScreen& s) { return s.title; }, &PlaceholderScreen::set_title);
    c.property("subtitle", [](const PlaceholderScreen& s) { return s.subtitle; }, &PlaceholderScreen::set_subtitle);
    c.property("background", &PlaceholderScreen::background);
    c.property("text_color", &PlaceholderScreen::text_color);
    c.property("shadow_color", &PlaceholderScreen::shadow_color);
}

void PlaceholderScreen::set_title(const std::string& text) {
    title = text;
    queue_redraw();
}

void PlaceholderScreen::set_subtitle(const std::string& text) {
    subtitle = text;
    queue_redraw();
}

void PlaceholderScreen::_ready() {
    if (eng::Viewport* viewport = get_viewport()) {
        viewport->connect(eng::signals::size_changed, eng::Callable::from(this, [this] { queue_redraw(); }));
    }
}

void PlaceholderScreen::_draw() {
    const eng::Rect2 area = get_viewport_rect();
    draw_rect(area, background);

    const double width = area.size.x;
    // 12% of the height, held to 28..78: a height of 510 gives 61, 1080 gives 129 cut to 78, and
    // 200 gives 24 raised to 28.
    const int title_size = std::clamp(static_cast<int>(area.size.y * 0.12), 28, 78);
    // Integer arithmetic: a title of 78 gives 31, while a title of 28 gives 11, raised to 16.
    const int subtitle_size = std::max(16, title_size * 2 / 5);
    eng::text::TextOptions options;
    options.width = width;
    options.align = eng::text::HAlign::Center;
    options.wrap = eng::text::Wrap::Word;
    eng::text::TextPaint paint;
    paint.color = text_color;
    paint.shadow_color = shadow_color;
    paint.shadow_offset = eng::Vector2(2, 3);

    options.font_size = title_size;
    options.bold = true;
    const double title_top = area.size.y * 0.36;
    draw_text(eng::Vector2(0, title_top), title, options, paint);

    options.font_size = subtitle_size;
    options.bold = false;
    paint.color = text_color.with_alpha(0.8);
    // The offset follows the font size: at a height of 1080 it is 388.8 + 78 * 1.5 = 505.8.
    draw_text(eng::Vector2(0, title_top + title_size * 1.5), subtitle, options, paint);
}

}  // namespace game::app
