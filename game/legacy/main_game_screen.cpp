// MainGame's screen: backgrounds, the interface layer, dialogs, layout, the
// welcome view and its animation, status cards and the frame flash.
#include <cmath>
#include <functional>

#include "engine/render/viewport.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "game/legacy/legacy_widgets.h"
#include "game/legacy/main_game.h"
#include "game/services/global_lookup.h"

namespace game::legacy {
namespace {

// Depth-first from the root, a node before its children.
eng::Node* find_first_named(eng::Node* root, const std::string& name) {
    // A null root gives null, which intro_is_visible relies on when there is no tree.
    return root ? root->find_child(name, true) : nullptr;
}

// Earlier names win. A node that has the name but cannot be drawn is passed over and the next name
// is tried.
eng::CanvasItem* find_canvas_item_by_names(eng::Node* root, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (auto* item = dynamic_cast<eng::CanvasItem*>(find_first_named(root, name))) return item;
    }
    return nullptr;
}

void set_rect(eng::Control* control, double left, double top, double width, double height) {
    control->set_position({left, top});
    control->set_size({width, height});
}

// Accepts null, since a background is held weakly and may be gone. Besides placing the item it
// makes it visible, and it keeps a full-screen control from taking the clicks meant for the game.
void fill_screen(eng::CanvasItem* item) {
    if (!item) return;
    item->set_visible(true);
    if (auto* control = dynamic_cast<eng::Control*>(item)) {
        control->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
        control->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    } else if (auto* node = dynamic_cast<eng::Node2D*>(item)) {
        node->set_position({0, 0});
    }
}

void set_opacity(eng::CanvasItem* item, double alpha) {
    if (!item) return;
    // Only the alpha changes; the item's own tint is kept.
    eng::Color tint = item->get_modulate();
    tint.a = alpha;
    item->set_modulate(tint);
}

// The owner is the target of the press callback, not the parent; the caller still has to add the
// button to a container.
eng::Button* connected_button(eng::Node& owner, const std::string& text, eng::Vector2 size,
                              std::function<void()> action) {
    eng::Button* button = make_legacy_button(text, size);
    button->connect(eng::signals::pressed, eng::Callable::from(&owner, [action = std::move(action)] { action(); }));
    return button;
}

// Shared by build_interface and the flash, so the frame returns to the very colour it was built
// with.
const eng::Color kFrameFill(0.06, 0.08, 0.11, 0.12);

// The arguments are taken by value because they are needed after the wait, when the caller has
// long returned. The style is recoloured in place and kept alive by the shared pointer; a frame
// without a flat style is left alone.
eng::Task flash_frame_for(eng::Panel* frame, double seconds, eng::Color flash) {
    auto style = std::dynamic_pointer_cast<eng::StyleBoxFlat>(frame->get_theme_stylebox("panel"));
    if (!style) co_return;
    style->set_bg_color(flash);
    co_await eng::seconds(frame, seconds);
    // The frame's own fill, also when flashes overlap.
    style->set_bg_color(kFrameFill);
}

}  // namespace

eng::Vector2 MainGame::viewport_size() const { return get_viewport_rect().size; }

// One visible node among the three is enough to count as an intro in progress.
bool MainGame::intro_is_visible() const {
    eng::Node* root = get_tree() ? get_tree()->get_root() : nullptr;
    for (const char* name : {"IntroRoot", "PieceLayer", "IntroBG"}) {
        auto* item = dynamic_cast<eng::CanvasItem*>(find_first_named(root, name));
        if (item && item->is_visible()) return true;
    }
    return false;
}

// Backgrounds already in the scene are preferred and held weakly, as this node does not own them.
// For a missing one a picture is added as a child; safe_load_texture supplies a grey texture if
// the file cannot be loaded.
void MainGame::resolve_or_create_backgrounds() {
    eng::Node* root = services::own_scene_root(*this);
    const auto fallback = [this](const char* name, const std::string& path) {
        auto* picture = new eng::TextureRect();
        picture->set_name(name);
        picture->set_texture(safe_load_texture(path));
        picture->set_expand_mode(eng::TextureRect::EXPAND_IGNORE_SIZE);
        picture->set_stretch_mode(eng::TextureRect::STRETCH_KEEP_ASPECT_COVERED);
        add_child(picture);
        return static_cast<eng::CanvasItem*>(picture);
    };
    eng::CanvasItem* welcome = find_canvas_item_by_names(root, {"BG_Welcome", "BG_Starling", "BG_Starlingmoor"});
    welcome_bg_ = welcome ? welcome : fallback("BG_Welcome_Fallback", starling_moor_image_path);
    eng::CanvasItem* city = find_canvas_item_by_names(root, {"BG_Vancouver", "Vancouver", "BG_Va"});
    city_bg_ = city ? city : fallback("BG_Vancouver_Fallback", vancouver_seasons_image_path);
}

