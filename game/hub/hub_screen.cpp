// The home hub: title, slogan, selection line, economy strip and the eight
// big buttons; its one-frame first reveal, its opening and the hub-side
// handlers of its buttons.
#include "engine/core/string_utils.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/margin_container.h"
#include "game/account/account_contract.h"
#include "game/hub/hub_contract.h"
#include "game/hub/hub_texts.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/review/review_contract.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::hub {

namespace {

// Builds the hub panel once, hidden, and reuses it on every later opening. Opening puts the other
// pages away, renews the economy line, fits the grid and only then shows the panel in front. The
// build keeps its labels and containers in members, which is how the opening reaches them. Buttons
// leading to other subsystems look up the target method by name when pressed: if it is offered,
// the hub gives way to that page, otherwise a status message explains and the hub stays.
const eng::Color kHubGold{1.0, 0.86, 0.14, 1.0};
const eng::Color kDarkOutline{0.03, 0.02, 0.0, 1.0};
const eng::Color kSloganText{0.05, 0.2, 0.13, 1.0};

// The outline width also picks the outline colour: 7, used by the title, gives pure black, while
// the 5 of the other labels gives kDarkOutline. Changing the title's width therefore changes its
// colour too. The label ignores the mouse, so it never takes a click meant for something under it.
// It comes back without a parent, and the caller must add it to the tree.
eng::Label* hub_label(const std::string& text, int size, const eng::Color& colour, int outline) {
    auto* label = new eng::Label(text);
    label->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    label->add_theme_font_size_override("font_size", size);
    label->add_theme_color_override("font_color", colour);
    label->add_theme_color_override("font_outline_color", outline == 7 ? eng::Color(0, 0, 0, 1) : kDarkOutline);
    label->add_theme_constant_override("outline_size", outline);
    label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    return label;
}

}  // namespace

// "Wallet: ... • Bank: ... • Score: ... • Progress: ...", the captions in the player's language.
std::string StarlingmoorGameController::economy_line() {
    // The amounts are read back from the value labels, so this line repeats whatever they show at
    // that moment; a label that does not exist yet is replaced by its initial text. The array's
    // order is the order on screen.
    const std::pair<const char*, std::string> parts[] = {
        {"wallet", _wallet_value ? _wallet_value->get_text() : initial_wallet_text},
        {"bank", _bank_value ? _bank_value->get_text() : initial_bank_text},
        {"score", _score_value ? _score_value->get_text() : initial_score_text},
        {"progress", _progress_value ? _progress_value->get_text() : initial_progress_text},
    };
    // In a right-to-left line each amount keeps its own reading order ("0%", not "%0").
    const bool rtl = reads_right_to_left();
    // The separator goes in front of each part but the first, so the line neither starts nor ends
    // with a bullet.
    std::string line;
    for (const auto& [key, value] : parts) {
        if (!line.empty()) line += "   •   ";
        // Lowering before capitalising turns a caption such as "WALLET" into "Wallet", giving
        // "Wallet: 0" for an amount of "0". In a right-to-left line the no-break space keeps the
        // amount beside its caption, and U+2066 opens a left-to-right isolate that U+2069 must
        // close, or the isolate would run on into the parts that follow.
        line += eng::capitalize_first(eng::to_lower(ui_text(key))) +
                (rtl ? ":\u00A0\u2066" + value + "\u2069" : ": " + value);
    }
    return line;
}

