// The built-in icon set (white line drawings, rasterised ahead on a worker
// or on first use, and cached), the icon holder with its two-letter fallback, the big home
// button, the world card and the square text wrap.
#include <array>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/core/string_utils.h"
#include "engine/render/image.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/task_pool.h"
#include "engine/ui/margin_container.h"
#include "game/hub/colour_mix.h"
#include "game/hub/icon_images.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {

// Turns an icon key into something a button can show, and builds the buttons and cards that carry
// it. A key is normalised, matched to a drawing, rasterised to an image and turned into a texture,
// which the controller keeps per key so that later requests share it. A worker may have drawn the
// image already; it passes images through one mutex-guarded map, from which the controller takes
// each out once. Textures, nodes and the controller's cache are not touched by the worker's task.
// The card and badge code names its child nodes, and later passes find them again by those names,
// so the names must stay in step.
constexpr std::string_view kSvgHead =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128" fill="none" )"
    R"(stroke="white" stroke-linecap="round" stroke-linejoin="round">)";

// The drawing of each key, inside the common document head.
const std::array<std::pair<std::string_view, std::string_view>, 18> kIconBodies{{
    {"language",
     R"(<circle cx="64" cy="64" r="42" stroke-width="8"/><path d="M22 64H106" stroke-width="7"/>)"
     R"(<path d="M64 22C46 40 46 88 64 106M64 22C82 40 82 88 64 106" stroke-width="7"/>)"},
    {"psychology",
     R"(<path d="M44 110V92C30 84 24 70 26 56C28 34 46 20 66 20C88 20 104 36 104 56C104 62 108 68 112 74L104 78V92H88V110" stroke-width="8"/>)"
     R"(<path d="M52 50L72 42M52 50L74 66M72 42L74 66" stroke-width="6"/>)"
     R"(<circle cx="52" cy="50" r="7" fill="white" stroke="none"/><circle cx="72" cy="42" r="7" fill="white" stroke="none"/>)"
     R"(<circle cx="74" cy="66" r="7" fill="white" stroke="none"/>)"},
    {"parenting",
     R"(<circle cx="36" cy="36" r="14" fill="white" stroke="none"/><circle cx="92" cy="36" r="14" fill="white" stroke="none"/>)"
     R"(<circle cx="64" cy="62" r="12" fill="white" stroke="none"/>)"
     R"(<path d="M14 92C14 72 58 72 58 92M70 92C70 72 114 72 114 92M44 114C44 92 84 92 84 114" stroke-width="8"/>)"},
    {"career",
     R"(<rect x="20" y="40" width="88" height="62" rx="10" stroke-width="8"/><path d="M48 40V28H80V40" stroke-width="8"/>)"
     R"(<path d="M20 68H108" stroke-width="8"/><rect x="56" y="62" width="16" height="14" rx="3" fill="white" stroke="none"/>)"},
    {"study",
     R"(<path d="M64 24L116 46L64 68L12 46Z" stroke-width="8"/><path d="M32 56V80C46 96 82 96 96 80V56" stroke-width="8"/>)"
     R"(<path d="M112 48V84" stroke-width="8"/><circle cx="112" cy="90" r="6" fill="white" stroke="none"/>)"},
    {"simple",
     R"(<path d="M14 40H34C34 30 50 30 50 40H62V58C72 58 72 74 62 74V92H14V74C24 74 24 58 14 58Z" stroke-width="7"/>)"
     R"(<path d="M66 40H84C84 30 100 30 100 40H114V92H100C100 102 84 102 84 92H66V74C76 74 76 58 66 58Z" stroke-width="7"/>)"},
    {"animals",
     R"(<g fill="white" stroke="none"><circle cx="40" cy="40" r="11"/><circle cx="64" cy="30" r="11"/><circle cx="88" cy="40" r="11"/>)"
     R"(<circle cx="24" cy="66" r="10"/><circle cx="104" cy="66" r="10"/>)"
     R"(<path d="M64 58C84 58 100 80 100 94C100 108 84 110 64 104C44 110 28 108 28 94C28 80 44 58 64 58Z"/></g>)"},
    {"history",
     R"(<path d="M16 44L64 16L112 44Z" stroke-width="8"/><path d="M30 52V92M52 52V92M76 52V92M98 52V92" stroke-width="8"/>)"
     R"(<path d="M20 100H108M12 112H116" stroke-width="8"/>)"},
    {"nature",
     R"(<path d="M64 14C96 30 104 70 64 96C24 70 32 30 64 14Z" fill="white" stroke="none"/>)"
     R"(<path d="M64 96V116" stroke-width="10"/><path d="M64 36V86M64 56L80 44M64 70L48 58" stroke="#147a45" stroke-width="7"/>)"},
    {"birds",
     R"(<path d="M8 52C30 40 48 48 58 62C66 44 88 30 120 34C100 44 90 58 84 72C78 90 60 98 40 92L22 100L30 86C18 76 14 64 8 52Z" fill="white" stroke="none"/>)"},
    {"puzzle",
     R"(<path d="M12 36H36C36 24 54 24 54 36H62V60C74 60 74 78 62 78V98H12V78C24 78 24 60 12 60Z" stroke-width="7"/>)"
     R"(<path d="M66 36H116V60C104 60 104 78 116 78V98H94C94 110 76 110 76 98H66V78C78 78 78 60 66 60Z" stroke-width="7"/>)"},
    {"dictionary",
     R"(<path d="M64 34C50 24 32 22 14 26V102C32 98 50 100 64 110C78 100 96 98 114 102V26C96 22 78 24 64 34Z" stroke-width="8"/>)"
     R"(<path d="M64 34V110" stroke-width="8"/>)"},
    {"review",
     R"(<rect x="24" y="18" width="66" height="92" rx="8" stroke-width="8"/><path d="M38 42H76M38 60H76M38 78H58" stroke-width="8"/>)"
     R"(<path d="M74 94L86 106L110 80" stroke-width="8"/>)"},
    {"howto",
     R"(<circle cx="64" cy="64" r="46" stroke-width="8"/><path d="M48 50C48 30 80 30 80 50C80 64 64 64 64 78" stroke-width="9"/>)"
     R"(<circle cx="64" cy="94" r="6" fill="white" stroke="none"/>)"},
    {"account",
     R"(<circle cx="64" cy="44" r="22" stroke-width="8"/><path d="M22 112C22 80 106 80 106 112" stroke-width="8"/>)"},
    {"wallet",
     R"(<rect x="16" y="36" width="94" height="67" rx="10" stroke-width="8"/><path d="M24 36L84 18L92 36" stroke-width="8"/>)"
     R"(<rect x="80" y="56" width="30" height="26" rx="6" stroke-width="8"/><circle cx="94" cy="69" r="4" fill="white" stroke="none"/>)"},
    {"chosen",
     R"(<circle cx="64" cy="64" r="56" fill="#0a7d36" stroke-width="10"/><path d="M36 66L56 86L94 44" stroke-width="15"/>)"},
    {"private",
     R"(<rect x="25" y="56" width="78" height="58" rx="10" stroke-width="8"/><path d="M40 56V40C40 14 88 14 88 40V56" stroke-width="8"/>)"
     R"(<circle cx="64" cy="80" r="7" fill="white" stroke="none"/><path d="M64 86V98" stroke-width="7"/>)"},
}};

// Stands in for a key that is not in the table: a circled plus. Like the table's entries it is a
// bare fragment that takes its white stroke, round caps and empty fill from the head, so a shape
// that needs another fill or stroke has to name it itself.
constexpr std::string_view kDefaultBody =
    R"(<circle cx="64" cy="64" r="40" stroke-width="8"/><path d="M40 64H88M64 40V88" stroke-width="8"/>)";

// The table, the prepared images and the texture cache are all searched by exact match, so a key
// goes through here first: " Puzzle " and "puzzle" both become "puzzle". New table names must
// therefore be lower case and without outer spaces, or no request will reach them.
std::string normalised_key(const std::string& key) { return eng::to_lower(eng::trim(key)); }

// Equal to the width, height and view box in the head, so one drawing unit is one pixel. The
// holders made here ask for 58, 106 or 116, so the picture is scaled down rather than up at those
// sizes.
constexpr int kIconPixels = 128;

// Needs no controller instance and reads nothing but constant tables, which lets the worker and
// the controller both call it without a lock.
eng::Image draw_icon(const std::string& key) {
    return eng::Image::from_svg(StarlingmoorGameController::_qbk_export_safe_icon_svg_aaa(key), kIconPixels, kIconPixels);
}

// The icons drawn ahead by the worker, until the controller takes them.
struct PreparedIcons {
    // Guards the images map, which the worker fills while the controller may be taking from it.
    // The once flag needs no lock of its own.
    std::mutex mutex;
    // Keyed by the table's own names, which already have the normalised form that the controller
    // asks with.
    std::unordered_map<std::string, eng::Image> images;
    // Lets a single drawing task be submitted in the whole run, however many callers ask for one.
    std::once_flag asked;
};

// A function-local static is built on first use, safely even when two threads arrive together, and
// lasts until the program ends. That lifetime is what allows the worker's task to hold a plain
// reference to it.
PreparedIcons& prepared_icons() {
    static PreparedIcons icons;
    return icons;
}

// Recolours the style it is handed and returns the same one, so that a style can be made and
// bordered in one expression. Do not pass a style that another state should keep with its old
// border.
eng::Ref<eng::StyleBoxFlat> with_border(eng::Ref<eng::StyleBoxFlat> style, const eng::Color& border) {
    style->set_border_color(border);
    return style;
}

void fill_parent(eng::Control* control) { control->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT); }

// Sets every text property by override, so a second call on the same label replaces the first: a
// card title styled at 30 and then at 34 ends at 34. The shadow offset is cut to a whole number
// and used both across and down. The label ignores the mouse, so a press on the text reaches the
// card beneath it.
void style_card_text(eng::Label* label, int font, int outline, double shadow_alpha, double shadow_offset) {
    label->add_theme_font_size_override("font_size", font);
    label->add_theme_color_override("font_color", {1, 1, 1, 1});
    label->add_theme_color_override("font_outline_color", {0, 0, 0, 1});
    label->add_theme_constant_override("outline_size", outline);
    label->add_theme_color_override("font_shadow_color", {0, 0, 0, shadow_alpha});
    label->add_theme_constant_override("shadow_offset_x", int(shadow_offset));
    label->add_theme_constant_override("shadow_offset_y", int(shadow_offset));
    label->set_self_modulate({1, 1, 1, 1});
    label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
}

}  // namespace