void MainGame::apply_fullscreen_layout() {
    const eng::Vector2 size = viewport_size();
    for (eng::CanvasItem* background : {welcome_bg_.get(), city_bg_.get()}) {
        fill_screen(background);
        // Controls also get an explicit rectangle of the viewport's size. A Node2D background is
        // just moved to the origin by fill_screen and keeps its scale.
        if (auto* control = dynamic_cast<eng::Control*>(background)) set_rect(control, 0, 0, size.x, size.y);
    }
}

void MainGame::build_interface() {
    // The interface and the dialogs all hang below this layer, so the boot lock can hide them with
    // one call.
    ui_layer_ = new eng::CanvasLayer();
    ui_layer_->set_name("QuillbrookUILayer");
    ui_layer_->set_layer(1);
    add_child(ui_layer_);
    ui_root_ = new eng::Control();
    ui_root_->set_name("UIRoot");
    // The root covers the whole screen and must let the mouse through to what lies behind it.
    ui_root_->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    ui_layer_->add_child(ui_root_);

    auto* top = new eng::HBoxContainer();
    top->set_name("TopButtons");
    top->set_alignment(eng::BoxContainer::ALIGNMENT_CENTER);
    top->add_theme_constant_override("separation", 12);
    top->add_child(connected_button(*this, "Start", {150, 52}, [this] { on_start_pressed(); }));
    top->add_child(connected_button(*this, "Stop", {150, 52}, [this] { on_stop_pressed(); }));
    top->add_child(connected_button(*this, "Continue", {150, 52}, [this] { on_continue_pressed(); }));
    top->add_child(connected_button(*this, "My Account", {170, 52}, [this] { on_account_pressed(); }));
    ui_root_->add_child(top);
    top_buttons_ = top;

    auto* bottom = new eng::HBoxContainer();
    bottom->set_name("BottomLocale");
    bottom->set_alignment(eng::BoxContainer::ALIGNMENT_CENTER);
    bottom->add_theme_constant_override("separation", 14);
    language_list_ = new eng::OptionButton();
    language_list_->set_custom_minimum_size({240, 52});
    language_list_->set_focus_mode(eng::Control::FOCUS_NONE);
    for (const std::string& name : language_names()) language_list_->add_item(name);
    // Selected before the signal is connected, so this first choice cannot reach
    // on_language_selected and be logged as the player's.
    language_list_->select(0);
    style_language_list(*language_list_);
    language_list_->connect(eng::signals::item_selected,
                            eng::Callable::from(this, [this](int index) { on_language_selected(index); }));
    bottom->add_child(language_list_);
    flag_button_ = make_legacy_button("Flag", {140, 52});
    bottom->add_child(flag_button_);
    ui_root_->add_child(bottom);
    bottom_locale_ = bottom;

    auto* column = new eng::VBoxContainer();
    column->set_name("LeftStatus");
    column->add_theme_constant_override("separation", 10);
    // The titles are the keys that status_value looks up. refresh_all_ui uses the labels it finds
    // without a null check, so a renamed or removed title must be changed there too. The values
    // are placeholders until the first refresh.
    for (auto [title, value] : {std::pair{"STATUS", "READY"}, {"PROGRESS", "0%"}, {"WALLET", "$0.00"},
                                {"BANK", "$0.00"}, {"COINS", "0"}, {"PUZZLE %", "0"}}) {
        status_values_.emplace_back(title, add_status_card(*column, title, value));
    }
    ui_root_->add_child(column);
    left_status_ = column;

    const auto centred_label = [this](const char* text, int font_size) {
        auto* label = new eng::Label();
        label->set_text(text);
        label->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
        label->set_vertical_alignment(eng::Control::VERTICAL_ALIGNMENT_CENTER);
        label->add_theme_font_size_override("font_size", font_size);
        // The welcome label is later stretched over the whole screen and would otherwise swallow
        // the clicks on the buttons.
        label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
        ui_root_->add_child(label);
        return label;
    };
    welcome_label_ = centred_label("WELCOME", 58);
    subtitle_label_ = centred_label("Healthy Living Game with Real $10,000 Prize", 22);

    puzzle_container_ = new eng::Control();
    puzzle_container_->set_name("PuzzleContainer");
    puzzle_container_->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    puzzle_container_->set_visible(false);
    frame_ = new eng::Panel();
    frame_->set_name("PuzzleFrame");
    frame_->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    // The override must stay a flat style, since flash_frame_for recolours it and does nothing
    // with another kind.
    frame_->add_theme_stylebox_override("panel", eng::make_flat_style(kFrameFill, {1, 1, 1, 0.18}, 2, 16));
    puzzle_container_->add_child(frame_);
    // Pieces get a layer of their own beside the frame, because they are scattered over the whole
    // screen and dragged in its coordinates.
    pieces_layer_ = new eng::Control();
    pieces_layer_->set_name("PiecesLayer");
    pieces_layer_->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    puzzle_container_->add_child(pieces_layer_);
    ui_root_->add_child(puzzle_container_);
}