// Needs _root, and does nothing once the panel exists, so repeated calls cannot build a second
// hub. The dictionary, language and account buttons are not created here but moved in from
// wherever they are; one that is still null at this point gets no place in the grid.
void StarlingmoorGameController::_qbk_build_home_hub_panel_aaa() {
    if (!_root || _qbk_home_hub_panel) return;
    auto* panel = new eng::Panel();
    panel->set_name("QuillbrookHomeHubAAA");
    // Anchors are fractions of the parent: in one 1280 by 720 they lie at x 32 and 1248, and at
    // about y 59 and 688.
    panel->set_anchor(eng::SIDE_LEFT, 0.025);
    panel->set_anchor(eng::SIDE_TOP, 0.082);
    panel->set_anchor(eng::SIDE_RIGHT, 0.975);
    panel->set_anchor(eng::SIDE_BOTTOM, 0.955);
    panel->set_z_index(1500);
    panel->hide();
    // Clicks that miss the buttons stop at the panel instead of reaching a page underneath.
    panel->set_mouse_filter(MOUSE_FILTER_STOP);
    panel->add_theme_stylebox_override("panel", _qbk_make_home_panel_style_aaa());
    _root->add_child(panel);
    _qbk_home_hub_panel = panel;

    auto* margins = new eng::MarginContainer();
    margins->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    margins->add_theme_constant_override("margin_left", 34);
    margins->add_theme_constant_override("margin_top", 16);
    margins->add_theme_constant_override("margin_right", 34);
    margins->add_theme_constant_override("margin_bottom", 18);
    panel->add_child(margins);
    auto* column = new eng::VBoxContainer();
    column->add_theme_constant_override("separation", 10);
    margins->add_child(column);

    eng::Label* title = hub_label("QUILLBROOK GLOBAL HOME", 42, {1.0, 0.88, 0.15, 1.0}, 7);
    column->add_child(title);
    _qbk_home_hub_title = title;
    auto* slogan = new eng::RichTextLabel();
    slogan->set_bbcode_enabled(true);
    // The height follows the text, so the column can reserve the right space and no scrolling is
    // needed.
    slogan->set_fit_content(true);
    slogan->set_scroll_active(false);
    slogan->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    slogan->set_mouse_filter(MOUSE_FILTER_IGNORE);
    slogan->add_theme_font_size_override("normal_font_size", 24);
    slogan->add_theme_font_size_override("bold_font_size", 26);
    // Dark text: gold on the pale panel is too faint to read, and rich text has no outline.
    slogan->add_theme_color_override("default_color", kSloganText);
    slogan->set_text("[b]" + std::string(kHubSloganHeadline) + "[/b]\n" + std::string(kHubSloganLine));
    column->add_child(slogan);
    _qbk_home_slogan = slogan;

    eng::Label* selection = hub_label(_qbk_puzzle_setup_status_text_aaa(), 24, kHubGold, 5);
    selection->set_name("SetupSelectedBlackTextAAA");
    selection->set_autowrap_mode(eng::AutowrapMode::WORD);
    column->add_child(selection);
    // Both members hold the same label, so a text or style set through one shows through the
    // other.
    _qbk_selected_puzzle_mode_label = selection;
    _qbk_home_selection_label = selection;

    auto* strip = new eng::Panel();
    strip->set_name("QuillbrookHomeEconomyStripAAA");
    auto strip_style = eng::make_ref<eng::StyleBoxFlat>();
    strip_style->set_bg_color({1.0, 1.0, 0.96, 0.98});
    strip_style->set_border_color({1.0, 0.86, 0.1, 1.0});
    strip_style->set_border_width_all(2);
    strip_style->set_corner_radius_all(20);
    strip->add_theme_stylebox_override("panel", strip_style);
    // A plain panel does not take its size from its children, so without this minimum the column
    // could squeeze the strip flat. For the same reason the label inside is stretched by its own
    // anchors.
    strip->set_custom_minimum_size({0, 44});
    column->add_child(strip);
    eng::Label* economy = hub_label(economy_line(), 24, {1.0, 0.82, 0.12, 1.0}, 5);
    economy->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    economy->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    economy->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
    strip->add_child(economy);
    _qbk_home_economy_label = economy;
    _qbk_home_economy_strip = strip;

    auto* grid = new eng::GridContainer();
    grid->set_columns(2);
    grid->add_theme_constant_override("h_separation", 40);
    grid->add_theme_constant_override("v_separation", 32);
    grid->set_h_size_flags(SIZE_SHRINK_CENTER);
    grid->set_v_size_flags(SIZE_SHRINK_CENTER);
    column->add_child(grid);
    _qbk_home_hub_grid = grid;

    _qbk_home_play_puzzle_button = _qbk_make_home_big_button_aaa("PUZZLE", {0.03, 0.5, 0.96, 1});
    _qbk_home_review_button = _qbk_make_home_big_button_aaa("REVIEW", {0.45, 0.2, 0.95, 1});
    _qbk_home_rewards_button = _qbk_make_home_big_button_aaa("WALLET", {0.95, 0.52, 0.05, 1});
    _qbk_home_private_button = _qbk_make_home_big_button_aaa("PRIVATE", {0.95, 0.72, 0.05, 1});
    _qbk_how_to_use_button = _qbk_make_home_big_button_aaa("HOW TO USE", {0.1, 0.44, 0.96, 1});
    // Starts hidden and deaf to the mouse; each opening of the hub settles again whether it may be
    // seen.
    _qbk_home_private_button->hide();
    _qbk_home_private_button->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _qbk_home_private_button->connect(eng::signals::pressed, eng::Callable::from(this, [this] {
        open_later_screen(account::contract::open_admin_report_panel, "Private reports are not available yet.");
    }));
    _qbk_how_to_use_button->set_name("QuillbrookHomeHowToUseButtonAAA");
    if (_dictionary_button) _dictionary_button->set_text("DICTIONARY");
    if (_language_button) _language_button->set_text("LANGUAGE");
    if (_account_button) _account_button->set_text("MY ACCOUNT");  // the name it has at every size

    // The grid fills row by row in two columns: puzzle and dictionary, review and how-to, language
    // and account, wallet and private. A missing button leaves no gap, as the later ones move up
    // one cell. The entries point at the members themselves, so the loops can test each for null.
    const std::pair<Ref<eng::Button>*, const char*> order[] = {
        {&_qbk_home_play_puzzle_button, "puzzle"}, {&_dictionary_button, "dictionary"},
        {&_qbk_home_review_button, "review"},      {&_qbk_how_to_use_button, "howto"},
        {&_language_button, "language"},           {&_account_button, "account"},
        {&_qbk_home_rewards_button, "wallet"},     {&_qbk_home_private_button, "private"},
    };
    for (const auto& [button, icon] : order) {
        if (!*button) continue;
        _qbk_apply_text_fit_button_size_aaa(button->get(), 1.2);
        // A node can have only one parent, so a button that already sits elsewhere must leave it
        // before the grid takes it.
        if ((*button)->get_parent() != nullptr) (*button)->get_parent()->remove_child(button->get());
        grid->add_child(button->get());
    }
    for (const auto& [button, icon] : order) {
        if (*button) _qbk_attach_export_safe_icon_to_home_button_aaa(button->get(), icon);
    }

    auto* bottom = new eng::HBoxContainer();
    bottom->set_alignment(eng::BoxContainer::ALIGNMENT_CENTER);
    bottom->add_theme_constant_override("separation", 48);
    eng::Label* note = hub_label(std::string(kHubNote), 22, kHubGold, 5);
    note->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
    // A wrapping label asks for hardly any width of its own; expanding gives it the row's width
    // instead of a narrow column of words.
    note->set_h_size_flags(SIZE_EXPAND_FILL);
    bottom->add_child(note);
    column->add_child(bottom);
    _qbk_home_note = note;
    _qbk_home_column = column;
    _qbk_home_margins = margins;
    _qbk_home_close_button = nullptr;
}

