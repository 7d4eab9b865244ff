// Construction of the Review screen and its picture-card layout and styles.
#include <cmath>

#include "engine/input/pointer_events.h"
#include "engine/render/style_box_flat.h"
#include "engine/scene/engine_signals.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/scroll_bar.h"
#include "game/hub/colour_mix.h"
#include "game/review/review_card_layout.h"
#include "game/review/review_screen.h"

namespace game::review {

namespace {

// The resting colours and corner radius of one button. apply_glossy_style() derives the hover,
// pressed and disabled looks from fill, so a new button needs only these three values.
struct ButtonLook {
    eng::Color fill, border;
    int radius;
};

// The three answers, then PREVIOUS, REPEAT, DICTIONARY, NEXT and CLOSE.
const std::array<ButtonLook, 3> answer_looks{{
    {{0.06, 0.58, 0.1, 0.98}, {1.0, 0.86, 0.3, 1.0}, 16},
    {{0.05, 0.28, 0.72, 0.98}, {1.0, 0.86, 0.3, 1.0}, 16},
    {{0.55, 0.14, 0.72, 0.98}, {1.0, 0.86, 0.3, 1.0}, 16},
}};
// One button of the bottom row. The fixed text is the caption when text_key is empty or the host
// returns no word for it. min_size serves only when build() creates the button, since style_page()
// later sets a width from the column and a height of 74.
struct ActionButton {
    std::string_view text;
    eng::Vector2 min_size;
    ButtonLook look;
    std::string_view sign, text_key;  // a word the host has in the player's language follows the sign
};
// The position in this table ties three things together: the caption and look here, the handler in
// the presses array of build(), and the slot in actions_. Reordering one without the others gives
// a button the wrong action.
const std::array<ActionButton, 5> action_buttons{{
    {"←  PREVIOUS", {200, 64}, {{0.025, 0.19, 0.24, 0.98}, {1.0, 0.78, 0.24, 1.0}, 14}, {}, {}},
    {"↻  REPEAT", {180, 64}, {{0.05, 0.46, 0.12, 0.98}, {1.0, 0.92, 0.28, 1.0}, 14}, {}, {}},
    {"📖  DICTIONARY", {215, 64}, {{0.05, 0.26, 0.48, 0.98}, {1.0, 0.92, 0.42, 1.0}, 14}, {}, {}},
    {"NEXT  →", {190, 64}, {{0.025, 0.19, 0.24, 0.98}, {1.0, 0.78, 0.24, 1.0}, 14}, {}, {}},
    {"✕  CLOSE", {185, 64}, {{0.38, 0.04, 0.04, 0.98}, {1.0, 0.22, 0.18, 1.0}, 14}, "✕  ", "close"},
}};

// A translated caption is the sign followed by the host's word, which is why the sign is kept
// apart from the fixed text. style_page() calls this again on each pass, so a word that has
// changed in the host appears after the next layout.
std::string action_text(ReviewHost& host, const ActionButton& button) {
    if (button.text_key.empty()) return std::string(button.text);
    const std::string word = host.interface_text(button.text_key);
    return word.empty() ? std::string(button.text) : std::string(button.sign) + word;
}

const eng::Color outline_dark{0.0, 0.03, 0.04, 1.0};

// The five action buttons: one row of 210-pixel buttons where it fits, else
// rows of three, and on a phone rows of two with a smaller font, so that no
// label runs past its button or the page.
struct ActionRowLook {
    // The width is that of a single button, not of the whole row.
    int columns;
    double width;
    int font_size;
};
// Picks the widest arrangement that fits the column. Five buttons need 5 * 210 + 4 * 10 = 1090
// pixels and three need 650, so a column of 700 gets three columns at font size 26.
ActionRowLook action_row_look(double column_width) {
    // The gap must equal the h_separation that build() gives the action row, or the computed rows
    // would no longer match the space the grid takes.
    constexpr double gap = 10, width = 210;
    if (column_width >= 5 * width + 4 * gap) return {5, width, 34};
    if (column_width >= 3 * width + 2 * gap) return {3, width, 26};
    // Rounding down keeps both buttons and their gap inside the column: a width of 375 gives 182
    // each, and 2 * 182 + 10 = 374.
    return {2, std::floor((column_width - gap) / 2), 18};
}

// Writes the colours and one style box per button state as theme overrides. style_page() runs it
// for each answer and action button on every full layout pass, replacing the overrides set before.
// A null button is ignored.
void apply_glossy_style(eng::Button* button, const ButtonLook& look) {
    if (button == nullptr) return;
    button->add_theme_color_override("font_color", {1.0, 1.0, 0.94, 1.0});
    button->add_theme_color_override("font_hover_color", {1.0, 1.0, 1.0, 1.0});
    button->add_theme_color_override("font_pressed_color", {1.0, 0.92, 0.4, 1.0});
    button->add_theme_color_override("font_outline_color", outline_dark);
    button->add_theme_constant_override("outline_size", 4);
    // Room between a button's text and its border.
    auto padded = [](eng::Ref<eng::StyleBoxFlat> style) {
        // Only the left and right margins are set here; the button's height comes from its minimum
        // size.
        style->set_content_margin(eng::SIDE_LEFT, 12);
        style->set_content_margin(eng::SIDE_RIGHT, 12);
        return style;
    };
    // Shared by the normal, hover and pressed boxes, so those three differ only in fill and
    // border. The radius comes from the captured look, and the shadow falls 3 pixels downwards.
    auto shadowed = [&](const eng::Color& fill, const eng::Color& border) {
        auto style = padded(eng::make_flat_style(fill, border, 2, look.radius));
        style->set_shadow_color({0, 0, 0, 0.44});
        style->set_shadow_size(8);
        style->set_shadow_offset({0, 3});
        return style;
    };
    // Hover lightens the fill by 0.18 and swaps the border for a bright yellow, while pressed
    // darkens the fill by the same amount and keeps the button's own border.
    auto normal = shadowed(look.fill, look.border);
    auto hover = shadowed(game::hub::lightened(look.fill, 0.18), {1.0, 0.98, 0.44, 1.0});
    auto pressed = shadowed(game::hub::darkened(look.fill, 0.18), look.border);
    button->add_theme_stylebox_override("normal", normal);
    button->add_theme_stylebox_override("hover", hover);
    button->add_theme_stylebox_override("pressed", pressed);
    // Focus uses the same style box as hover, so a button reached by keyboard stands out just as
    // one under the pointer does.
    button->add_theme_stylebox_override("focus", hover);
    // Answered and end-of-list buttons keep their colour, only dimmed.
    auto disabled = padded(eng::make_flat_style(game::hub::darkened(look.fill, 0.35), look.border, 2, look.radius));
    // This box goes through padded() but not shadowed(), so a disabled button lies flat on the
    // page. Its 0.35 darkening is about twice that of a pressed one, which keeps the two states
    // apart.
    button->add_theme_stylebox_override("disabled", disabled);
}

// Walks the tree below the owner and styles each vertical scroll bar it meets. It descends through
// Control children only, so a bar beneath a node of another kind is not reached.
void style_scrollbars(eng::Node* owner) {
    for (eng::Node* child : owner->get_children()) {
        // The bar is tested before the general Control case, so that it gets styled instead of
        // merely being searched for children.
        if (auto* bar = dynamic_cast<eng::VScrollBar*>(child)) {
            bar->set_custom_minimum_size({12, 0});
            bar->set_modulate({1, 1, 1, 0.98});
            // One grabber box serves all three states, so the bar does not change its look while
            // hovered or dragged.
            auto grabber = eng::make_flat_style({0.95, 0.95, 0.92, 0.92}, {0, 0, 0, 0}, 0, 8);
            for (const char* state : {"grabber", "grabber_highlight", "grabber_pressed"}) {
                bar->add_theme_stylebox_override(state, grabber);
            }
            bar->add_theme_stylebox_override("scroll", eng::make_flat_style({0.0, 0.03, 0.04, 0.28}, {0, 0, 0, 0}, 0, 8));
        } else if (dynamic_cast<eng::Control*>(child) != nullptr) {
            style_scrollbars(child);
        }
    }
}

// A centred label that wraps at word boundaries, already added to its parent. The default size of
// -1 leaves the font size alone, which suits the header and the quiz question because the layout
// passes set theirs later.
eng::Label* make_label(eng::Node* parent, int font_size = -1) {
    auto* label = new eng::Label();
    label->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    label->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
    if (font_size > 0) label->add_theme_font_size_override("font_size", font_size);
    parent->add_child(label);
    return label;
}

}  // namespace

// Creates the whole widget tree and hands each node to its parent, keeping only weak references;
// that is why the other methods test a reference before using it. The order of the add_child calls
// on the content column is the order on the page: header, picture, replay, lesson, quiz, spacer,
// actions.
void ReviewScreen::build() {
    eng::Node* root = host_.screen_root();
    // A missing screen root leaves everything untouched, so a later call can still build. A second
    // call while the panel exists does nothing, which prevents duplicate widgets and signal
    // connections.
    if (is_built() || root == nullptr) return;
    auto* panel = new eng::Panel();
    panel->set_name("ReviewPanel");
    // Hidden before it joins the tree, so the unfinished page is not shown.
    panel->hide();
    root->add_child(panel);
    panel_ = panel;

    auto* scroll = new eng::ScrollContainer();
    scroll->set_name("ReviewFullScrollAAA");
    // With sideways scrolling off, the page has to fit its column, which is why style_page()
    // limits the widths of the answer and action buttons.
    scroll->set_horizontal_scroll_mode(eng::ScrollContainer::SCROLL_MODE_DISABLED);
    scroll->set_vertical_scroll_mode(eng::ScrollContainer::SCROLL_MODE_SHOW_ALWAYS);
    // Moving the focus to a button further down does not make the page jump.
    scroll->set_follow_focus(false);
    scroll->set_clip_contents(true);
    // The left offset of 14 belongs with the 28 that style_page() takes off the frame width: 14
    // pixels remain on either side.
    scroll->set_position({14, 10});
    // The handler reaches the screen through this, as do the other handlers connected below, so
    // the screen object must stay in place for as long as the widgets can emit signals.
    scroll->connect(eng::signals::gui_input, eng::Callable::from(scroll, [this](const eng::Ref<eng::InputEvent>& event) {
        if (event) on_scroll_input(*event);
    }));
    panel->add_child(scroll);
    scroll_ = scroll;

    auto* content = new eng::VBoxContainer();
    content->set_name("ReviewFullContentAAA");
    content->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    content->set_alignment(eng::BoxContainer::ALIGNMENT_BEGIN);
    scroll->add_child(content);
    content_ = content;

    auto* header = make_label(content);
    header->add_theme_color_override("font_color", {1.0, 1.0, 0.96, 1.0});
    header_ = header;

    auto* preview = new eng::TextureRect();
    preview->set_name("ReviewPuzzlePreview");
    preview->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    preview->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    // The texture's own size does not count towards the layout, so the minimum height set by the
    // layout passes and by the zoom decides how large the picture is.
    preview->set_expand_mode(eng::TextureRect::EXPAND_IGNORE_SIZE);
    preview->set_stretch_mode(eng::TextureRect::STRETCH_KEEP_ASPECT_CENTERED);
    preview->connect(eng::signals::gui_input, eng::Callable::from(preview, [this](const eng::Ref<eng::InputEvent>& event) {
        if (event) on_preview_input(*event);
    }));
    content->add_child(preview);
    preview_ = preview;

    auto* replay_panel = new eng::PanelContainer();
    replay_panel->set_name("ReviewPlayablePuzzleReplayAAA");
    replay_panel->hide();
    replay_panel->set_h_size_flags(eng::Control::SIZE_SHRINK_CENTER);
    // PASS lets input that the replay does not consume travel on to its parents, so the wheel can
    // still scroll the page while the pointer is over the replay.
    replay_panel->set_mouse_filter(eng::Control::MOUSE_FILTER_PASS);
    replay_panel->add_theme_stylebox_override("panel", eng::make_flat_style({0, 0, 0, 0}, {1.0, 0.86, 0.15, 0.75}, 1, 10));
    content->add_child(replay_panel);
    replay_panel_ = replay_panel;
    auto* replay_column = new eng::VBoxContainer();
    replay_column->set_name("ReviewPlayablePuzzleVBox");
    replay_column->add_theme_constant_override("separation", 10);
    replay_column->set_mouse_filter(eng::Control::MOUSE_FILTER_PASS);
    replay_panel->add_child(replay_column);
    auto* status = make_label(replay_column, 20);
    status->set_name("ReviewPlayableStatus");
    status->add_theme_color_override("font_color", {1.0, 0.95, 0.35, 1.0});
    replay_status_ = status;
    auto* board = new eng::Control();
    board->set_name("ReviewPlayableDragBoard");
    // Anything drawn beyond the board's rectangle is cut off instead of covering the lesson text.
    board->set_clip_contents(true);
    board->set_mouse_filter(eng::Control::MOUSE_FILTER_PASS);
    board->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    board->set_v_size_flags(eng::Control::SIZE_EXPAND_FILL);
    replay_column->add_child(board);
    replay_board_ = board;
    // The replay gets its panel, board and status label only once all three exist and are in the
    // tree. It works on the same nodes that the weak references here point to.
    replay_.attach(replay_panel, board, status);

    auto* lesson = new eng::RichTextLabel();
    lesson->set_bbcode_enabled(true);
    // The label grows to the height of its text and has no scrolling of its own, so the lesson
    // moves with the page as one piece.
    lesson->set_fit_content(true);
    lesson->set_scroll_active(false);
    lesson->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    lesson->set_mouse_filter(eng::Control::MOUSE_FILTER_PASS);
    lesson->add_theme_constant_override("line_separation", 12);
    // The meta value is the payload of the link under the pointer. It is turned into a string
    // here, so the hover and click handlers deal with plain text only.
    lesson->connect(eng::signals::meta_hover_started,
                    eng::Callable::from(lesson, [this](const eng::Variant& meta) { on_word_hover(meta.to_string()); }));
    lesson->connect(eng::signals::meta_clicked,
                    eng::Callable::from(lesson, [this](const eng::Variant& meta) { on_word_click(meta.to_string()); }));
    content->add_child(lesson);
    lesson_text_ = lesson;

    auto* quiz_box = new eng::PanelContainer();
    quiz_box->set_name("SmartMemoryAnswerBox");
    quiz_box->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    content->add_child(quiz_box);
    quiz_box_ = quiz_box;
    auto* quiz_column = new eng::VBoxContainer();
    quiz_column->add_theme_constant_override("separation", 10);
    quiz_box->add_child(quiz_column);
    quiz_question_ = make_label(quiz_column);
    auto* answer_row = new eng::HBoxContainer();
    answer_row->set_alignment(eng::BoxContainer::ALIGNMENT_CENTER);
    answer_row->add_theme_constant_override("separation", 14);
    quiz_column->add_child(answer_row);
    for (int i = 0; i < 3; ++i) {
        eng::Button* button = host_.make_button("ANSWER", {300, 60});
        // The index is captured by value, so each button reports its own position, 0 to 2, to
        // answer().
        button->connect(eng::signals::pressed, eng::Callable::from(button, [this, i] { answer(i); }));
        answer_row->add_child(button);
        answers_[std::size_t(i)] = button;
    }

    auto* spacer = new eng::Control();
    spacer->set_name("ReviewBottomReadingSafeSpaceAAA");
    // The spacer is empty room and must not catch presses or the wheel.
    spacer->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    content->add_child(spacer);
    spacer_ = spacer;

    // A grid, so the five buttons take two rows where one row would not fit.
    auto* action_row = new eng::GridContainer();
    action_row->set_name("ReviewActionRow");
    // Starts as a single row of five; style_page() lowers the column count when the page is too
    // narrow for it.
    action_row->set_columns(int(action_buttons.size()));
    action_row->set_h_size_flags(eng::Control::SIZE_SHRINK_CENTER);
    action_row->add_theme_constant_override("h_separation", 10);
    action_row->add_theme_constant_override("v_separation", 10);
    content->add_child(action_row);
    action_row_ = action_row;
    // Listed in the order of action_buttons, because the loop below pairs the two by index.
    const std::array<void (ReviewScreen::*)(), 5> presses{&ReviewScreen::previous, &ReviewScreen::repeat,
                                                           &ReviewScreen::open_dictionary, &ReviewScreen::next,
                                                           &ReviewScreen::leave};
    for (std::size_t i = 0; i < action_buttons.size(); ++i) {
        eng::Button* button = host_.make_button(action_text(host_, action_buttons[i]), action_buttons[i].min_size);
        const auto press = presses[i];
        button->connect(eng::signals::pressed, eng::Callable::from(button, [this, press] { (this->*press)(); }));
        action_row->add_child(button);
        actions_[i] = button;
    }
    // Comes last, when all the widgets and their references are in place for the first filling of
    // the page.
    refresh();
}

// Runs two passes over the same widgets. The first sets the basic sizes, then style_page()
// overrides most of them and adds colours and styles. Where style_page() declines a viewport, the
// result of the first pass stands.
void ReviewScreen::apply_layout() {
    const eng::Vector2 viewport = viewport_size();
    // Only a viewport with no positive side counts as unknown. A size of 0 by 0 is laid out by the
    // first pass as 1920 by 1080 without the mobile form, and style_page() then returns early.
    const bool has_viewport = viewport.x > 0 || viewport.y > 0;
    mobile_layout_ = has_viewport && review_mobile_view(viewport);
    apply_first_layout(has_viewport ? viewport : eng::Vector2{1920, 1080}, mobile_layout_);
    style_page(viewport);
}

// Applies the sizes that review_first_layout() works out for the viewport. Without a panel nothing
// happens, while any other widget that is gone is skipped on its own.
void ReviewScreen::apply_first_layout(eng::Vector2 viewport, bool mobile) {
    eng::Panel* panel = panel_.get();
    if (panel == nullptr) return;
    const ReviewFirstLayout layout = review_first_layout(viewport, mobile);
    panel->set_anchors_preset(eng::Control::PRESET_TOP_LEFT);
    panel->set_position(layout.frame.position);
    panel->set_size(layout.frame.size);
    if (eng::Label* header = header_.get()) header->add_theme_font_size_override("font_size", layout.header_font);
    if (eng::TextureRect* preview = preview_.get()) preview->set_custom_minimum_size({0, layout.preview_min_height});
    show_lesson_text(viewport);
    if (eng::RichTextLabel* lesson = lesson_text_.get()) {
        lesson->set_custom_minimum_size({0, layout.lesson_min_height});
        lesson->add_theme_font_size_override("normal_font_size", layout.lesson_font);
        lesson->add_theme_font_size_override("bold_font_size", layout.lesson_bold_font);
    }
    if (eng::PanelContainer* quiz_box = quiz_box_.get()) quiz_box->set_custom_minimum_size({0, layout.quiz_min_height});
    for (const eng::WeakRef<eng::Button>& answer : answers_) {
        if (eng::Button* button = answer.get()) {
            button->set_custom_minimum_size(layout.answer_button);
            button->add_theme_font_size_override("font_size", layout.answer_font);
        }
    }
}

// Reacts to a left mouse press or a touch press. Releases, other buttons and movement are ignored,
// so letting go does not undo the zoom that the press caused.
void ReviewScreen::on_preview_input(const eng::InputEvent& event) {
    const auto* mouse = dynamic_cast<const eng::InputEventMouseButton*>(&event);
    const auto* touch = dynamic_cast<const eng::InputEventScreenTouch*>(&event);
    const bool left_press = mouse != nullptr && mouse->is_pressed() && mouse->get_button_index() == eng::MouseButton::Left;
    if (left_press || (touch != nullptr && touch->is_pressed())) toggle_preview_zoom();
}

// There is no zoom flag: the present minimum height tells which state the picture is in. A layout
// pass writes that height anew and so also resets the zoom.
void ReviewScreen::toggle_preview_zoom() {
    eng::TextureRect* preview = preview_.get();
    if (preview == nullptr) return;
    const double height = preview->get_custom_minimum_size().y;
    if (mobile_layout_) {
        // The threshold lies between the two heights, so presses alternate: 320 is below 440 and
        // becomes 520, and 520 is not and returns to 320. The wide layout does the same with 460
        // and 540 around 500.
        preview->set_custom_minimum_size({0, height < 440 ? 520.0 : 320.0});
    } else {
        preview->set_custom_minimum_size({1280, height < 500 ? 540.0 : 460.0});
    }
}

// The second layout pass, whose values win over those of the first. It may run any number of
// times, because it assigns sizes and overrides without adding nodes.
void ReviewScreen::style_page(eng::Vector2 viewport) {
    eng::Panel* panel = panel_.get();
    // A viewport with a side of one pixel or less has no usable page size, so the earlier layout
    // is kept.
    if (panel == nullptr || viewport.x <= 1 || viewport.y <= 1) return;
    const ReviewCardLayout layout = review_card_layout(viewport);
    panel->set_anchors_preset(eng::Control::PRESET_TOP_LEFT);
    panel->set_position(layout.frame.position);
    panel->set_size(layout.frame.size);
    panel->set_z_index(265);
    auto frame_style = eng::make_flat_style({0.012, 0.145, 0.175, 0.985}, {1.0, 0.74, 0.18, 1.0}, 4, 18);
    panel->add_theme_stylebox_override("panel", frame_style);

    if (eng::ScrollContainer* scroll = scroll_.get()) {
        // Takes off the 14 pixels on each side, so a frame 1000 wide holds a scroll area of 972.
        // The minimum and the actual size are set alike, so the area neither shrinks nor waits for
        // another layout.
        scroll->set_custom_minimum_size({layout.frame.size.x - 28, layout.scroll_height});
        scroll->set_size({layout.frame.size.x - 28, layout.scroll_height});
        // Input over the page stops here and does not reach what lies behind the screen.
        scroll->set_mouse_filter(eng::Control::MOUSE_FILTER_STOP);
        style_scrollbars(scroll);
    }
    if (eng::VBoxContainer* content = content_.get()) {
        content->set_custom_minimum_size({layout.column_width, 0});
        content->add_theme_constant_override("separation", layout.compact ? 1 : 2);
    }
    if (eng::Label* header = header_.get()) {
        header->add_theme_font_size_override("font_size", layout.header_font);
        header->add_theme_color_override("font_outline_color", {0.0, 0.025, 0.035, 1.0});
        header->add_theme_constant_override("outline_size", 5);
    }
    if (eng::TextureRect* preview = preview_.get()) {
        // Sized even though it is hidden just below, so the height is already in place when the
        // picture is shown again.
        preview->set_custom_minimum_size({layout.column_width, layout.preview_height});
        // The page always shows the snapshot's own picture through the replay;
        // the static picture returns only after paging.
        preview->set_texture(nullptr);
        preview->hide();
    }
    show_lesson_text(viewport);
    if (eng::RichTextLabel* lesson = lesson_text_.get()) {
        lesson->set_custom_minimum_size({0, layout.lesson_min_height});
        lesson->add_theme_font_size_override("normal_font_size", layout.lesson_font);
        lesson->add_theme_font_size_override("bold_font_size", layout.lesson_bold_font);
        lesson->add_theme_color_override("default_color", {1.0, 0.98, 0.9, 1.0});
        lesson->add_theme_color_override("font_outline_color", {0.0, 0.03, 0.04, 1.0});
        lesson->add_theme_constant_override("outline_size", 5);
        style_scrollbars(lesson);
    }
    if (eng::PanelContainer* quiz_box = quiz_box_.get()) {
        quiz_box->set_custom_minimum_size({0, layout.quiz_min_height});
        quiz_box->add_theme_stylebox_override("panel", eng::make_flat_style({0.01, 0.125, 0.15, 0.98}, {1.0, 0.78, 0.23, 1.0}, 2, 16));
    }
    if (eng::Label* question = quiz_question_.get()) {
        question->add_theme_font_size_override("font_size", layout.question_font);
        question->add_theme_color_override("font_color", {1.0, 0.95, 0.36, 1.0});
        question->add_theme_color_override("font_outline_color", {0.0, 0.03, 0.04, 1.0});
        question->add_theme_constant_override("outline_size", 5);
    }
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        eng::Button* button = answers_[i].get();
        if (button == nullptr) continue;
        // Three answers and their two gaps never push the page past its column.
        const double fitting_width = std::floor((layout.column_width - 2 * 14) / 3);
        // The 14 is the separation of the answer row. A column of 600 allows floor((600 - 28) / 3)
        // = 190 per button, 598 in all, and the layout's own width is used only when it is
        // smaller.
        button->set_custom_minimum_size({std::min(layout.answer_button.x, fitting_width), layout.answer_button.y});
        // The minimum is only a lower bound: the three buttons share whatever width the row has
        // left.
        button->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
        button->add_theme_font_size_override("font_size", layout.answer_font);
        apply_glossy_style(button, answer_looks[i]);
    }
    const ActionRowLook row_look = action_row_look(layout.column_width);
    if (eng::GridContainer* row = action_row_.get()) row->set_columns(row_look.columns);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        eng::Button* button = actions_[i].get();
        if (button == nullptr) continue;
        button->set_custom_minimum_size({row_look.width, 74});
        // In the narrower arrangements a long caption is cut at the button's edge, so it cannot
        // widen the button past its column. The single row of five leaves clipping off.
        button->set_clip_text(row_look.columns < 5);
        // The caption is looked up again on each pass, which also brings in a translated word.
        button->set_text(action_text(host_, action_buttons[i]));
        button->add_theme_font_size_override("font_size", row_look.font_size);
        apply_glossy_style(button, action_buttons[i].look);
    }
    if (eng::Control* spacer = spacer_.get()) spacer->set_custom_minimum_size({0, 4});
}

