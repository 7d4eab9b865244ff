// LineEdit: one line of text input. Typed characters, input-method text and
// the editing keys (Backspace, Delete, Left, Right, Home, End, with Shift to
// select, Ctrl+A) change it while it has the focus; Enter emits
// text_submitted(text). Changes by the player emit text_changed(new_text);
// set_text does not. max_length (in characters, 0: none) cuts what does not
// fit and reports it with text_change_rejected. A secret field shows
// secret_character instead of each character, input-method text included. Theme: font_color,
// font_placeholder_color, font_uneditable_color, caret_color,
// selection_color, clear_button_color, font_outline_color, outline_size,
// minimum_character_width, font_size; styles normal, focus, read_only.
#pragma once

#include <string>

#include "engine/ui/control.h"

namespace eng {

class LineEdit : public Control {
    ENG_CLASS(LineEdit, Control)

    LineEdit();

    void set_text(std::string text);
    const std::string& get_text() const { return text_; }
    void set_placeholder(std::string text);
    const std::string& get_placeholder() const { return placeholder_; }
    void set_max_length(int length);
    int get_max_length() const { return max_length_; }
    void set_editable(bool editable);
    bool is_editable() const { return editable_; }
    void set_secret(bool secret);
    bool is_secret() const { return secret_; }
    void set_secret_character(std::string c);
    const std::string& get_secret_character() const { return secret_char_; }
    void set_clear_button_enabled(bool on);
    bool is_clear_button_enabled() const { return clear_button_; }
    void set_horizontal_alignment(HorizontalAlignment a);
    HorizontalAlignment get_horizontal_alignment() const { return align_; }
    void set_select_all_on_focus(bool on) { select_all_on_focus_ = on; }
    bool is_select_all_on_focus() const { return select_all_on_focus_; }
    void set_virtual_keyboard_enabled(bool on) { virtual_keyboard_ = on; }
    bool is_virtual_keyboard_enabled() const { return virtual_keyboard_; }
    // Where the text and the placeholder show, less the clear button's room.
    Rect2 get_text_rect() const { return content_rect(); }

    // Caret and selection positions count characters.
    void set_caret_column(int column);
    int get_caret_column() const { return caret_; }
    void select(int from = 0, int to = -1);
    void select_all() { select(0, -1); }
    void deselect();
    bool has_selection() const { return sel_from_ != sel_to_; }
    std::string get_selected_text() const;
    // Inserts at the caret as if typed (signals included).
    void insert_text_at_caret(std::string_view text);
    void delete_text(int from, int to);
    void clear();
    // The composition an input method is showing at the caret.
    const std::string& get_ime_text() const { return ime_; }

protected:
    static void bind_members(ClassInfo& c);
    Vector2 _get_minimum_size() const override;
    void _gui_input(InputEvent& event) override;
    void _focus_entered() override;
    void _focus_exited() override;
    void theme_changed() override;
    void size_changed_notify() override;
    void draw_builtin() override;
    // The text is drawn by an inner child, clipped to the content rect.
    bool clips_children() const override { return true; }
    Rect2 get_clip_rect() const override { return content_rect(); }

private:
    int length() const;
    std::string shown_text() const;
    Rect2 content_rect() const;
    Rect2 clear_button_rect() const;
    text::TextOptions text_options() const;
    double caret_x(int column) const;
    int column_at(double x) const;
    void keep_caret_visible();
    void replace_selection(std::string_view with);
    void move_caret(int column, bool extend);
    void changed_by_player();
    void refresh();
    void draw_text(CanvasItem& body);

    std::string text_;
    std::string placeholder_;
    int max_length_ = 0;
    bool editable_ = true;
    bool secret_ = false;
    std::string secret_char_ = "\u2022";
    bool clear_button_ = false;
    HorizontalAlignment align_ = HORIZONTAL_ALIGNMENT_LEFT;
    bool select_all_on_focus_ = false;
    bool virtual_keyboard_ = true;
    int caret_ = 0;
    int sel_from_ = 0, sel_to_ = 0;
    int sel_anchor_ = 0;
    double scroll_x_ = 0.0;
    std::string ime_;
    bool clear_pressed_ = false;
    bool selecting_ = false;
    ObjectId body_ = 0;
};

}  // namespace eng