// Joins head, fragment and closing tag into a complete document. An unknown key keeps the default
// drawing and so still gives a valid icon; the two-letter fallback is reached when no texture can
// be made, not when a key is unknown.
std::string StarlingmoorGameController::_qbk_export_safe_icon_svg_aaa(const std::string& icon_key) {
    const std::string key = normalised_key(icon_key);
    std::string_view body = kDefaultBody;
    for (const auto& [name, drawing] : kIconBodies) {
        // The scan runs on after a match, so the last entry of a given name would win; the names
        // in the table are all different, so at most one matches.
        if (name == key) body = drawing;
    }
    return std::string(kSvgHead) + std::string(body) + "</svg>";
}

// May be called repeatedly; the calls after the first submit nothing. Nobody has to wait for the
// task to finish, since a key asked for before the worker has reached it is simply drawn by the
// caller.
void prepare_icon_images() {
    PreparedIcons& icons = prepared_icons();
    std::call_once(icons.asked, [&icons] {
        eng::task_pool().submit([&icons] {
            for (const auto& entry : kIconBodies) {
                const std::string key(entry.first);
                eng::Image image = draw_icon(key);
                // The lock is taken after the drawing is done, so a caller looking for a finished
                // icon waits for a map insertion at most, not for a whole rasterisation.
                const std::lock_guard lock(icons.mutex);
                icons.images.emplace(key, std::move(image));
            }
        });
    });
}

