/*
 * Builds and styles the small interface parts of the game and loads textures with a fallback. The
 * caption colour and size are shared, so buttons and the language list match. The makers return
 * raw pointers to new controls: a button has no parent yet, while a status card is already in its
 * column.
 */
#include "game/legacy/legacy_widgets.h"

#include "engine/os/files.h"
#include "engine/render/image.h"
#include "engine/ui/panel_container.h"

namespace game::legacy {
namespace {

const eng::Color kCaptionColor(1.0, 0.98, 0.94);
constexpr int kCaptionFontSize = 20;

}  // namespace

// The caller must add the button to a parent or free it.
eng::Button* make_legacy_button(const std::string& text, eng::Vector2 minimum_size) {
    auto* button = new eng::Button();
    button->set_text(text);
    button->set_custom_minimum_size(minimum_size);
    // The button takes no keyboard focus, so a key press meant for the game does not trigger it.
    button->set_focus_mode(eng::Control::FOCUS_NONE);
    // Mouse events end at the button and do not pass on to its parent controls.
    button->set_mouse_filter(eng::Control::MOUSE_FILTER_STOP);
    button->add_theme_font_size_override("font_size", kCaptionFontSize);
    button->add_theme_color_override("font_color", kCaptionColor);
    const eng::Color border(1.0, 0.9, 0.55, 0.92);
    button->add_theme_stylebox_override("normal", eng::make_flat_style({0.1, 0.18, 0.35, 0.82}, border, 2, 18));
    // Hover and focus share one look, brighter than the normal one; pressed is darker.
    const auto lit = eng::make_flat_style({0.16, 0.26, 0.46, 0.92}, border, 2, 18);
    button->add_theme_stylebox_override("hover", lit);
    button->add_theme_stylebox_override("focus", lit);
    button->add_theme_stylebox_override("pressed", eng::make_flat_style({0.08, 0.14, 0.28, 0.96}, border, 2, 18));
    return button;
}

// Changes an existing list in place. Only the normal and focus looks are replaced, so its other
// states keep what the theme gives them.
void style_language_list(eng::OptionButton& list) {
    const auto look = eng::make_flat_style({0.14, 0.23, 0.47, 0.88}, {0.94, 0.81, 0.27, 0.95}, 2, 18);
    list.add_theme_stylebox_override("normal", look);
    list.add_theme_stylebox_override("focus", look);
    list.add_theme_font_size_override("font_size", kCaptionFontSize);
    list.add_theme_color_override("font_color", kCaptionColor);
}

// The card holds a title line above a value line. It returns the value's label so that the caller
// can change the text later; the label belongs to the card, so the pointer must not be used once
// the column is freed.
eng::Label* add_status_card(eng::VBoxContainer& column, const std::string& title, const std::string& value) {
    auto* card = new eng::PanelContainer();
    card->set_custom_minimum_size({240, 54});
    card->add_theme_stylebox_override(
        "panel", eng::make_flat_style({0.97, 0.98, 1.0, 0.72}, {0.78, 0.81, 0.86, 0.92}, 2, 16));
    auto* lines = new eng::VBoxContainer();
    lines->set_alignment(eng::BoxContainer::ALIGNMENT_CENTER);
    lines->add_theme_constant_override("separation", 2);
    // The lambda adds each label to the box as it makes it, so the order of the calls is the order
    // on screen: title first, then value.
    auto make_line = [lines](const std::string& text, const eng::Color& tint) {
        auto* label = new eng::Label();
        label->set_text(text);
        label->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
        label->add_theme_font_size_override("font_size", 14);
        label->add_theme_color_override("font_color", tint);
        lines->add_child(label);
        return label;
    };
    make_line(title, {0.88, 0.6, 0.06});
    eng::Label* value_label = make_line(value, {0.18, 0.24, 0.33});
    card->add_child(lines);
    column.add_child(card);
    return value_label;
}

// Gives a texture whether or not the picture can be loaded, so callers need no branch for a
// missing file. An unresolved path, a path that is no file and an image that decodes to nothing
// all end at the grey square below.
eng::Ref<eng::Texture2D> safe_load_texture(const std::string& path) {
    const std::string full = eng::files::content_path(path);
    if (!full.empty() && eng::files::is_file(full)) {
        const eng::Image image = eng::Image::load_from_file(full);
        if (!image.is_empty()) return eng::ImageTexture::create_from_image(image);
    }
    eng::Image grey = eng::Image::create(8, 8);
    grey.fill(eng::Color(0.18, 0.2, 0.22, 1.0));
    return eng::ImageTexture::create_from_image(grey);
}

}  // namespace game::legacy
