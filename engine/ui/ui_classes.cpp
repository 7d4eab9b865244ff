/*
 * Fills the class registry with the control kinds in one pass, then adds a hook that installs the
 * input dispatcher on scene trees as they are created. The includes are needed because
 * registration is a template over the complete class.
 */
#include "engine/ui/ui_classes.h"

#include "engine/scene/class_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/accept_dialog.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui_dispatch.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/link_button.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/popup_list.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/text_edit.h"
#include "engine/ui/texture_button.h"
#include "engine/ui/texture_rect.h"

namespace eng {

// Run this once at startup, before the first SceneTree is made: the hook acts at a tree's
// creation, and each further call would add another hook. A new control kind needs its include
// above and a line here before scene files can create it by name. The shown bases come ahead of
// the classes built on them, such as Control before TextureRect and BaseButton before
// TextureButton; keep to that when adding one.
void register_ui_classes() {
    using class_registry::register_class;
    register_class<Control>();
    register_class<Container>();
    register_class<BoxContainer>();
    register_class<HBoxContainer>();
    register_class<VBoxContainer>();
    register_class<GridContainer>();
    register_class<MarginContainer>();
    register_class<CenterContainer>();
    register_class<Panel>();
    register_class<PanelContainer>();
    register_class<ColorRect>();
    register_class<TextureRect>();
    register_class<Label>();
    register_class<BaseButton>();
    register_class<Button>();
    register_class<CheckBox>();
    register_class<LinkButton>();
    register_class<TextureButton>();
    register_class<OptionButton>();
    register_class<PopupList>();
    register_class<Range>();
    register_class<ScrollBar>();
    register_class<VScrollBar>();
    register_class<HScrollBar>();
    register_class<ScrollContainer>();
    register_class<RichTextLabel>();
    register_class<LineEdit>();
    register_class<TextEdit>();
    register_class<AcceptDialog>();
    register_class<ConfirmationDialog>();
    // Every tree gets the control-aware input dispatcher from the start.
    SceneTree::add_creation_hook([](SceneTree& tree) { gui::install(tree); });
}

}  // namespace eng