// These three dialogs are built once and reopened for each use, unlike the notices of popup_info.
// They need ui_layer_, so build_interface comes first.
void MainGame::build_dialogs() {
    register_dialog_ = new eng::AcceptDialog();
    register_dialog_->set_title("Register");
    register_dialog_->set_ok_button_text("Submit");
    auto* inputs = new eng::VBoxContainer();
    const auto text_field = [&](const char* hint) {
        auto* field = new eng::LineEdit();
        field->set_placeholder(hint);
        inputs->add_child(field);
        register_fields_.push_back(field);
    };
    const auto choice = [&](std::initializer_list<const char*> items) {
        auto* field = new eng::OptionButton();
        for (const char* item : items) field->add_item(item);
        field->select(0);
        inputs->add_child(field);
        register_fields_.push_back(field);
    };
    // The order of these calls is a contract with on_register_submit, which stores the first seven
    // by position and takes the last as the age range. A new field needs a key at the same place,
    // ahead of the age list.
    text_field("First Name");
    text_field("Last Name");
    choice({"Male", "Female"});
    text_field("Birthdate (YYYY-MM-DD)");
    text_field("Mobile");
    text_field("Email");
    text_field("Nationality");
    choice({"7-17 years", "18-120 years"});
    register_dialog_->add_child(inputs);
    register_dialog_->connect(eng::signals::confirmed, eng::Callable::from(this, [this] { on_register_submit(); }));
    ui_layer_->add_child(register_dialog_);

    account_dialog_ = new eng::AcceptDialog();
    account_dialog_->set_title("My Account");
    account_dialog_->set_ok_button_text("Close");
    ui_layer_->add_child(account_dialog_);

    offer_dialog_ = new eng::AcceptDialog();
    offer_dialog_->set_title("Quillbrook Offer");
    // Close just dismisses the dialog. offer_choose is not called, so the state does not change,
    // and pending_offer_ stays until the next offer replaces it.
    offer_dialog_->set_ok_button_text("Close");
    auto* offer_column = new eng::VBoxContainer();
    offer_text_ = new eng::RichTextLabel();
    offer_text_->set_bbcode_enabled(true);
    // The text grows to its full height instead of scrolling inside the dialog.
    offer_text_->set_fit_content(true);
    offer_text_->set_scroll_active(false);
    offer_column->add_child(offer_text_);
    auto* choices = new eng::HBoxContainer();
    choices->add_child(connected_button(*this, "Option 1: Claim Cash", {220, 52}, [this] { offer_choose(OfferChoice::Cash); }));
    choices->add_child(
        connected_button(*this, "Option 2: Store Discount", {240, 52}, [this] { offer_choose(OfferChoice::Discount); }));
    choices->add_child(connected_button(*this, "Later", {150, 52}, [this] { offer_choose(OfferChoice::Later); }));
    offer_column->add_child(choices);
    offer_dialog_->add_child(offer_column);
    ui_layer_->add_child(offer_dialog_);
}

// Run at start and again on each size change, so every place is computed from the current viewport
// and nothing from the old one is carried over.
void MainGame::position_ui() {
    const eng::Vector2 size = viewport_size();
    set_rect(ui_root_, 0, 0, size.x, size.y);
    // Three buttons of 150, one of 170 and three gaps of 12 make 656, which fits the 660 wide bar.
    // On a 1280 wide screen the bar starts at 310.
    set_rect(top_buttons_, (size.x - 660) / 2, 14, 660, 62);
    set_rect(bottom_locale_, (size.x - 440) / 2, size.y - 78, 440, 66);
    set_rect(left_status_, 14, 90, 256, 410);
    set_rect(welcome_label_, 0, 0, size.x, size.y);
    // The welcome label turns about its middle in animate_welcome, and the middle moves with the
    // screen size.
    welcome_label_->set_pivot_offset(size / 2.0);
    set_rect(subtitle_label_, 0, size.y / 2 + 30, size.x, 80);
    set_rect(puzzle_container_, 0, 0, size.x, size.y);
    set_rect(pieces_layer_, 0, 0, size.x, size.y);
    position_puzzle_frame();
}

