/*
 * Paints a card with a logo and two texts over a covering picture and keeps one real button on it.
 * All positions come from layout(), which works them out from the current viewport size and stores
 * nothing. arrange() uses the result to place the button and _draw() uses it to paint the rest, so
 * the two match only while both take their numbers from there. A change of window size runs
 * arrange(), which also asks for a redraw.
 */
#include "game/app/folder_in_use_screen.h"

#include <algorithm>
#include <memory>

#include "engine/render/style_box_flat.h"
#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"

namespace game::app {

namespace {

const eng::Color kVeil{1.0, 1.0, 1.0, 0.35};
const eng::Color kCard{1.0, 0.98, 0.92, 0.97};
const eng::Color kGreen{0.13, 0.48, 0.18, 1.0};
const eng::Color kGreenHover{0.20, 0.58, 0.25, 1.0};
const eng::Color kGreenPressed{0.09, 0.36, 0.12, 1.0};
const eng::Color kTitle{0.10, 0.40, 0.14, 1.0};
const eng::Color kLine{0.22, 0.20, 0.16, 1.0};

// The texture drawn over the whole rect, cut to keep its proportions.
void draw_covering(eng::CanvasItem& item, const eng::Ref<eng::Texture2D>& texture, const eng::Rect2& area) {
    const eng::Vector2 size(texture->get_width(), texture->get_height());
    // The larger ratio fills the area on both axes. A 1000x500 picture on 800x600 gives max(0.8,
    // 1.2) = 1.2, so about 667x500 of it is shown and about 167 is cut from the left and from the
    // right.
    const double scale = std::max(area.size.x / size.x, area.size.y / size.y);
    const eng::Vector2 shown = area.size / scale;
    item.draw_texture_rect_region(texture, area, eng::Rect2((size - shown) / 2.0, shown));
}

eng::Ref<eng::StyleBoxFlat> rounded(const eng::Color& fill, int radius) {
    auto style = eng::make_ref<eng::StyleBoxFlat>();
    style->set_bg_color(fill);
    style->set_corner_radius_all(radius);
    return style;
}

}  // namespace

FolderInUseScreen::Layout FolderInUseScreen::layout() const {
    const eng::Rect2 area = get_viewport_rect();
    const double width = area.size.x, height = area.size.y;
    Layout page;
    // The card: most of a narrow window, half of a wide one.
    const double short_side = std::min(width, height);
    page.padding = std::clamp(short_side * 0.05, 14.0, 40.0);
    // A window 800 wide gets a card of 720, one of 1280 gets 760, and one of 1920 gets 960. The
    // 0.9 limit comes last, so the 760 minimum cannot push the card past a narrow window.
    const double card_width = std::min(width * 0.9, std::max(760.0, width * 0.5));
    const double text_width = card_width - 2 * page.padding;
    eng::text::TextOptions options;
    options.width = text_width;
    options.align = eng::text::HAlign::Center;
    options.wrap = eng::text::Wrap::Word;
    // The short side drives the font sizes, so turning the window keeps them. 500 gives 37, and
    // 1080 would give 81 but stops at 60.
    options.font_size = std::clamp(int(short_side * 0.075), 22, 60);
    options.bold = true;
    page.title = eng::text::layout(kAlreadyOpenTitle, options);
    options.font_size = std::clamp(int(short_side * 0.042), 15, 30);
    options.bold = false;
    // Both texts are wrapped before anything is placed, because their heights decide the height of
    // the card.
    page.line = eng::text::layout(kAlreadyOpenLine, options);

    double logo_height = 0.0, logo_width = 0.0;
    if (logo_ && logo_->get_height() > 0) {
        const double aspect = double(logo_->get_width()) / logo_->get_height();
        // The second limit keeps a wide logo within 60% of the text width. With a height of 720, a
        // text width of 688 and an aspect of 8, the first part gives 79.2 and the limit 51.6, so
        // the logo is 412.8 wide.
        logo_height = std::min(std::clamp(height * 0.11, 40.0, 120.0), text_width * 0.6 / aspect);
        logo_width = logo_height * aspect;
    }
    page.button_font = std::clamp(int(short_side * 0.045), 18, 32);
    const eng::Vector2 button_size(std::clamp(page.button_font * 7.0, 160.0, text_width), page.button_font * 2.2);
    const double gap = page.padding * 0.6;
    // Adds up the same pieces and gaps that the steps of top walk through below. A new piece has
    // to go into both, or the contents no longer fit the card.
    const double card_height = page.padding + logo_height + gap + page.title->get_size().y + gap +
                               page.line->get_size().y + gap * 1.5 + button_size.y + page.padding;
    // A card too tall to centre starts 8 below the window's top edge instead of above it.
    page.card = eng::Rect2(eng::Vector2((width - card_width) / 2, std::max(8.0, (height - card_height) / 2)),
                           eng::Vector2(card_width, card_height));
    // Both texts start at the left padding, since their layouts are as wide as the text area and
    // centre the lines themselves.
    const double left = page.card.position.x + page.padding;
    double top = page.card.position.y + page.padding;
    page.logo = eng::Rect2(eng::Vector2(page.card.position.x + (card_width - logo_width) / 2, top),
                           eng::Vector2(logo_width, logo_height));
    top += logo_height + gap;
    page.title_at = eng::Vector2(left, top);
    top += page.title->get_size().y + gap;
    page.line_at = eng::Vector2(left, top);
    top += page.line->get_size().y + gap * 1.5;
    page.button = eng::Rect2(eng::Vector2(page.card.position.x + (card_width - button_size.x) / 2, top), button_size);
    return page;
}

void FolderInUseScreen::_ready() {
    background_ = eng::load_texture("res://assets/intro/intro_bg_blur.png");
    logo_ = eng::load_texture("res://assets/brand/quillbrook_logo.png");
    auto* close = new eng::Button("CLOSE");
    close->set_name("Close");
    close->set_focus_mode(eng::Control::FOCUS_NONE);
    close->set_default_cursor_shape(eng::Control::CURSOR_POINTING_HAND);
    close->add_theme_color_override("font_color", {1, 1, 1, 1});
    close->add_theme_color_override("font_hover_color", {1, 1, 0.8, 1});
    close->add_theme_color_override("font_pressed_color", {1, 1, 0.8, 1});
    close->add_theme_color_override("font_outline_color", {0, 0, 0, 1});
    close->add_theme_constant_override("outline_size", 2);
    add_child(close);
    close_ = close;
    close->connect(eng::signals::pressed, eng::Callable::from(this, [this] {
                       // Ends the game with exit code 0, so closing this page does not report a
                       // failure.
                       if (eng::SceneTree* tree = get_tree()) tree->quit(0);
                   }));
    // Comes after close_ is set; otherwise the first arrangement would find no button and leave it
    // without place, size or style boxes.
    arrange();
    if (eng::Viewport* viewport = get_viewport()) {
        viewport->connect(eng::signals::size_changed, eng::Callable::from(this, [this] { arrange(); }));
    }
}

void FolderInUseScreen::arrange() {
    const Layout page = layout();
    if (eng::Button* close = close_.get()) {
        // Half the height as radius gives fully round ends. It changes with the window, so the
        // style boxes are made anew each time.
        const int radius = int(page.button.size.y / 2);
        close->add_theme_stylebox_override("normal", rounded(kGreen, radius));
        close->add_theme_stylebox_override("hover", rounded(kGreenHover, radius));
        close->add_theme_stylebox_override("pressed", rounded(kGreenPressed, radius));
        close->add_theme_font_size_override("font_size", page.button_font);
        close->set_position(page.button.position);
        close->set_size(page.button.size);
    }
    // The card, logo and texts have no nodes of their own and move only when _draw() runs again.
    queue_redraw();
}

void FolderInUseScreen::_draw() {
    const eng::Rect2 area = get_viewport_rect();
    // Painted first, this plain colour remains as the background when the picture could not be
    // loaded. The veil then lightens whichever of the two is there.
    draw_rect(area, eng::Color(0.62, 0.80, 0.93, 1.0));
    if (background_) draw_covering(*this, background_, area);
    draw_rect(area, kVeil);

    const Layout page = layout();
    const double short_side = std::min(area.size.x, area.size.y);
    eng::Ref<eng::StyleBoxFlat> card = rounded(kCard, int(page.padding));
    // The border grows with the window but never drops below 2: a short side of 720 gives 4, and
    // 300 would give 1 and is raised.
    card->set_border_width_all(std::max(2, int(short_side * 0.006)));
    card->set_border_color(kGreen);
    card->set_shadow_color(eng::Color(0, 0, 0, 0.25));
    card->set_shadow_size(int(page.padding * 0.6));
    card->set_shadow_offset(eng::Vector2(0, page.padding * 0.2));
    draw_style_box(card, page.card);
    if (logo_ && page.logo.size.y > 0) draw_texture_rect(logo_, page.logo);
    eng::text::TextPaint paint;
    paint.color = kTitle;
    draw_text_layout(page.title_at, page.title, paint);
    paint.color = kLine;
    draw_text_layout(page.line_at, page.line, paint);
}

}  // namespace game::app