// Hands an image over for good: it is moved out and its entry erased, so asking again for the same
// key gives nullopt. The caller must keep the result, as the texture cache does. The key is
// compared as given and has to be normalised already.
std::optional<eng::Image> take_prepared_icon_image(const std::string& icon_key) {
    PreparedIcons& icons = prepared_icons();
    const std::lock_guard lock(icons.mutex);
    const auto found = icons.images.find(icon_key);
    if (found == icons.images.end()) return std::nullopt;
    // The image must be moved out before the erase, which destroys the entry that found points to.
    std::optional<eng::Image> image(std::move(found->second));
    icons.images.erase(found);
    return image;
}

// Tries the cheapest source first: the cached texture, then the worker's image, then a drawing
// made on the spot. The cache is searched before the prepared images because those can be taken
// just once.
eng::Ref<eng::Texture2D> StarlingmoorGameController::_qbk_export_safe_icon_texture_aaa(const std::string& icon_key) {
    const std::string key = normalised_key(icon_key);
    if (const auto found = _qbk_export_safe_icon_cache_aaa.find(key); found != _qbk_export_safe_icon_cache_aaa.end()) {
        return found->second;
    }
    std::optional<eng::Image> prepared = take_prepared_icon_image(key);
    const eng::Image image = prepared ? std::move(*prepared) : draw_icon(key);
    // A failed drawing gives a null texture, which makes the icon node show letters instead. It is
    // not cached, so the next request for that key tries again.
    if (image.is_empty()) return {};
    eng::Ref<eng::Texture2D> texture = eng::ImageTexture::create_from_image(image);
    _qbk_export_safe_icon_cache_aaa[key] = texture;
    return texture;
}