// Two flags guard the first reveal. While it is pending, further calls return at once, so only one
// coroutine waits for the frame; once it is done, calls open the hub directly with no wait.
eng::Task StarlingmoorGameController::_qbk_open_home_hub_one_frame_aaa() {
    if (_qbk_home_first_reveal_done_aaa) {
        _qbk_open_home_hub_aaa();
        co_return;
    }
    if (_qbk_home_first_reveal_pending_aaa) co_return;
    // Must be set before the wait, since other calls can arrive while this one is suspended.
    _qbk_home_first_reveal_pending_aaa = true;
    if (_qbk_home_hub_panel) _qbk_home_hub_panel->hide();
    _qbk_global_release_apply_final_publish_polish_aaa();
    co_await eng::next_frame(this);
    _qbk_global_release_apply_final_publish_polish_aaa();
    _qbk_home_first_reveal_pending_aaa = false;
    _qbk_home_first_reveal_done_aaa = true;
    log_line("HOME FIRST REVEAL AAA -> hub shown one frame after the first page");
    _qbk_open_home_hub_aaa();
}

void StarlingmoorGameController::_qbk_open_home_hub_aaa() {
    _qbk_dictionary_home_return_armed_aaa = false;
    _qbk_force_requested_ui_final_corrected_deferred_aaa();
    _qbk_release_page_action_lock_aaa("open_home");
    _qbk_lock_home_and_setup_buttons_aaa(false);
    // The steps above run even without a panel, so the page action lock is released in either
    // case.
    if (!_qbk_home_hub_panel) return;
    set_hidden(_runtime_puzzle_host.get(), true);
    // The cast yields null both for no board and for a board that is not a canvas item, and either
    // is skipped.
    if (auto* board = dynamic_cast<eng::CanvasItem*>(_active_puzzle_board.get())) board->hide();
    if (_qbk_puzzle_select_panel) _qbk_puzzle_select_panel->hide();
    if (_hud_strip) _hud_strip->hide();
    set_hidden(_qbk_puzzle_visual_panel.get(), true);
    for (eng::Control* screen : side_screens()) screen->hide();  // the review, guide, language and account pages
    if (has_method(wordhelp::contract::hide_dictionary_panel)) call(wordhelp::contract::hide_dictionary_panel);
    if (_qbk_back_home_button) set_hidden(_qbk_back_home_button.get(), true);
    if (!run_own_if_offered(account::contract::refresh_admin_report_visibility) && _qbk_home_private_button) {
        // Without the account rules no account is granted the private reports.
        set_hidden(_qbk_home_private_button.get(), true);
    }
    // Text and grid are brought up to date before the panel is shown, so it does not appear with
    // old amounts.
    if (_qbk_home_economy_label) _qbk_home_economy_label->set_text(economy_line());
    fit_home_grid();
    _qbk_home_hub_panel->show();
    _qbk_home_hub_panel->set_mouse_filter(MOUSE_FILTER_STOP);
    _qbk_home_hub_panel->move_to_front();
    // Deferred calls run after this function has returned, when the hub is already visible and in
    // front.
    defer([this] { _qbk_hard_clean_home_orphan_overlays_aaa(); });
    set_status("Home");
    defer([this] { _qbk_apply_5sec_boot_warmup_budget_aaa("home_visible_stage"); });
    run_own_if_offered(wordhelp::contract::schedule_dictionary_home_warmup);
    log_line("HOME HUB OPENED AAA -> clean single full-page home commander");
}

