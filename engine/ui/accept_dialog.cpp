/*
 * Builds and runs a modal dialog out of ordinary child controls. The constructor makes the title,
 * text and button row and keeps their ids; both popup calls go through open_with, which shows the
 * dialog, registers it as modal, lays it out and focuses OK. _sort_children computes panel_rect_,
 * which draw_builtin then paints over the dimmed backdrop. Button presses and ui_cancel end in
 * on_ok or on_cancel, whose signal handlers may delete the dialog. Closing merely hides it, and
 * the visibility notification takes it off the modal list.
 */
#include "engine/ui/accept_dialog.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/input_event.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_dispatch.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_math.h"

namespace eng {

namespace {
// Vertical space between the title, each control of the middle column and the button row;
// panel_minimum and _sort_children must both use it, or the content would not fit the minimum.
constexpr double kGap = 8.0;
constexpr int kDialogZ = 4000;
}  // namespace

AcceptDialog::AcceptDialog() {
    set_as_top_level(true);
    set_z_index(kDialogZ);
    set_mouse_filter(MOUSE_FILTER_STOP);
    set_anchors_preset(PRESET_FULL_RECT);
    // Being visible is what counts as open, so a new dialog starts hidden.
    hide();

    auto* title = new Label();
    title->set_name("_title");
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    title->add_theme_color_override("font_color", get_theme_color("title_color"));
    title->add_theme_font_size_override("font_size", get_theme_font_size("title_font_size"));
    auto* text = new Label();
    text->set_name("_text");
    text->set_autowrap_mode(AutowrapMode::WORD_SMART);
    auto* row = new HBoxContainer();
    row->set_name("_buttons");
    row->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    row->add_theme_constant_override("separation", get_theme_constant("buttons_separation"));
    auto* ok = new Button("OK");
    ok->set_name("_ok");
    ok->set_custom_minimum_size({96, 0});
    row->add_child(ok);
    for (Node* n : {static_cast<Node*>(title), static_cast<Node*>(text), static_cast<Node*>(row)}) add_child(n);
    // Ids are kept rather than pointers: each use looks the child up again and copes with a null
    // result.
    title_ = title->get_instance_id();
    text_ = text->get_instance_id();
    row_ = row->get_instance_id();
    ok_ = ok->get_instance_id();
    ok->connect("pressed", Callable::from(this, [this] { on_ok(); }));
}

void AcceptDialog::bind_members(ClassInfo& c) {
    c.signal("confirmed");
    c.signal("canceled");
    c.signal("custom_action", {"action"});
    c.property("title", &AcceptDialog::get_title, &AcceptDialog::set_title);
    c.property("dialog_text", &AcceptDialog::get_text, &AcceptDialog::set_text);
    c.property("ok_button_text", &AcceptDialog::get_ok_button_text, &AcceptDialog::set_ok_button_text);
    c.property("dialog_hide_on_ok", &AcceptDialog::get_hide_on_ok, &AcceptDialog::set_hide_on_ok);
    c.method("popup_centered", &AcceptDialog::popup_centered, {"size"}, {Vector2()});
    c.method("popup_centered_ratio", &AcceptDialog::popup_centered_ratio, {"ratio"}, {0.8});
    c.method("get_ok_button", &AcceptDialog::get_ok_button);
    c.method("get_label", &AcceptDialog::get_label);
}

Button* AcceptDialog::get_ok_button() const { return dynamic_cast<Button*>(object_from_id(ok_)); }
Label* AcceptDialog::get_label() const { return dynamic_cast<Label*>(object_from_id(text_)); }

void AcceptDialog::set_title(std::string title) {
    if (auto* label = dynamic_cast<Label*>(object_from_id(title_))) label->set_text(std::move(title));
}

std::string AcceptDialog::get_title() const {
    auto* label = dynamic_cast<Label*>(object_from_id(title_));
    return label ? label->get_text() : "";
}

void AcceptDialog::set_text(std::string text) {
    if (Label* label = get_label()) label->set_text(std::move(text));
    // An empty text is left out of the column, so a new text can change where the other controls
    // go.
    queue_sort();
}

std::string AcceptDialog::get_text() const {
    Label* label = get_label();
    return label ? label->get_text() : "";
}

void AcceptDialog::set_ok_button_text(std::string text) {
    if (Button* ok = get_ok_button()) ok->set_text(std::move(text));
}

std::string AcceptDialog::get_ok_button_text() const {
    Button* ok = get_ok_button();
    return ok ? ok->get_text() : "";
}

// Buttons added with right false go to the front of the row, so they stand before OK and the
// latest one comes first: adding A, then B gives B, A, OK. With right true they follow OK.
Button* AcceptDialog::add_button(std::string text, bool right, std::string action) {
    auto* row = dynamic_cast<HBoxContainer*>(object_from_id(row_));
    if (!row) return nullptr;
    auto* button = new Button(std::move(text));
    button->set_custom_minimum_size({96, 0});
    row->add_child(button);
    if (!right) row->move_child(button, 0);
    if (!action.empty()) {
        button->connect("pressed", Callable::from(this, [this, action] { emit_signal("custom_action", action); }));
    }
    return button;
}

Button* AcceptDialog::add_cancel_button(std::string text) {
    // No action is passed, so the press emits "canceled" through on_cancel and no "custom_action".
    Button* button = add_button(std::move(text));
    if (button) button->connect("pressed", Callable::from(this, [this] { on_cancel(); }));
    return button;
}

void AcceptDialog::on_ok() {
    // A "confirmed" handler may delete the dialog, so the weak reference is tested before any
    // member is read. The signal goes out while the dialog is still open, and a handler can still
    // change hide_on_ok_ to decide whether it closes.
    const WeakRef<AcceptDialog> self(this);
    emit_signal("confirmed");
    if (self && hide_on_ok_) close();
}

void AcceptDialog::on_cancel() {
    // The reverse order of on_ok: the dialog is already hidden when "canceled" handlers run, so
    // one of them may open it again without it being closed afterwards. Hiding can itself run
    // outside code, hence the check.
    const WeakRef<AcceptDialog> self(this);
    close();
    if (self) emit_signal("canceled");
}

void AcceptDialog::open_with(Vector2 panel_size) {
    // Stored first, since the sorting below reads it to size the panel. Outside the tree the
    // dialog just becomes visible, with no modal entry and no focus.
    wanted_size_ = panel_size;
    show();
    update_layout();
    if (is_inside_tree()) gui::push_modal(*this);
    queue_sort();
    // Sorted at once as well as queued, so the panel has its place before OK takes the focus.
    if (is_inside_tree()) sort_now();
    // Enter confirms an opened dialog: its OK button takes the focus.
    if (Button* ok = get_ok_button(); ok && is_inside_tree()) ok->grab_focus();
}

// The default zero size gives the panel its minimum, as sorting takes the larger value on each
// axis.
void AcceptDialog::popup_centered(Vector2 size) { open_with(size); }

void AcceptDialog::popup_centered_ratio(double ratio) {
    // A ratio of 0.8 in a 1000 by 500 viewport asks for 800 by 400; ratios outside 0 to 1 are
    // clamped.
    open_with(get_viewport_rect().size * std::clamp(ratio, 0.0, 1.0));
}

void AcceptDialog::close() {
    if (!is_visible()) return;
    hide();
}

void AcceptDialog::visibility_changed_notify(bool visible_in_tree) {
    Container::visibility_changed_notify(visible_in_tree);
    // Done here rather than in close(), so hiding the dialog by another route, such as through a
    // parent, also ends its modal state.
    if (!visible_in_tree) gui::remove_modal(*this);
}

Vector2 AcceptDialog::panel_minimum() const {
    Vector2 size;
    double width = 0.0;
    int rows = 0;
    for (Control* child : get_sortable_children()) {
        const Vector2 m = child->get_combined_minimum_size();
        width = std::max(width, m.x);
        size.y += m.y;
        ++rows;
    }
    // Gaps lie between rows only: heights of 20, 40 and 30 give 90 plus two gaps of 8, so 106
    // before the panel style's own margins.
    if (rows > 1) size.y += kGap * (rows - 1);
    size.x = width;
    if (Ref<StyleBox> panel = get_theme_stylebox("panel")) size += panel->get_minimum_size();
    return size;
}

// The dialog spans the whole screen and asks for no space itself; the content's minimum applies to
// the panel inside it.
Vector2 AcceptDialog::_get_minimum_size() const { return {}; }

void AcceptDialog::_sort_children() {
    const Vector2 view = get_size();
    const Vector2 min = panel_minimum();
    const Vector2 size{std::max(wanted_size_.x, min.x), std::max(wanted_size_.y, min.y)};
    // Rounded down to whole units: a panel 301 wide in a view of 800 starts at 249, not 249.5.
    panel_rect_ = {{std::floor((view.x - size.x) / 2), std::floor((view.y - size.y) / 2)}, size};
    Rect2 inner = panel_rect_;
    if (Ref<StyleBox> panel = get_theme_stylebox("panel")) {
        inner.position += panel->get_offset();
        inner.size -= panel->get_minimum_size();
    }
    auto* title = dynamic_cast<Control*>(object_from_id(title_));
    auto* row = dynamic_cast<Control*>(object_from_id(row_));
    // Title and buttons take their heights from the two ends, and the column gets what is left
    // between top and bottom. With an inner area from 200 to 400, a title 24 high and a row 32
    // high, top becomes 232 and bottom 360, leaving 128.
    double top = inner.position.y, bottom = inner.end().y;
    if (title && title->is_visible()) {
        const double h = title->get_combined_minimum_size().y;
        fit_child_in_rect(title, {inner.position.x, top, inner.size.x, h});
        top += h + kGap;
    }
    if (row && row->is_visible()) {
        const double h = row->get_combined_minimum_size().y;
        fit_child_in_rect(row, {inner.position.x, bottom - h, inner.size.x, h});
        bottom -= h + kGap;
    }
    // The text and the added controls share the middle as a column.
    std::vector<Control*> column;
    for (Control* child : get_sortable_children())
        if (child != title && child != row) column.push_back(child);
    // Dropped so that an empty text takes neither height nor a gap.
    if (Label* text = get_label(); text && text->get_text().empty()) std::erase(column, text);
    std::vector<layout_math::Item> items;
    for (Control* child : column)
        items.push_back({child->get_combined_minimum_size().y, (child->get_v_size_flags() & SIZE_EXPAND) != 0, 1.0});
    // The empty case is separate because size() - 1 is unsigned and would wrap to a huge number.
    const double seps = column.empty() ? 0.0 : kGap * double(column.size() - 1);
    const std::vector<double> heights = layout_math::distribute(items, bottom - top - seps);
    double y = top;
    for (std::size_t i = 0; i < column.size(); ++i) {
        fit_child_in_rect(column[i], {inner.position.x, y, inner.size.x, heights[i]});
        y += heights[i] + kGap;
    }
    // Left out of the column above, the empty label is collapsed here instead of keeping the
    // rectangle of an earlier text.
    if (Label* text = get_label(); text && text->get_text().empty()) text->set_rect({inner.position, {0, 0}});
    queue_redraw();
}

void AcceptDialog::_input(InputEvent& event) {
    // With several dialogs open, only the one that is the current modal answers ui_cancel.
    if (!is_visible_in_tree() || gui::get_modal(*get_tree()) != this) return;
    if (event.is_action_pressed("ui_cancel")) {
        event.set_handled(true);
        on_cancel();
    }
}

// Accepts whatever input reaches the dialog itself, so clicks on the backdrop neither close it nor
// go further.
void AcceptDialog::_gui_input(InputEvent& /*event*/) { accept_event(); }

void AcceptDialog::draw_builtin() {
    draw_rect({{0, 0}, get_size()}, get_theme_color("dim_color"));
    if (Ref<StyleBox> panel = get_theme_stylebox("panel")) draw_style_box(panel, panel_rect_);
}

ConfirmationDialog::ConfirmationDialog() {
    // The base constructor has already made the row and OK, so Cancel lands in front of OK.
    Button* cancel = add_cancel_button("Cancel");
    cancel_ = cancel ? cancel->get_instance_id() : 0;
}

Button* ConfirmationDialog::get_cancel_button() const { return dynamic_cast<Button*>(object_from_id(cancel_)); }

}  // namespace eng
