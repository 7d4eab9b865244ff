// RichTextLabel: text with square-bracket markup (see rich_text_markup.h):
// bold and italic faces with their own sizes (theme font sizes
// normal_font_size, bold_font_size, italics_font_size,
// bold_italics_font_size), colours, sizes, centring and links. Pointing at
// a link emits meta_hover_started(target) (and meta_hover_ended on
// leaving); a click or tap on it emits meta_clicked(target). With
// fit_content the minimum height is the text's; otherwise, with
// scroll_active, a text taller than the label scrolls inside it. With
// selection_enabled a mouse drag selects text (touches keep scrolling).
// Theme: default_color, font_outline_color, outline_size,
// font_shadow_color, shadow_offset_x/y, line_separation, selection_color;
// style "normal".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_markup.h"

namespace eng {

class ScrollBar;

class RichTextLabel : public Control {
    ENG_CLASS(RichTextLabel, Control)

    RichTextLabel();
    explicit RichTextLabel(std::string text);

    // With markup on (the default) the text is parsed; off, shown as written.
    void set_text(std::string text);
    const std::string& get_text() const { return text_; }
    void set_bbcode_enabled(bool on);
    bool is_bbcode_enabled() const { return bbcode_; }
    void append_text(std::string_view markup);
    // Adds plain text (brackets and all).
    void add_text(std::string_view plain);
    void clear() { set_text({}); }
    // The text without its tags.
    const std::string& get_parsed_text() const { return doc_.text; }

    void set_fit_content(bool fit);
    bool is_fit_content_enabled() const { return fit_content_; }
    void set_scroll_active(bool active);
    bool is_scroll_active() const { return scroll_active_; }
    // Keeps the end in view when text is added.
    void set_scroll_follow(bool follow) { scroll_follow_ = follow; }
    bool is_scroll_following() const { return scroll_follow_; }
    void set_autowrap_mode(AutowrapMode mode);
    AutowrapMode get_autowrap_mode() const { return autowrap_; }
    void set_meta_underline(bool underline);
    bool is_meta_underlined() const { return meta_underline_; }
    void set_horizontal_alignment(HorizontalAlignment a);
    HorizontalAlignment get_horizontal_alignment() const { return h_align_; }
    void set_text_direction(TextDirection d);
    TextDirection get_text_direction() const { return direction_; }
    void set_language(std::string language);
    const std::string& get_language() const { return language_; }

    // Selection by mouse drag, in code points of the parsed text.
    void set_selection_enabled(bool enabled);
    bool is_selection_enabled() const { return selection_enabled_; }
    std::string get_selected_text() const;
    int get_selection_from() const;  // -1 when nothing is selected
    int get_selection_to() const;    // one past the last selected code point, or -1
    void select_all();
    void deselect();

    double get_content_height() const;
    double get_content_width() const;
    int get_line_count() const;
    ScrollBar* get_v_scroll_bar() const;
    void scroll_to_top();

    // Links: their targets in order, the target under a point (local
    // coordinates; empty when none) and where a link's first line lies.
    int get_link_count() const { return int(doc_.links.size()); }
    std::string get_link_target(int index) const;
    std::string get_link_at(Vector2 local_point) const;
    Rect2 get_link_rect(int index) const;
    // Where the glyphs of the parsed text's code point at index are drawn, in
    // the label's own coordinates (empty when it draws nothing).
    Rect2 get_character_glyph_rect(int index) const;
    // The link currently pointed at, or empty.
    std::string get_hovered_link() const;

    CursorShape get_cursor_shape(Vector2 local_point) const override;

    struct Layout;  // shaped blocks at one width

protected:
    static void bind_members(ClassInfo& c);
    Vector2 _get_minimum_size() const override;
    void _gui_input(InputEvent& event) override;
    void _gui_cancel() override;
    void _mouse_exited() override;
    void theme_changed() override;
    void size_changed_notify() override;
    void draw_builtin() override;
    bool clips_children() const override;
    Rect2 get_clip_rect() const override;

private:
    void reparse();
    void changed();
    const Layout& layout() const;
    Layout build_layout(double width) const;
    // The spans of the document's runs over one paragraph (code points start .. start + length).
    std::vector<text::TextSpan> paragraph_spans(int start, int length) const;
    Rect2 content_rect() const;
    void update_scroll();
    int link_at(Vector2 local_point) const;
    void set_hovered_link(int link);
    // Code point of the parsed text nearest to a local point.
    int char_index_at(Vector2 local_point) const;
    // One rect per line covering code points first..last of a block, in block coordinates.
    std::vector<Rect2> range_rects(const Layout& layout, std::size_t block, int first, int last) const;
    void set_selection(int from, int to);
    bool scroll_by(double pixels);
    bool scrollable() const;
    void draw_body(CanvasItem& body);

    std::string text_;
    rich_text::Document doc_;
    bool bbcode_ = true;
    bool fit_content_ = false;
    bool scroll_active_ = true;
    bool scroll_follow_ = false;
    AutowrapMode autowrap_ = AutowrapMode::WORD_SMART;
    bool meta_underline_ = true;
    bool selection_enabled_ = false;
    bool selecting_ = false;
    int selection_anchor_ = -1;
    int selection_caret_ = -1;
    HorizontalAlignment h_align_ = HORIZONTAL_ALIGNMENT_LEFT;
    TextDirection direction_ = TEXT_DIRECTION_AUTO;
    std::string language_;

    mutable std::shared_ptr<Layout> layout_;
    ObjectId body_ = 0;
    ObjectId bar_ = 0;
    int hovered_link_ = -1;
    int pressed_link_ = -1;
    bool touch_scrolling_ = false;
    bool pointer_down_ = false;
    Vector2 press_at_;
    Vector2 press_global_;
    double press_scroll_ = 0.0;
};

}  // namespace eng