// A request to close runs the full opening again, so it also hides any side page and renews the
// economy line.
void StarlingmoorGameController::_qbk_close_home_hub_aaa() {
    _qbk_open_home_hub_aaa();
    log_line("HOME CLOSE BLOCKED AAA -> Home remains visible");
}

// Covers the setup panel as well as the hub, since a page can be opened from either. The casts
// give the list one element type to loop over.
void StarlingmoorGameController::_qbk_hide_home_panels_before_runtime_action_aaa() {
    for (eng::Control* panel : {static_cast<eng::Control*>(_qbk_home_hub_panel.get()),
                                static_cast<eng::Control*>(_qbk_puzzle_select_panel.get())}) {
        set_hidden(panel, true);
    }
}

// Returns true if the controller offered the method and it was run; otherwise shows the given
// status and returns false.
bool StarlingmoorGameController::open_later_screen(std::string_view method, const std::string& missing_status) {
    if (run_own_if_offered(method)) return true;
    set_status(missing_status);
    return false;
}

void StarlingmoorGameController::_qbk_home_open_review_aaa() {
    _on_learn_button_pressed();
}

// Changes only the status line; the hub stays open.
void StarlingmoorGameController::_qbk_home_rewards_status_aaa() {
    set_status("Wallet: your coins and bank grow with every solved puzzle.");
}

// The check comes before the hiding: in the other order, a missing dictionary page would leave the
// player with neither it nor the hub.
void StarlingmoorGameController::_on_dictionary_button_pressed() {
    if (!has_method(wordhelp::contract::show_dictionary_panel)) {
        set_status("The picture dictionary is coming soon.");
        return;
    }
    _qbk_hide_home_panels_before_runtime_action_aaa();
    call(wordhelp::contract::show_dictionary_panel);
    set_status("Dictionary");  // the page it is on, not the one before
}

void StarlingmoorGameController::_on_language_button_pressed() {
    if (!has_method(account::contract::show_language_panel)) {
        set_status("Language choice is coming soon.");
        return;
    }
    _qbk_hide_home_panels_before_runtime_action_aaa();
    call(account::contract::show_language_panel);
    set_status("Language");
}

void StarlingmoorGameController::_on_account_pressed() {
    if (!has_method(account::contract::show_account_panel)) {
        set_status("Your account page is coming soon.");
        return;
    }
    _qbk_hide_home_panels_before_runtime_action_aaa();
    // Sent only when an account page is offered, and before that page is asked to show itself.
    emit_signal(contract::account_requested);
    call(account::contract::show_account_panel);
    set_status("Account");
}

}  // namespace game::hub