// Takes over wheel and pan input so that the page moves in its own steps through scroll_by().
// Other mouse buttons are left untouched for the widgets to handle.
void ReviewScreen::on_scroll_input(eng::InputEvent& event) {
    eng::ScrollContainer* scroll = scroll_.get();
    if (scroll == nullptr) return;
    if (auto* button = dynamic_cast<eng::InputEventMouseButton*>(&event)) {
        const eng::MouseButton index = button->get_button_index();
        // Sideways wheel movement counts as a wheel event too: it is consumed below without moving
        // the page.
        const bool wheel = index == eng::MouseButton::WheelUp || index == eng::MouseButton::WheelDown ||
                           index == eng::MouseButton::WheelLeft || index == eng::MouseButton::WheelRight;
        if (!wheel) return;
        // Only the press half of a wheel notch scrolls, so one notch moves 78 pixels once; its
        // release is consumed without effect.
        if (button->is_pressed() && index == eng::MouseButton::WheelDown) scroll_by(78);
        if (button->is_pressed() && index == eng::MouseButton::WheelUp) scroll_by(-78);
        // Both calls mark the event as used up, so the same notch is not acted on a second time
        // elsewhere.
        event.set_handled();
        scroll->accept_event();
    } else if (auto* pan = dynamic_cast<eng::InputEventPanGesture*>(&event)) {
        // The cast drops the fraction: a delta of 0.5 scrolls 21 pixels, while 0.02 gives 0.84 and
        // does not move the page.
        scroll_by(int(pan->delta.y * 42.0));
        event.set_handled();
        scroll->accept_event();
    }
}

void ReviewScreen::scroll_by(int delta_pixels) {
    eng::ScrollContainer* scroll = scroll_.get();
    if (scroll == nullptr) return;
    const eng::ScrollBar* bar = scroll->get_v_scroll_bar();
    // The furthest position is the content height less the visible part: 2000 and 600 give 1400. A
    // page shorter than its view would give a negative limit, so it is raised to 0, because
    // std::clamp needs a lower bound that does not exceed the upper.
    const double limit = bar != nullptr ? std::max(0.0, bar->get_max() - bar->get_page()) : 0.0;
    // With a limit of 1400, a step of 78 from 1380 stops at 1400, and a step of -78 from 30 stops
    // at 0.
    scroll->set_v_scroll(int(std::clamp(double(scroll->get_v_scroll() + delta_pixels), 0.0, limit)));
}

}  // namespace game::review
