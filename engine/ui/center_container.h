// Keeps each child at its minimum size in its middle (or, with
// use_top_left, centred on its top-left corner).
#pragma once

#include "engine/ui/container.h"

namespace eng {

class CenterContainer : public Container {
    ENG_CLASS(CenterContainer, Container)

    void set_use_top_left(bool on);
    bool is_using_top_left() const { return use_top_left_; }

protected:
    static void bind_members(ClassInfo& c);
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;

private:
    bool use_top_left_ = false;
};

}  // namespace eng
