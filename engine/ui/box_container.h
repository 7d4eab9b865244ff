// Rows and columns: children side by side along one axis, `separation`
// pixels apart. Children with the EXPAND flag share the spare room by their
// stretch ratios (none shrinks below its minimum); without any, the group
// sits at the begin, centre or end by `alignment`. In right-to-left layout a
// row starts at the right edge (the first child rightmost).
#pragma once

#include "engine/ui/container.h"

namespace eng {

class BoxContainer : public Container {
    ENG_CLASS(BoxContainer, Container)

    enum AlignmentMode : int { ALIGNMENT_BEGIN, ALIGNMENT_CENTER, ALIGNMENT_END };

    explicit BoxContainer(bool vertical = false) : vertical_(vertical) {}

    void set_alignment(AlignmentMode alignment);
    AlignmentMode get_alignment() const { return alignment_; }
    void set_vertical(bool vertical);
    bool is_vertical() const { return vertical_; }
    // Shorthand for the "separation" theme constant.
    int get_separation() const { return get_theme_constant("separation"); }

protected:
    static void bind_members(ClassInfo& c);
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;

private:
    bool vertical_;
    AlignmentMode alignment_ = ALIGNMENT_BEGIN;
};

class HBoxContainer : public BoxContainer {
    ENG_CLASS(HBoxContainer, BoxContainer)
    HBoxContainer() : BoxContainer(false) {}
};

class VBoxContainer : public BoxContainer {
    ENG_CLASS(VBoxContainer, BoxContainer)
    VBoxContainer() : BoxContainer(true) {}
};

}  // namespace eng
