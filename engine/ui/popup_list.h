// PopupList: the list a drop-down opens. It covers the whole screen on its
// own drawing layer (a press outside the list closes it), shows the items
// below (or above) the rect it was opened for, scrolls by wheel and touch
// drag when they do not fit, and reports the chosen item by its index.
// Colours and boxes: the "PopupMenu" theme items (panel, hover, font_color,
// font_hover_color, font_disabled_color, v_separation).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/control.h"

namespace eng {

class CanvasLayer;

class PopupList : public Control {
    ENG_CLASS(PopupList, Control)

    struct Item {
        std::string text;
        bool disabled = false;
        bool separator = false;
    };

    // The popup's layer, above everything the game draws.
    static constexpr int kLayer = 1 << 23;

    PopupList();

    void set_items(std::vector<Item> items);
    const std::vector<Item>& get_items() const { return items_; }
    void set_current(int index) { current_ = index; }
    void set_font_size(int size) { font_size_ = size; }
    // Opens under `tree`'s root, next to `anchor` (screen coordinates).
    void popup(Node& root, const Rect2& anchor);
    // Closes it (emits "popup_hide"); the node stays for the next opening.
    void close();
    bool is_open() const;
    // The list's rect on screen while open.
    Rect2 get_list_rect() const { return list_rect_; }
    // The item at a screen point, or -1.
    int item_at(Vector2 screen_point) const;
    double row_height() const;

protected:
    static void bind_members(ClassInfo& c);
    void _gui_input(InputEvent& event) override;
    void _input(InputEvent& event) override;
    void draw_builtin() override;

private:
    void scroll_by(double pixels);
    void choose(int index);
    double content_height() const;

    std::vector<Item> items_;
    int current_ = -1;
    int hover_ = -1;
    int font_size_ = 0;
    Rect2 list_rect_;
    double scroll_ = 0.0;
    bool pressing_ = false;
    bool dragged_ = false;
    int press_item_ = -1;
    Vector2 press_at_;
    CanvasLayer* layer_ = nullptr;
};

}  // namespace eng
