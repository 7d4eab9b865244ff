/*
 * Keeps the item list and the index of the chosen one, copies that item's text onto the button,
 * and lends the rows to a PopupList on each opening. Rows go over in the same order, separators
 * included, so the index the popup reports back is an index into items_. The popup is built at the
 * first opening and held by instance id, so each use looks it up again and must cope with null.
 */
#include "engine/ui/option_button.h"

#include <cmath>

#include "engine/scene/scene_tree.h"
#include "engine/ui/popup_list.h"

namespace eng {

OptionButton::OptionButton() {
    // Acting on the press makes the list open as the button goes down, not on release.
    set_action_mode(ACTION_MODE_BUTTON_PRESS);
    set_text_alignment(HORIZONTAL_ALIGNMENT_LEFT);
}

// The popup hangs under the tree's root in its own layer, not under this button, so it would
// outlive the button. Freeing the layer takes the popup along; a popup without a parent is freed
// by itself.
OptionButton::~OptionButton() {
    if (PopupList* popup = get_popup()) {
        if (Node* layer = popup->get_parent())
            layer->queue_free();
        else
            popup->queue_free();
    }
}

void OptionButton::bind_members(ClassInfo& c) {
    c.signal("item_selected", {"index"});
    c.method("add_item", &OptionButton::add_item, {"label", "id"}, {-1});
    c.method("add_separator", &OptionButton::add_separator, {"text"}, {""});
    c.method("clear", &OptionButton::clear);
    c.method("remove_item", &OptionButton::remove_item, {"index"});
    c.method("get_item_count", &OptionButton::get_item_count);
    c.method("get_item_text", &OptionButton::get_item_text, {"index"});
    c.method("set_item_text", &OptionButton::set_item_text, {"index", "text"});
    c.method("get_item_id", &OptionButton::get_item_id, {"index"});
    c.method("get_item_index", &OptionButton::get_item_index, {"id"});
    c.method("get_item_metadata", &OptionButton::get_item_metadata, {"index"});
    c.method("set_item_metadata", &OptionButton::set_item_metadata, {"index", "metadata"});
    c.method("set_item_disabled", &OptionButton::set_item_disabled, {"index", "disabled"});
    c.method("select", &OptionButton::select, {"index"});
    c.method("get_selected", &OptionButton::get_selected);
    c.method("get_selected_id", &OptionButton::get_selected_id);
    c.method("get_selected_metadata", &OptionButton::get_selected_metadata);
    c.method("show_popup", &OptionButton::show_popup);
    c.property("selected", &OptionButton::get_selected, &OptionButton::select);
    c.property("item_count", &OptionButton::get_item_count);
}

// A negative id becomes the new item's index, read before the push: with two entries present the
// id is 2. Separators count as entries for this, but not as choosable items. Disabled items do
// count as choosable.
void OptionButton::add_item(std::string text, int id) {
    bool had_selectable = false;
    for (const Item& item : items_) had_selectable = had_selectable || !item.separator;
    items_.push_back({std::move(text), id < 0 ? int(items_.size()) : id, false, false, {}});
    // The first choosable item is selected, so a drop-down always shows something.
    if (!had_selectable) selected_ = int(items_.size()) - 1;
    show_selected_text();
}

// A separator carries id -1 and is flagged disabled as well. The selection and the shown text stay
// as they are.
void OptionButton::add_separator(std::string text) {
    items_.push_back({std::move(text), -1, true, true, {}});
    update_minimum_size();
}

void OptionButton::clear() {
    items_.clear();
    selected_ = -1;
    show_selected_text();
}

// Keeps selected_ on the same item: with 3 selected, removing 1 makes it 2, and removing 3 itself
// makes it -1. The ids of the other items are not renumbered, so an automatic id may then differ
// from its item's index.
void OptionButton::remove_item(int index) {
    if (!valid(index)) return;
    items_.erase(items_.begin() + index);
    if (selected_ == index)
        selected_ = -1;
    else if (selected_ > index)
        --selected_;
    show_selected_text();
}

std::string OptionButton::get_item_text(int index) const { return valid(index) ? items_[std::size_t(index)].text : ""; }

void OptionButton::set_item_text(int index, std::string text) {
    if (!valid(index)) return;
    items_[std::size_t(index)].text = std::move(text);
    show_selected_text();
}

int OptionButton::get_item_id(int index) const { return valid(index) ? items_[std::size_t(index)].id : -1; }

void OptionButton::set_item_id(int index, int id) {
    if (valid(index)) items_[std::size_t(index)].id = id;
}

// The first match wins when ids repeat. Separators are passed over, so asking for -1 does not find
// one.
int OptionButton::get_item_index(int id) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].id == id && !items_[i].separator) return int(i);
    return -1;
}