// Returns a new holder without a parent, which the caller must add to one. The holder carries the
// size and its single child fills it, so callers can resize the icon through the holder alone, as
// the world card and the home grid's fit do.
eng::Control* StarlingmoorGameController::_qbk_create_export_safe_icon_node_aaa(const std::string& icon_key,
                                                                                 eng::Vector2 icon_size) {
    auto* holder = new eng::Control();
    holder->set_custom_minimum_size(icon_size);
    holder->set_h_size_flags(SIZE_SHRINK_CENTER);
    holder->set_v_size_flags(SIZE_SHRINK_CENTER);
    holder->set_mouse_filter(MOUSE_FILTER_IGNORE);
    if (eng::Ref<eng::Texture2D> texture = _qbk_export_safe_icon_texture_aaa(icon_key)) {
        auto* picture = new eng::TextureRect();
        picture->set_name("OwnedIconTextureAAA");
        fill_parent(picture);
        picture->set_texture(texture);
        // Without this the texture's own 128 pixels would count as the picture's minimum size, and
        // it would spill out of a 58 pixel holder. The stretch mode below then keeps the drawing's
        // proportions.
        picture->set_expand_mode(eng::TextureRect::EXPAND_IGNORE_SIZE);
        picture->set_stretch_mode(eng::TextureRect::STRETCH_KEEP_ASPECT_CENTERED);
        picture->set_mouse_filter(MOUSE_FILTER_IGNORE);
        holder->add_child(picture);
    } else {
        const std::string key = normalised_key(icon_key);
        // Shows the start of the normalised key in capitals, so "wallet" gives "WA". A key of one
        // letter or none is fine here, as substr from position 0 returns what there is.
        auto* letters = new eng::Label(eng::to_upper(key.substr(0, 2)));
        letters->set_name("OwnedIconFallbackAAA");
        fill_parent(letters);
        letters->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
        letters->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
        letters->add_theme_font_size_override("font_size", 30);
        letters->add_theme_color_override("font_color", {1, 1, 1, 1});
        letters->set_mouse_filter(MOUSE_FILTER_IGNORE);
        holder->add_child(letters);
    }
    return holder;
}

// Puts the icon on a button or replaces the one it has, so it can be called again with another
// key. A null button is ignored. The place set here is a starting one: fit_home_grid finds the
// badge by name and rewrites its side anchors and its offsets to suit the window and the reading
// direction.
void StarlingmoorGameController::_qbk_attach_export_safe_icon_to_home_button_aaa(eng::Button* button,
                                                                                 const std::string& icon_key) {
    if (button == nullptr) return;
    if (eng::Node* old = button->find_child("QuillbrookHomeOwnedIconAAA", false)) {
        // queue_free deletes the node later, so the old badge is still a child when the new one is
        // added. Renaming it frees the name at once; otherwise two children would claim it, and a
        // lookup could find the badge that is about to go.
        old->set_name("QuillbrookHomeOwnedIconAAA_old");
        old->queue_free();
    }
    eng::Control* badge = _qbk_create_export_safe_icon_node_aaa(icon_key, {58, 58});
    badge->set_name("QuillbrookHomeOwnedIconAAA");
    badge->set_anchor(eng::SIDE_LEFT, 0);
    // Top and bottom are both anchored to the button's middle, and fit_home_grid leaves these two
    // anchors alone: its offsets of minus and plus half an icon centre the badge only because of
    // them.
    badge->set_anchor(eng::SIDE_TOP, 0.5);
    badge->set_anchor(eng::SIDE_RIGHT, 0);
    badge->set_anchor(eng::SIDE_BOTTOM, 0.5);
    // The offsets spell out the 58 by 58 size: 24 to 82 across, and 29 above to 29 below the
    // middle line. Change them together with the size passed above.
    badge->set_offset(eng::SIDE_LEFT, 24);
    badge->set_offset(eng::SIDE_TOP, -29);
    badge->set_offset(eng::SIDE_RIGHT, 82);
    badge->set_offset(eng::SIDE_BOTTOM, 29);
    button->set_text_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    button->add_theme_constant_override("icon_max_width", 58);
    button->add_child(badge);
}