// Takes 70% by 62% of the screen, capped at 900 by 620, and sits 28 below the centre. A 1280 x 720
// screen gives 896 x 446.4 at (192, 164.8); 1920 x 1080 reaches both caps and gives 900 x 620 at
// (510, 258).
void MainGame::position_puzzle_frame() {
    const eng::Vector2 size = viewport_size();
    const double width = std::min(0.7 * size.x, 900.0);
    const double height = std::min(0.62 * size.y, 620.0);
    set_rect(frame_, (size.x - width) / 2, (size.y - height) / 2 + 28, width, height);
}

// Null for a title that has no card, and for any title before build_interface has run.
eng::Label* MainGame::status_value(const std::string& title) const {
    for (const auto& [name, label] : status_values_) {
        if (name == title) return label;
    }
    return nullptr;
}

void MainGame::refresh_all_ui() {
    // Without cards the lookups below would return null and be dereferenced.
    if (status_values_.empty()) return;
    status_value("PROGRESS")->set_text(std::to_string(state_.current_question_index) + " / " +
                                       std::to_string(kQuestionsTotal));
    status_value("WALLET")->set_text("$" + format_money(to_dollars(state_.wallet_millicents)));
    // Claimed cash and claimed discounts are added into one sum.
    status_value("BANK")->set_text(
        "$" + format_money(to_dollars(state_.claimed_cash_millicents + state_.claimed_discount_millicents)));
    status_value("COINS")->set_text(std::to_string(state_.coin_stack));
    // This card carries the wallet in cents, the same amount the WALLET card shows in dollars.
    status_value("PUZZLE %")->set_text(format_money(to_cents(state_.wallet_millicents)) + " cents");
    // During play the card belongs to refresh_question_line and is left as it is.
    if (!state_.is_playing) status_value("STATUS")->set_text("READY");
}

// Also the way play ends: the flag is cleared first so that the closing refresh puts READY in the
// STATUS card. The city starts fully transparent, leaving the welcome picture in view until
// animate_welcome fades it in.
void MainGame::show_welcome() {
    state_.is_playing = false;
    puzzle_container_->set_visible(false);
    welcome_label_->set_visible(true);
    subtitle_label_->set_visible(true);
    if (eng::CanvasItem* welcome = welcome_bg_.get()) welcome->set_visible(true);
    if (eng::CanvasItem* city = city_bg_.get()) {
        city->set_visible(true);
        set_opacity(city, 0.0);
    }
    refresh_all_ui();
}

void MainGame::hide_welcome() {
    welcome_label_->set_visible(false);
    subtitle_label_->set_visible(false);
    // Neither background is hidden. With the city transparent and the animation idle, the welcome
    // picture stays behind the puzzle.
    set_opacity(city_bg_.get(), 0.0);
}

void MainGame::animate_welcome() {
    // The timer runs on during play, so a hidden label is the sign to do nothing. welcome_time_ is
    // not reset, and the waves go on from where they stopped.
    if (!welcome_label_ || !welcome_label_->is_visible()) return;
    welcome_time_ += kWelcomeAnimationSeconds;
    const double t = welcome_time_;
    // The city picture fades in and out over the welcome picture in about 9 seconds. After 28
    // ticks t is 2.24, the sine is close to 1 and the city covers it fully.
    set_opacity(city_bg_.get(), std::clamp(0.5 + 0.5 * std::sin(0.7 * t), 0.0, 1.0));
    // Channels lie between 0.3 and 1, which keeps the changing text colour from getting too dark.
    const auto channel = [this] { return 0.3 + 0.7 * rng_.randf(); };
    // Drawn in separate statements because C++ does not fix the order in which arguments are
    // evaluated; a given seed thus gives the same colours everywhere.
    const double red = channel();
    const double green = channel();
    welcome_label_->add_theme_color_override("font_color", eng::Color(red, green, channel(), 1.0));
    welcome_label_->set_rotation(0.15 * std::sin(0.9 * t));
    // The title swings between 0.1 and 1 and the subtitle between 0.5 and 1, so neither vanishes
    // completely.
    set_opacity(welcome_label_, 0.55 + 0.45 * std::sin(2.6 * t));
    set_opacity(subtitle_label_, 0.75 + 0.25 * std::sin(1.8 * t));
    // Computed from the base line of position_ui, not from the last position, so the 10 pixel
    // swing cannot drift and follows a resized screen.
    subtitle_label_->set_position({0, viewport_size().y / 2 + 30 + 10 * std::sin(2.1 * t)});
}

// Picks a random colour at 0.35 opacity, more solid than the frame's usual 0.12, so the flash
// stands out while the puzzle still shows through.
void MainGame::flash_frame() {
    const double red = rng_.randf();
    const double green = rng_.randf();
    flash_frame_for(frame_, kFlashSeconds, eng::Color(red, green, rng_.randf(), 0.35));
}

}  // namespace game::legacy