Variant OptionButton::get_item_metadata(int index) const {
    return valid(index) ? items_[std::size_t(index)].metadata : Variant();
}

void OptionButton::set_item_metadata(int index, Variant metadata) {
    if (valid(index)) items_[std::size_t(index)].metadata = std::move(metadata);
}

void OptionButton::set_item_disabled(int index, bool disabled) {
    if (valid(index)) items_[std::size_t(index)].disabled = disabled;
}

bool OptionButton::is_item_disabled(int index) const { return valid(index) && items_[std::size_t(index)].disabled; }

bool OptionButton::is_item_separator(int index) const { return valid(index) && items_[std::size_t(index)].separator; }

// An index out of range or on a separator clears the selection. A disabled item can still be
// selected this way.
void OptionButton::select(int index) {
    if (!valid(index) || items_[std::size_t(index)].separator) index = -1;
    selected_ = index;
    show_selected_text();
}

// With nothing selected, or an empty list, the button's text becomes empty.
void OptionButton::show_selected_text() {
    set_text(valid(selected_) ? items_[std::size_t(selected_)].text : "");
    update_minimum_size();
}

PopupList* OptionButton::get_popup() const { return dynamic_cast<PopupList*>(object_from_id(popup_)); }

void OptionButton::_pressed() { show_popup(); }

// Does nothing outside the tree or without items, so an empty list is not opened.
void OptionButton::show_popup() {
    SceneTree* tree = get_tree();
    if (!tree || items_.empty()) return;
    PopupList* popup = get_popup();
    if (!popup) {
        popup = new PopupList();
        popup->set_name("OptionPopup");
        popup_ = popup->get_instance_id();
        // Connected once, when the popup is built; doing it at each opening would report one
        // choice several times.
        popup->connect("index_pressed", Callable::from(this, [this](int index) { on_popup_index(index); }));
    }
    // The popup gets a fresh copy each time, so edits made while it is open show at the next
    // opening.
    std::vector<PopupList::Item> list;
    for (const Item& item : items_) list.push_back({item.text, item.disabled, item.separator});
    popup->set_items(std::move(list));
    popup->set_current(selected_);
    popup->set_font_size(theme_font_size());
    // The popup wants screen coordinates, so the size is scaled too: a 100x30 button drawn at
    // scale 2 gives a 200x60 anchor.
    const Transform2D xform = get_global_transform_with_canvas();
    popup->popup(*tree->get_root(), {xform.origin, get_size() * xform.scale()});
}

// The items may have shrunk since the popup got its copy, hence the check. The selection is set
// before the signal, so handlers already read the new one. Choosing the current item again emits
// too.
void OptionButton::on_popup_index(int index) {
    if (!valid(index)) return;
    select(index);
    emit_signal("item_selected", index);
}

// The arrow's width plus the theme's gap. The width formula must match the one in draw_builtin, or
// the arrow and the room kept for it drift apart.
double OptionButton::trailing_space() const {
    return std::ceil(theme_font_size() * 0.6) + get_theme_constant("arrow_margin");
}

void OptionButton::draw_builtin() {
    Button::draw_builtin();
    // A small downward triangle at the right end.
    Rect2 content({0, 0}, get_size());
    if (Ref<StyleBox> style = style_for(get_draw_mode())) {
        content.position = style->get_offset();
        content.size -= style->get_minimum_size();
    }
    // For font size 16 the triangle is 10 wide (9.6 rounded up) and 5.5 high, with its right
    // corner on the content's right edge.
    const double w = std::ceil(theme_font_size() * 0.6);
    const double h = w * 0.55;
    const Vector2 c{content.end().x - w / 2, content.center().y};
    draw_colored_polygon({{c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y - h / 2}, {c.x, c.y + h / 2}},
                         font_color_for(get_draw_mode()));
}

}  // namespace eng
