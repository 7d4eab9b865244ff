// OptionButton: a drop-down choice. It shows the selected item's text with
// an arrow; a press opens the list, and choosing an item selects it and
// emits item_selected(index). select() by code emits nothing, so it never
// counts as the player's choice.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"

namespace eng {

class PopupList;

class OptionButton : public Button {
    ENG_CLASS(OptionButton, Button)

    OptionButton();
    ~OptionButton() override;

    // id -1 gives the item its index as id.
    void add_item(std::string text, int id = -1);
    void add_separator(std::string text = {});
    void clear();
    void remove_item(int index);
    int get_item_count() const { return int(items_.size()); }
    std::string get_item_text(int index) const;
    void set_item_text(int index, std::string text);
    int get_item_id(int index) const;  // -1 out of range
    void set_item_id(int index, int id);
    int get_item_index(int id) const;  // -1 when no item has it
    Variant get_item_metadata(int index) const;
    void set_item_metadata(int index, Variant metadata);
    void set_item_disabled(int index, bool disabled);
    bool is_item_disabled(int index) const;
    bool is_item_separator(int index) const;

    // -1 clears the selection.
    void select(int index);
    int get_selected() const { return selected_; }
    int get_selected_id() const { return get_item_id(selected_); }
    Variant get_selected_metadata() const { return get_item_metadata(selected_); }

    void show_popup();
    // The list while it exists (after the first opening), else nullptr.
    PopupList* get_popup() const;

protected:
    static void bind_members(ClassInfo& c);
    void _pressed() override;
    double trailing_space() const override;
    void draw_builtin() override;

private:
    struct Item {
        std::string text;
        int id = -1;
        bool disabled = false;
        bool separator = false;
        Variant metadata;
    };
    bool valid(int index) const { return index >= 0 && index < int(items_.size()); }
    void show_selected_text();
    void on_popup_index(int index);

    std::vector<Item> items_;
    int selected_ = -1;
    ObjectId popup_ = 0;
};

}  // namespace eng