// Gives the look and press behaviour shared by home buttons and world cards, but no minimum size,
// which is left to the caller. The new button has no parent yet.
eng::Button* StarlingmoorGameController::_qbk_make_home_big_button_aaa(const std::string& text,
                                                                      const eng::Color& color) {
    auto* button = new eng::Button(text);
    button->set_focus_mode(FOCUS_NONE);
    button->set_mouse_filter(MOUSE_FILTER_STOP);
    // The button acts as soon as it is pressed, not when the finger or mouse button is lifted.
    button->set_action_mode(eng::BaseButton::ACTION_MODE_BUTTON_PRESS);
    button->set_default_cursor_shape(CURSOR_POINTING_HAND);
    button->set_h_size_flags(SIZE_SHRINK_CENTER);
    button->set_v_size_flags(SIZE_SHRINK_CENTER);
    button->set_clip_text(false);
    button->set_text_overrun_behavior(eng::OverrunBehavior::NO_TRIMMING);
    button->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
    button->add_theme_font_size_override("font_size", 26);
    button->add_theme_color_override("font_color", {1, 1, 1, 1});
    button->add_theme_color_override("font_hover_color", {1.0, 1.0, 0.74, 1.0});
    button->add_theme_color_override("font_pressed_color", {1.0, 0.92, 0.58, 1.0});
    button->add_theme_color_override("font_outline_color", {0, 0, 0, 1});
    button->add_theme_constant_override("outline_size", 3);
    // One style object serves both hover and focus, so a later change to either, such as
    // fit_home_grid's content margins, shows in both.
    auto hover = with_border(_qbk_make_glossy_button_style(lightened(color, 0.14)), {1.0, 1.0, 0.66, 1.0});
    button->add_theme_stylebox_override("normal", _qbk_make_glossy_button_style(color));
    button->add_theme_stylebox_override("hover", hover);
    button->add_theme_stylebox_override("pressed", _qbk_make_glossy_button_style(darkened(color, 0.16), true));
    button->add_theme_stylebox_override("focus", hover);
    return button;
}

// The card is a button with an empty caption; its title and subtitle are labels in a row beside
// the icon. The sizes given while building are provisional, because the polish step at the end
// raises the card from 252 by 136 to 280 by 154, the icon from 106 to 116 and the title font from
// 30 to 34.
eng::Button* StarlingmoorGameController::_qbk_make_world_card_button_aaa(const std::string& icon_key,
                                                                        const std::string& title,
                                                                        const std::string& subtitle,
                                                                        const eng::Color& color) {
    eng::Button* card = _qbk_make_home_big_button_aaa("", color);
    card->set_custom_minimum_size({252, 136});
    auto* row = new eng::HBoxContainer();
    row->set_name("WorldCardLayoutAAA");
    fill_parent(row);
    // The insets have to follow fill_parent, whose preset sets the offsets as well and would wipe
    // them out.
    row->set_offset(eng::SIDE_LEFT, 8);
    row->set_offset(eng::SIDE_TOP, 4);
    row->set_offset(eng::SIDE_RIGHT, -8);
    row->set_offset(eng::SIDE_BOTTOM, -4);
    row->set_alignment(eng::BoxContainer::ALIGNMENT_CENTER);
    row->add_theme_constant_override("separation", 8);
    // The row covers nearly the whole card, so it must let the mouse through for the button to
    // receive presses; the text box, the icon and the labels do the same.
    row->set_mouse_filter(MOUSE_FILTER_IGNORE);
    card->add_child(row);
    eng::Control* icon = _qbk_create_export_safe_icon_node_aaa(icon_key, {106, 106});
    icon->set_name("WorldIconAAA");
    row->add_child(icon);
    auto* texts = new eng::VBoxContainer();
    texts->set_name("WorldTextBoxAAA");
    // The texts take the width the icon leaves. On a card at its final minimum of 280 that is 280
    // less 16 for the insets, 116 for the icon and 8 for the gap, or 140.
    texts->set_h_size_flags(SIZE_EXPAND_FILL);
    texts->set_v_size_flags(SIZE_EXPAND_FILL);
    texts->set_alignment(eng::BoxContainer::ALIGNMENT_CENTER);
    texts->add_theme_constant_override("separation", 2);
    texts->set_mouse_filter(MOUSE_FILTER_IGNORE);
    row->add_child(texts);
    auto* title_label = new eng::Label(title);
    title_label->set_name("WorldTitleAAA");
    title_label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    title_label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    title_label->set_h_size_flags(SIZE_EXPAND_FILL);
    style_card_text(title_label, 30, 9, 0.92, 4);
    texts->add_child(title_label);
    auto* subtitle_label = new eng::Label(subtitle);
    subtitle_label->set_name("WorldSubtitleAAA");
    subtitle_label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    subtitle_label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    subtitle_label->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
    subtitle_label->set_h_size_flags(SIZE_EXPAND_FILL);
    style_card_text(subtitle_label, 24, 8, 0.9, 3);
    texts->add_child(subtitle_label);
    // Must come last, since it looks up the icon and both labels by name under the card and
    // silently skips what it does not find.
    _qbk_world_card_readability_release_polish_aaa(card);
    return card;
}

