#include "game/app/folder_in_use_screen.h"

#include <algorithm>

#include "engine/render/style_box_flat.h"
#include "engine/render/text.h"
#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"

namespace game::app {

namespace {

const eng::Color kVeil{1.0, 1.0, 1.0, 0.35};
const eng::Color kCard{1.0, 0.98, 0.92, 0.97};
const eng::Color kCardEdge{0.13, 0.48, 0.18, 1.0};
const eng::Color kTitle{0.10, 0.40, 0.14, 1.0};
const eng::Color kLine{0.22, 0.20, 0.16, 1.0};

// The texture drawn over the whole rect, cut to keep its proportions.
void draw_covering(eng::CanvasItem& item, const eng::Ref<eng::Texture2D>& texture, const eng::Rect2& area) {
    const eng::Vector2 size(texture->get_width(), texture->get_height());
    const double scale = std::max(area.size.x / size.x, area.size.y / size.y);
    const eng::Vector2 shown = area.size / scale;
    item.draw_texture_rect_region(texture, area, eng::Rect2((size - shown) / 2.0, shown));
}

}  // namespace

void FolderInUseScreen::_ready() {
    background_ = eng::load_texture("res://assets/intro/intro_bg_blur.png");
    logo_ = eng::load_texture("res://assets/brand/quillbrook_logo.png");
    if (eng::Viewport* viewport = get_viewport()) {
        viewport->connect(eng::signals::size_changed, eng::Callable::from(this, [this] { queue_redraw(); }));
    }
}

void FolderInUseScreen::_draw() {
    const eng::Rect2 area = get_viewport_rect();
    const double width = area.size.x, height = area.size.y;
    draw_rect(area, eng::Color(0.62, 0.80, 0.93, 1.0));
    if (background_) draw_covering(*this, background_, area);
    draw_rect(area, kVeil);

    // The card: most of a narrow window, half of a wide one.
    const double short_side = std::min(width, height);
    const double padding = std::clamp(short_side * 0.05, 14.0, 40.0);
    const double card_width = std::min(width * 0.9, std::max(760.0, width * 0.5));
    const double text_width = card_width - 2 * padding;
    eng::text::TextOptions options;
    options.width = text_width;
    options.align = eng::text::HAlign::Center;
    options.wrap = eng::text::Wrap::Word;
    options.font_size = std::clamp(int(short_side * 0.075), 22, 60);
    options.bold = true;
    const auto title = eng::text::layout(kAlreadyOpenTitle, options);
    options.font_size = std::clamp(int(short_side * 0.042), 15, 30);
    options.bold = false;
    const auto line = eng::text::layout(kAlreadyOpenLine, options);

    double logo_height = 0.0, logo_width = 0.0;
    if (logo_ && logo_->get_height() > 0) {
        const double aspect = double(logo_->get_width()) / logo_->get_height();
        logo_height = std::min(std::clamp(height * 0.11, 40.0, 120.0), text_width * 0.6 / aspect);
        logo_width = logo_height * aspect;
    }
    const double gap = padding * 0.6;
    const double card_height =
        padding + logo_height + gap + title->get_size().y + gap + line->get_size().y + padding;
    const eng::Rect2 card(eng::Vector2((width - card_width) / 2, std::max(8.0, (height - card_height) / 2)),
                          eng::Vector2(card_width, card_height));

    eng::Ref<eng::StyleBoxFlat> card_style = eng::make_ref<eng::StyleBoxFlat>();
    card_style->set_bg_color(kCard);
    card_style->set_border_width_all(std::max(2, int(short_side * 0.006)));
    card_style->set_border_color(kCardEdge);
    card_style->set_corner_radius_all(int(padding));
    card_style->set_shadow_color(eng::Color(0, 0, 0, 0.25));
    card_style->set_shadow_size(int(padding * 0.6));
    card_style->set_shadow_offset(eng::Vector2(0, padding * 0.2));
    draw_style_box(card_style, card);

    double top = card.position.y + padding;
    if (logo_height > 0) {
        draw_texture_rect(logo_, eng::Rect2(eng::Vector2(card.position.x + (card_width - logo_width) / 2, top),
                                            eng::Vector2(logo_width, logo_height)));
    }
    top += logo_height + gap;
    eng::text::TextPaint paint;
    paint.color = kTitle;
    draw_text_layout(eng::Vector2(card.position.x + padding, top), title, paint);
    top += title->get_size().y + gap;
    paint.color = kLine;
    draw_text_layout(eng::Vector2(card.position.x + padding, top), line, paint);
}

}  // namespace game::app
