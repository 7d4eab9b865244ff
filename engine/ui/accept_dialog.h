// AcceptDialog: a small modal dialog. While open it covers the screen (a
// dimmed backdrop that swallows the pointer), and shows a panel with a
// title, the dialog text and any controls added as its children (laid out
// in a column in the panel's middle), and a row of buttons with OK last.
// OK emits "confirmed" and closes; Escape (ui_cancel) emits "canceled"
// and closes. Theme: "panel" style, title_color, title_font_size,
// dim_color, buttons_separation.
#pragma once

#include <string>

#include "engine/ui/container.h"

namespace eng {

class Button;
class Label;
class HBoxContainer;

class AcceptDialog : public Container {
    ENG_CLASS(AcceptDialog, Container)

    AcceptDialog();

    void set_title(std::string title);
    std::string get_title() const;
    void set_text(std::string text);
    std::string get_text() const;
    void set_ok_button_text(std::string text);
    std::string get_ok_button_text() const;
    void set_hide_on_ok(bool hide) { hide_on_ok_ = hide; }
    bool get_hide_on_ok() const { return hide_on_ok_; }

    // Opens with the panel of this size (its minimum at least), centred.
    void popup_centered(Vector2 size = {});
    // Opens with the panel at this share of the viewport, centred.
    void popup_centered_ratio(double ratio = 0.8);
    void close();
    bool is_open() const { return is_visible(); }
    Rect2 get_panel_rect() const { return panel_rect_; }

    Button* get_ok_button() const;
    Label* get_label() const;
    // Adds a button to the row; its press emits custom_action(action) (when
    // action is not empty) and leaves the dialog open.
    Button* add_button(std::string text, bool right = false, std::string action = {});
    // A button that cancels: emits "canceled" and closes.
    Button* add_cancel_button(std::string text);

protected:
    static void bind_members(ClassInfo& c);
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;
    void _input(InputEvent& event) override;
    void _gui_input(InputEvent& event) override;
    void draw_builtin() override;
    void visibility_changed_notify(bool visible_in_tree) override;

    void on_ok();
    void on_cancel();

private:
    Vector2 panel_minimum() const;
    void open_with(Vector2 panel_size);

    ObjectId title_ = 0, text_ = 0, row_ = 0, ok_ = 0;
    bool hide_on_ok_ = true;
    Vector2 wanted_size_;
    Rect2 panel_rect_;
};

// ConfirmationDialog: an AcceptDialog with a Cancel button before OK.
class ConfirmationDialog : public AcceptDialog {
    ENG_CLASS(ConfirmationDialog, AcceptDialog)

    ConfirmationDialog();
    Button* get_cancel_button() const;

private:
    ObjectId cancel_ = 0;
};

}  // namespace eng