// Can be run on any control and more than once: sizes and fonts are set to fixed values, not
// scaled, and a null card or a missing part is passed over.
void StarlingmoorGameController::_qbk_world_card_readability_release_polish_aaa(eng::Control* card) {
    if (card == nullptr) return;
    const eng::Vector2 min = card->get_custom_minimum_size();
    // Raises each side on its own and lowers neither, so a minimum of 300 by 120 becomes 300 by
    // 154.
    card->set_custom_minimum_size({std::max(min.x, 280.0), std::max(min.y, 154.0)});
    if (auto* button = dynamic_cast<eng::Button*>(card)) {
        button->set_clip_text(false);
        button->set_text_overrun_behavior(eng::OverrunBehavior::NO_TRIMMING);
    }
    if (auto* icon = dynamic_cast<eng::Control*>(card->find_child("WorldIconAAA"))) {
        icon->set_custom_minimum_size({116, 116});
        icon->set_mouse_filter(MOUSE_FILTER_IGNORE);
    }
    if (auto* title = dynamic_cast<eng::Label*>(card->find_child("WorldTitleAAA"))) style_card_text(title, 34, 9, 0.92, 4);
    if (auto* subtitle = dynamic_cast<eng::Label*>(card->find_child("WorldSubtitleAAA"))) {
        style_card_text(subtitle, 24, 8, 0.9, 3);
    }
}

// Fills lines greedily, word by word. With a limit of 10, "START NEW PUZZLE" gives "START NEW", 9
// long, and then "PUZZLE", since adding it would make 16. A word longer than the limit is not
// split but stands on a line of its own, and blank text gives an empty string. The limit is
// compared with the string's size, in bytes.
std::string StarlingmoorGameController::_qbk_wrap_button_text_for_square_aaa(const std::string& text, int line_limit) {
    std::string flat = eng::trim(text);
    // Earlier line breaks become spaces, so text that was wrapped before is wrapped afresh, and
    // wrapping it again at the same limit changes nothing.
    for (char& ch : flat) {
        if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
    }
    std::string out, line;
    // Empty pieces are dropped, so runs of spaces shrink to one. The loop depends on this, as it
    // takes an empty line to mean that no word has been placed yet.
    for (const std::string& word : eng::split(flat, " ", false)) {
        if (line.empty()) {
            line = word;
        } else if (int(line.size() + 1 + word.size()) <= line_limit) {
            line += " " + word;
        } else {
            out += (out.empty() ? "" : "\n") + line;
            line = word;
        }
    }
    // The loop writes a line out when the next word does not fit, so the last line is still
    // pending here.
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

// The second argument is ignored; the size comes from _qbk_text_fit_button_size_aaa. Running this
// again on the same button is harmless to its caption, because the wrapping is repeatable.
void StarlingmoorGameController::_qbk_apply_text_fit_button_size_aaa(eng::Button* button, double) {
    if (button == nullptr) return;
    button->set_text(_qbk_wrap_button_text_for_square_aaa(button->get_text(), 28));
    // The minimum alone would leave a button that is already larger as it is, so the size is set
    // as well.
    button->set_custom_minimum_size(_qbk_text_fit_button_size_aaa());
    button->set_size(_qbk_text_fit_button_size_aaa());
    button->set_h_size_flags(SIZE_SHRINK_CENTER);
    button->set_v_size_flags(SIZE_SHRINK_CENTER);
    button->set_clip_text(false);
    button->set_text_overrun_behavior(eng::OverrunBehavior::NO_TRIMMING);
    button->add_theme_font_size_override("font_size", 40);
    button->add_theme_constant_override("outline_size", 5);
    // The caption already carries its line breaks, so automatic wrapping is off to keep the button
    // from adding others.
    button->set_autowrap_mode(eng::AutowrapMode::OFF);
}

}  // namespace game::hub
