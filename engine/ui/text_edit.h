// TextEdit: a multi-line text box. Typing, input-method text, Enter (a new
// line), Backspace, Delete and the arrow, Home and End keys edit it while
// it has the focus; lines wrap at word boundaries with wrap_mode BOUNDARY.
// A text taller than the box scrolls (wheel, and it follows the caret).
// Changes by the player emit text_changed; set_text does not. Theme: as
// LineEdit, plus line_spacing.
#pragma once

#include <string>

#include "engine/ui/control.h"

namespace eng {

class TextEdit : public Control {
    ENG_CLASS(TextEdit, Control)

    enum LineWrappingMode : int { LINE_WRAPPING_NONE, LINE_WRAPPING_BOUNDARY };

    TextEdit();

    void set_text(std::string text);
    const std::string& get_text() const { return text_; }
    void set_placeholder(std::string text);
    const std::string& get_placeholder() const { return placeholder_; }
    void set_editable(bool editable);
    bool is_editable() const { return editable_; }
    void set_line_wrapping_mode(LineWrappingMode mode);
    LineWrappingMode get_line_wrapping_mode() const { return wrap_; }

    // Lines as written (split at line breaks).
    int get_line_count() const;
    std::string get_line(int line) const;
    // The caret as a character index into the whole text.
    void set_caret_index(int index);
    int get_caret_index() const { return caret_; }
    int get_caret_line() const;
    int get_caret_column() const;
    void insert_text_at_caret(std::string_view text);
    void clear();
    double get_v_scroll() const { return scroll_y_; }

protected:
    static void bind_members(ClassInfo& c);
    Vector2 _get_minimum_size() const override;
    void _gui_input(InputEvent& event) override;
    void _focus_exited() override;
    void size_changed_notify() override;
    void theme_changed() override;
    void draw_builtin() override;
    bool clips_children() const override { return true; }
    Rect2 get_clip_rect() const override { return content_rect(); }

private:
    int length() const;
    Rect2 content_rect() const;
    std::shared_ptr<const text::TextLayout> text_layout() const;
    void edit(int from, int to, std::string_view insert);
    void move_caret(int index);
    void move_vertically(int lines);
    void keep_caret_visible();
    void refresh();
    void draw_text(CanvasItem& body);

    std::string text_;
    std::string placeholder_;
    bool editable_ = true;
    LineWrappingMode wrap_ = LINE_WRAPPING_NONE;
    int caret_ = 0;
    double scroll_y_ = 0.0;
    std::string ime_;
    ObjectId body_ = 0;
};

}  // namespace eng
