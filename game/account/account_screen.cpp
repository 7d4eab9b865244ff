/*
 * Builds the account form, fills it from the stored profile, checks and saves what the player
 * typed, and runs the row for logging in by e-mail. The widgets and the form's chosen country live
 * in AccountScreens, looked up per controller, so the functions here are free functions that take
 * the controller and ask form_of for the form. bind_account_screen registers them by name; button
 * and list signals, and callers elsewhere, come in through those names. The first
 * show_account_panel builds the form, and later ones raise and refit it. SAVE goes from the field
 * checks to the registration record, then to the local save, the server registration and back to
 * the home hub.
 */
#include "game/account/account_screen.h"

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "game/account/account_contract.h"
#include "game/account/account_form_layout.h"
#include "game/account/account_screens.h"
#include "game/account/controller_account.h"
#include "game/account/country_lists.h"
#include "game/account/form_checks.h"
#include "game/account/language_screen.h"
#include "game/account/profile_text_caps.h"
#include "game/account/registration_record.h"
#include "game/account/screen_kit.h"
#include "game/hub/hub_contract.h"
#include "game/hub/later_shares.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/server/server_contract.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::account {

namespace {

using Controller = hub::StarlingmoorGameController;


namespace own {
// Signals are connected to the controller by method name, so on_login_pressed and fit_to_screen
// work only while bind_account_screen registers them under these same constants.
constexpr eng::MethodName on_login_pressed{"_qbk_on_account_login_pressed_aaa"};
constexpr eng::MethodName polish_typography{"_qbk_polish_account_fullscreen_typography_aaa"};
constexpr eng::MethodName fit_to_screen{"_qbk_fit_account_panel_aaa"};
}  // namespace own

// These texts are also how a saved gender is found again: put_fields_into_form compares them
// letter for letter with the stored value. A reworded item would no longer match profiles saved
// with the old word.
constexpr const char* kGenders[] = {"Prefer not to say", "Female", "Male", "Other"};

// A row carries its text twice: the English words are put in while the form is built, and the keys
// are looked up by refresh_screen_texts, which replaces those words in the current locale.
struct RowText {
    const char* caption_key;
    const char* caption;
    const char* placeholder_key;  // nullptr for a drop-down
    const char* placeholder;
};
// Indexed by the AccountForm row numbers, so the order here must follow them. A row with a text
// input needs a placeholder key, because refresh_screen_texts looks one up wherever input_at gives
// an input.
constexpr RowText kRows[AccountForm::row_count] = {
    {"first_name", "FIRST NAME", "account_first_name_placeholder", "First name"},
    {"last_name", "LAST NAME", "account_last_name_placeholder", "Last name"},
    {"email", "EMAIL", "account_email_placeholder", "Email"},
    {"phone", "PHONE", "account_phone_placeholder", "Mobile number"},
    {"gender", "GENDER", nullptr, nullptr},
    {"birth_date", "BIRTH DATE", "account_birth_date_placeholder", "YYYY-MM-DD"},
    {"country_search", "COUNTRY SEARCH", "account_country_search_placeholder", "Type country name"},
    {"country", "COUNTRY", nullptr, nullptr},
    {"age", "AGE", nullptr, nullptr},
};
// In the same row order as kRows. The zeros belong to gender, country and age; add_text_row is the
// one reader and is not called for those rows.
constexpr std::size_t kInputLengths[AccountForm::row_count] = {
    kMaxNameLetters, kMaxNameLetters, kMaxEmailLetters, kMaxPhoneLetters, 0, kMaxBirthDateLetters,
    kMaxCountrySearchLetters, 0, 0};

// The panel is what tells a built form from an unbuilt one, since the AccountForm record can exist
// before its widgets do. Callers get nullptr until build_account_panel has stored the panel, and
// must expect it.
AccountForm* form_of(const Controller& self) {
    AccountScreens* screens = AccountScreens::find(self);
    return screens != nullptr && screens->account.panel ? &screens->account : nullptr;
}

// Runs when the form is shown, when its texts change and when the viewport changes size. Before
// the form is built it does nothing, so a caller needs no check.
void fit_to_screen(Controller& self) {
    if (AccountForm* form = form_of(self)) fit_account_form(*form, self.top_home_button(), self.back_home_button());
}

// Follows the row numbers, with the login code last as it is in the grid. The list can hold
// nullptr, and the code input is in it even while its row is hidden.
std::vector<eng::Control*> focus_order(AccountForm& form) {
    std::vector<eng::Control*> order;
    for (int row = 0; row < AccountForm::row_count; ++row) order.push_back(form.control_at(row));
    order.push_back(form.login_code_input.get());
    return order;
}

// An empty message hides the label, so the same call both reports a problem and takes the last one
// back.
void show_problem(AccountForm& form, const std::string& message) {
    if (eng::Label* label = form.problem_label.get()) {
        label->set_text(message);
        label->set_visible(!message.empty());
    }
}

// The program shows a country in the form (its build, a profile load, a
// country saved elsewhere): it becomes the form's country.
void rebuild_account_country_options(Controller& self, const std::string& filter) {
    // chosen_country is overwritten as well as the list, so a country picked in the form but not
    // yet saved gives way to the controller's country here.
    AccountForm& form = AccountScreens::of(self).account;
    show_country_in_list(form.country_search_input.get(), form.country_select.get(), form.filtered_indexes, filter,
                         self._selected_country_code);
    form.chosen_country = self._selected_country_code;
}

// Typing filters the list without choosing a country. chosen_country is set here only while it is
// empty; with DE already chosen, typing "fra" hands DE on as the country to keep selected if the
// filtered list has it.
void on_account_country_search_changed(Controller& self, const std::string& text) {
    AccountForm& form = AccountScreens::of(self).account;
    if (form.chosen_country.empty()) form.chosen_country = self._selected_country_code;
    search_country_list(form.country_select.get(), form.filtered_indexes, text, form.chosen_country);
}

// The position counts within the filtered list, not the country table. With filtered_indexes {57,
// 81}, position 1 means table row 81. A position that yields no code leaves the earlier choice
// standing.
void on_account_country_selected(Controller& self, int list_position) {
    AccountForm* form = form_of(self);
    if (form == nullptr) return;
    const std::string code = chosen_country_code(CountryTable::shared(), form->filtered_indexes, list_position);
    if (!code.empty()) form->chosen_country = code;
}

// SAVE keeps the country the form shows. Where the player lives is not the
// language they play in: the locale changes only on the language screen.
void keep_form_country(Controller& self, const AccountForm& form) {
    // The saved code is upper-cased for the comparison, so a saved "de" and a form holding "DE"
    // count as the same country and nothing is reselected.
    if (form.chosen_country.empty() || form.chosen_country == eng::to_upper(self._selected_country_code)) return;
    self._selected_country_code = form.chosen_country;
    self._select_country_everywhere(form.chosen_country);
}

// The drop-down steps one item; for the country list that is the player's choice.
void step_drop_down(Controller& self, AccountForm& form, eng::OptionButton& list, int step) {
    // The step stops at both ends instead of wrapping: with four items and the last one selected,
    // 3 + 1 is clamped back to 3. An empty list must leave early, because std::clamp needs an
    // upper bound that is not below the lower one, and here it would be -1 against 0.
    const int count = list.get_item_count();
    if (count == 0) return;
    const int next = std::clamp(list.get_selected() + step, 0, count - 1);
    list.select(next);
    // SAVE takes the country from chosen_country, not from the list's selection, so the step has
    // to be recorded there too.
    if (&list == form.country_select.get()) on_account_country_selected(self, next);
}

void hide_account_panel(Controller& self) { self._qbk_return_to_home_from_anywhere_aaa(); }

// Declared ahead because on_form_key and build_account_panel use them before their definitions.
void on_submit_pressed(Controller& self);
void refresh_screen_texts(Controller& self);

// The caption and its input change together, so the two-column grid keeps its captions and
// controls paired. They are not among the numbered rows, which is why they are handled by name
// here and in the text refresh.
void set_login_row_visible(AccountForm& form, bool shown) {
    if (form.login_code_caption) form.login_code_caption->set_visible(shown);
    if (form.login_code_input) form.login_code_input->set_visible(shown);
}

// LOG IN: the first press asks for a code to the form's e-mail, a press with
// a code typed confirms it.
void on_login_pressed(Controller& self) {
    AccountForm* form = form_of(self);
    if (form == nullptr) return;
    // Trimmed, so a field holding only spaces counts as no code and the press asks for a new one.
    const std::string code = form->login_code_input ? eng::trim(form->login_code_input->get_text()) : "";
    // A code counts only while its row is shown; text left in a hidden row is not sent as an
    // answer.
    if (form->login_code_input && form->login_code_input->is_visible() && !code.empty()) {
        self.call(contract::confirm_login_code, code);
        return;
    }
    const std::string email = read_form_fields(form).email;
    if (!is_email_shape(email)) {
        const std::string message = self._qbk_ui_text("login_needs_email", self._selected_locale_code);
        show_problem(*form, message);
        self.set_status(message);
        if (form->email_input) form->email_input->grab_focus();
        return;
    }
    // Takes back an earlier message about the address, now that it has the right shape.
    show_problem(*form, "");
    self.call(contract::login_restore_from_email, email);
    // The row opens without looking at what the request returned, so the player can type the code
    // as soon as it arrives. Other code closes the row again through show_login_code_row.
    set_login_row_visible(*form, true);
    if (form->login_code_input) form->login_code_input->grab_focus();
}

// Tab and Enter move through the form, Ctrl+Enter saves, Escape closes, the
// arrows step a drop-down (from the country search, the country list).
void on_form_key(Controller& self, eng::InputEvent& event, eng::Control* control) {
    AccountForm* form = form_of(self);
    if (form == nullptr) return;
    const FormKey key = form_key_of(event);
    if (key == FormKey::none) return;
    auto* list = dynamic_cast<eng::OptionButton*>(control);
    // The search field borrows the country list, so the arrows can walk the matches while the
    // focus stays in the field being typed in.
    if (control == form->country_search_input.get()) list = form->country_select.get();
    switch (key) {
        case FormKey::next:
            // Moving on from the code field acts as LOG IN instead of moving the focus: a typed
            // code is confirmed, and an empty field asks for a code again.
            if (control == form->login_code_input.get()) {
                on_login_pressed(self);
                break;
            }
            // Filtering alone records no choice, so leaving the search forwards takes the list's
            // selected item as the form's country. Going backwards does not do this.
            if (control == form->country_search_input.get() && list != nullptr) {
                on_account_country_selected(self, list->get_selected());
            }
            move_focus(focus_order(*form), control, true);
            break;
        case FormKey::previous: move_focus(focus_order(*form), control, false); break;
        case FormKey::submit: on_submit_pressed(self); break;
        case FormKey::cancel: hide_account_panel(self); break;
        case FormKey::up:
        case FormKey::down:
            // Returning before accept_event leaves the arrow key to the text field.
            if (list == nullptr) return;
            step_drop_down(self, *form, *list, key == FormKey::up ? -1 : 1);
            break;
        case FormKey::none: return;
    }
    // A handled key is marked as used, so that the control does not act on it a second time, for
    // instance by moving the focus again after Tab.
    if (control != nullptr) control->accept_event();
}

void listen_for_keys(Controller& self, eng::Control* control) {
    // The qualified name reaches the shared helper, which this function's own name would otherwise
    // hide. The lambda keeps a reference to the controller, so the controller must outlive the
    // listening.
    account::listen_for_keys(
        self, control, [&self](eng::InputEvent& event, eng::Control* target) { on_form_key(self, event, target); });
}

// The country is not set here; it follows the controller's selected code, which fill_account_form
// sends round afterwards.
void put_fields_into_form(Controller& self, AccountForm& form, const LoadedAccountFields& fields) {
    const std::pair<eng::LineEdit*, const std::string*> texts[] = {
        {form.first_name_input.get(), &fields.first_name}, {form.last_name_input.get(), &fields.last_name},
        {form.phone_input.get(), &fields.phone},           {form.birth_date_input.get(), &fields.birth_date},
    };
    // Empty values are written too, so a field missing from the profile clears what the input
    // held.
    for (const auto& [input, text] : texts) {
        if (input != nullptr) input->set_text(*text);
    }
    if (form.email_input) form.email_input->set_text(Controller::_qbk_normalize_email_text(fields.email));
    if (eng::OptionButton* gender = form.gender_select.get()) {
        for (int i = 0; i < gender->get_item_count(); ++i) {
            // With no matching item the selection stays as it was.
            if (gender->get_item_text(i) == fields.gender) gender->select(i);
        }
    }
    self._select_age_option(int(fields.age));
}

void fill_from_stored_profile(Controller& self, AccountForm& form) {
    // When the profile file gives nothing, the form keeps what it has.
    const std::optional<eng::ConfigFile> contents = ProfileFile(self.save_file_path).read();
    if (!contents) return;
    // The profile reader also fills in progress. It goes into a throwaway value, so filling the
    // form leaves the controller's progress alone.
    ProgressState ignored;
    put_fields_into_form(self, form,
                         read_profile_contents(*contents, Controller::QBK_LANGUAGE_ROUTE_LAW_ID_AAA, ignored));
}

// The grid places its children in the order they are added, so the row's control has to be added
// straight after its caption. Storing the caption by row lets the text refresh and the layout pass
// find it later.
eng::Label* add_caption(Controller& self, AccountForm& form, int row) {
    eng::Label* caption = self._make_caption(kRows[row].caption);
    form.captions[std::size_t(row)] = caption;
    form.grid->add_child(caption);
    return caption;
}

// `member` must be the form's own reference for this row: the code that reads, fills and refits
// the form reaches the input through it.
eng::LineEdit* add_text_row(Controller& self, AccountForm& form, int row, WidgetRef<eng::LineEdit>& member) {
    add_caption(self, form, row);
    eng::LineEdit* input = make_text_input(kRows[row].placeholder, int(kInputLengths[row]));
    form.grid->add_child(input);
    member = input;
    listen_for_keys(self, input);
    return input;
}

// The list comes back empty; the caller adds the items and picks the first selection.
eng::OptionButton* add_drop_down_row(Controller& self, AccountForm& form, int row,
                                     WidgetRef<eng::OptionButton>& member) {
    add_caption(self, form, row);
    eng::OptionButton* list = make_drop_down();
    form.grid->add_child(list);
    member = list;
    listen_for_keys(self, list);
    return list;
}

// Must run only while there is no account panel, since it makes a new one without looking for an
// old one; show_account_panel checks that first. Without a runtime root it builds nothing, and
// form_of goes on giving nullptr.
void build_account_panel(Controller& self) {
    eng::Control* root = self.runtime_root();
    if (root == nullptr) return;
    AccountForm& form = AccountScreens::of(self).account;
    eng::Panel* panel = make_full_screen_panel("QbkAccountPanel", kAccountBox);
    root->add_child(panel);
    // Stored before the rest is built, because form_of goes by the panel and the text refresh at
    // the end finds the form through it.
    form.panel = panel;
    eng::VBoxContainer* column = add_screen_column(panel, 18);
    form.column = column;

    eng::Label* title = make_screen_title("MY ACCOUNT");
    set_font_size(title, 52);
    column->add_child(title);
    form.title = title;

    auto* scroll = new eng::ScrollContainer();
    scroll->set_v_size_flags(eng::Control::SIZE_EXPAND_FILL);
    scroll->set_h_size_flags(eng::Control::SIZE_SHRINK_CENTER);
    scroll->set_horizontal_scroll_mode(eng::ScrollContainer::SCROLL_MODE_DISABLED);
    // Moving with Tab to a field outside the visible part scrolls it into view, which the keyboard
    // path needs wherever the rows do not all fit.
    scroll->set_follow_focus(true);
    column->add_child(scroll);
    form.scroll = scroll;
    auto* grid = new eng::GridContainer();
    // Starting values only: the fit at the end of the build sets the columns and both gaps again
    // for the box there is, with one column when it is narrower than 520.
    grid->set_columns(2);
    grid->add_theme_constant_override("h_separation", 32);
    grid->add_theme_constant_override("v_separation", 16);
    grid->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    scroll->add_child(grid);
    form.grid = grid;

    // Added in the order of the row numbers, which is also the order Tab follows, so the focus
    // moves down the screen as the rows appear.
    add_text_row(self, form, AccountForm::first_name, form.first_name_input);
    add_text_row(self, form, AccountForm::last_name, form.last_name_input);
    add_text_row(self, form, AccountForm::email, form.email_input);
    add_text_row(self, form, AccountForm::phone, form.phone_input);
    eng::OptionButton* gender = add_drop_down_row(self, form, AccountForm::gender, form.gender_select);
    for (const char* item : kGenders) gender->add_item(item);
    gender->select(0);
    add_text_row(self, form, AccountForm::birth_date, form.birth_date_input);
    eng::LineEdit* search = add_text_row(self, form, AccountForm::country_search, form.country_search_input);
    search->connect(eng::signals::text_changed,
                    eng::Callable(&self, std::string(contract::on_account_country_search_changed)));
    eng::OptionButton* country = add_drop_down_row(self, form, AccountForm::country, form.country_select);
    country->connect(eng::signals::item_selected,
                     eng::Callable(&self, std::string(contract::on_account_country_selected)));
    eng::OptionButton* ages = add_drop_down_row(self, form, AccountForm::age, form.age_input);
    // The item id is the distance from the youngest age, so it equals the item's position: the
    // youngest age gets 0, the next one 1.
    for (int age = kYoungestAge; age <= kOldestAge; ++age) ages->add_item(std::to_string(age), age - kYoungestAge);
    ages->select(0);
    // The login code has no entry in kRows, so its caption and placeholder are looked up here
    // directly and again in refresh_screen_texts.
    eng::Label* code_caption = self._make_caption(self._qbk_ui_text("login_code", self._selected_locale_code));
    grid->add_child(code_caption);
    form.login_code_caption = code_caption;
    eng::LineEdit* code = make_text_input(self._qbk_ui_text("login_code_placeholder", self._selected_locale_code), 12);
    code->set_virtual_keyboard_enabled(true);
    grid->add_child(code);
    form.login_code_input = code;
    listen_for_keys(self, code);
    // Hidden until LOG IN asks for a code, so a player who only edits the profile does not meet
    // it.
    set_login_row_visible(form, false);

    // Placed in the column rather than in the scrolled grid, so a message stays in view above the
    // buttons however far the form is scrolled.
    auto* problem = new eng::Label();
    problem->hide();
    problem->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    problem->set_autowrap_mode(eng::AutowrapMode::WORD);
    problem->add_theme_color_override("font_color", {1.0, 0.62, 0.45, 1.0});
    column->add_child(problem);
    form.problem_label = problem;

    eng::HBoxContainer* buttons = make_button_row();
    column->add_child(buttons);
    form.button_row = buttons;
    eng::Button* save = self._make_button("SAVE", {220, 72});
    save->connect(eng::signals::pressed, eng::Callable(&self, std::string(contract::on_submit_pressed)));
    buttons->add_child(save);
    form.save_button = save;
    eng::Button* login = self._make_button(self._qbk_ui_text("log_in", self._selected_locale_code), {220, 72});
    login->connect(eng::signals::pressed, eng::Callable(&self, std::string(own::on_login_pressed)));
    buttons->add_child(login);
    form.login_button = login;
    eng::Button* close = self._make_button("CLOSE", {220, 72});
    close->connect(eng::signals::pressed, eng::Callable(&self, std::string(contract::hide_account_panel)));
    buttons->add_child(close);
    form.close_button = close;

    // The country list must have its items before it can show a selection. The stored profile
    // comes later still, since its gender is matched against items already in the list.
    rebuild_account_country_options(self, "");
    polish_account_typography(form);
    fill_from_stored_profile(self, form);
    if (eng::Viewport* viewport = panel->get_viewport()) {
        viewport->connect(eng::signals::size_changed, eng::Callable(&self, std::string(own::fit_to_screen)),
                          eng::CONNECT_DEFERRED);  // after the layout pass has placed the panel
    }
    self.set_account_first_name_input(form.first_name_input.get());
    // Last, because it needs the widgets in place: it replaces the English texts with those of the
    // current locale and then fits the rows to the result.
    refresh_screen_texts(self);
}

void show_account_panel(Controller& self) {
    // Built on the first showing and kept after that. A later showing does not reload the stored
    // profile here.
    if (form_of(self) == nullptr) build_account_panel(self);
    // Looked up again because the build gives up when there is no runtime root.
    AccountForm* form = form_of(self);
    if (form == nullptr) return;
    form->panel->show();
    form->panel->move_to_front();
    for (const eng::KeyName& other : {hub::contract::language_panel, hub::contract::lesson_panel}) {
        if (auto* screen = self.get(other).as<eng::Control>()) screen->hide();
    }
    // The dictionary panel is closed only if the controller offers that operation, so this screen
    // also works where it is not registered.
    if (self.has_method(wordhelp::contract::hide_dictionary_panel)) {
        self.call(wordhelp::contract::hide_dictionary_panel);
    }
    // The button is raised after the panel, which would otherwise cover it. The fit comes last
    // because it keeps the form above this button, which has to be showing by then.
    self._qbk_show_bottom_back_home_button_aaa(true);
    if (eng::Button* back = self.back_home_button()) back->move_to_front();
    fit_to_screen(self);
}

// Also works before the form is built: the checks are skipped and the record is made from a null
// form.
void on_submit_pressed(Controller& self) {
    AccountForm* form = form_of(self);
    if (form != nullptr) {
        const FormFields fields = read_form_fields(form);
        // The first ten characters of the stamp are its YYYY-MM-DD part, which gives the checks
        // today's date in UTC.
        if (const std::optional<FormProblem> problem = first_form_problem(fields, utc_stamp_now().substr(0, 10))) {
            const std::string message = self._qbk_ui_text(problem->text_key, self._selected_locale_code);
            show_problem(*form, message);
            self.set_status(message);
            // The problem names its row, so the focus lands on the field to correct. Nothing has
            // been saved or sent at this point.
            if (eng::Control* field = form->control_at(problem->row)) field->grab_focus();
            return;
        }
        show_problem(*form, "");
        // Runs only once the checks have passed, and before the record is built, so a refused form
        // leaves the controller's country unchanged.
        keep_form_country(self, *form);
    }
    const eng::Dictionary record = build_registration_record(self, form);
    self.call(contract::save_local_profile, record, true);
    self.call(contract::register_profile, record);
    // Read after the save above, which is what the flag reports on. When it is set, the welcome
    // entries, the profile_saved signal and the closing of the form are skipped.
    if (ControllerAccountState::of(self).profile_unsaved) {
        // The form stays open with the reason: nothing the player typed was kept on this device.
        const std::string message = self._qbk_ui_text("progress_not_saved", self._selected_locale_code);
        if (form != nullptr) show_problem(*form, message);
        self.set_status(message);
        return;
    }
    const std::string first_name = record.get("first_name").to_string();
    const std::string name = first_name.empty() ? "Player" : first_name;
    self._add_activity_entry("Welcome " + name +
                             ". This is not only a simple game. Each click adds knowledge and can build your healthy "
                             "future.");
    self._add_activity_entry(
        "Your learning profile is ready. Keep solving puzzles to build progress and unlock future benefits.");
    self.set_status("Welcome " + name + ". Progress saved and synced.");
    // Sent only after a local save that held, with the same record that was saved and registered,
    // and before the form closes.
    self.emit_signal(hub::contract::profile_saved, record);
    hide_account_panel(self);
}

// A text of the saved profile, for the time before the form holds it.
std::string saved_profile_text(const Controller& self, const std::string& key) {
    // A missing key reads as an empty text. The cap is chosen by key, so an overlong value in the
    // file is cut before anyone uses it.
    return capped_profile_text(key, ProfileFile(self.save_file_path).value(kProfileSection, key, "").to_string());
}

// Once the form exists its field decides, even when empty: a player who clears the e-mail gets an
// empty text here, not the saved address. Both sources pass through the same normalising.
std::string current_email(Controller& self) {
    AccountForm* form = form_of(self);
    const std::string email = form != nullptr && form->email_input ? form->email_input->get_text()
                                                                   : saved_profile_text(self, "email");
    return Controller::_qbk_normalize_email_text(email);
}

// Follows the same rule as current_email, so a cleared first name stays empty; spaces around the
// name are dropped.
std::string current_first_name(Controller& self) {
    AccountForm* form = form_of(self);
    return eng::trim(form != nullptr && form->first_name_input ? form->first_name_input->get_text()
                                                               : saved_profile_text(self, "first_name"));
}

void refresh_screen_texts(Controller& self) {
    if (AccountForm* form = form_of(self)) {
        const std::string& locale = self._selected_locale_code;
        if (form->title) form->title->set_text(self._qbk_ui_text("account_title", locale));
        for (int row = 0; row < AccountForm::row_count; ++row) {
            if (eng::Label* caption = form->captions[std::size_t(row)].get()) {
                caption->set_text(self._qbk_ui_text(kRows[row].caption_key, locale));
            }
            // Drop-down rows have no text input, so their null placeholder keys are never looked
            // up.
            if (eng::LineEdit* input = form->input_at(row)) {
                input->set_placeholder(self._qbk_ui_text(kRows[row].placeholder_key, locale));
            }
        }
        if (form->save_button) form->save_button->set_text(self._qbk_ui_text("save", locale));
        if (form->close_button) form->close_button->set_text(self._qbk_ui_text("close", locale));
        if (form->login_button) form->login_button->set_text(self._qbk_ui_text("log_in", locale));
        if (form->login_code_caption) form->login_code_caption->set_text(self._qbk_ui_text("login_code", locale));
        if (form->login_code_input) {
            form->login_code_input->set_placeholder(self._qbk_ui_text("login_code_placeholder", locale));
        }
        apply_reading_direction(form->panel.get(), locale,
                                {form->first_name_input.get(), form->last_name_input.get(),
                                 form->country_search_input.get()});
        fit_to_screen(self);  // the new captions may need a smaller font
    }
    // Outside the check for the form, so the language screen is relabelled even when the account
    // form has not been built.
    refresh_language_screen(self);
}

// Publishes one control of the form as a property with a getter alone. The member is a template
// argument, so the getter needs no capture, and it looks the form up at each read: the value is
// null before the build and the live control afterwards.
template <auto Member>
void bind_widget(eng::ClassInfo& c, const eng::KeyName& name) {
    c.property(name, [](Controller& self) {
        AccountForm* form = form_of(self);
        return eng::Variant(static_cast<eng::Object*>(form != nullptr ? (form->*Member).get() : nullptr));
    });
}

// A profile field the server client reads, straight from its own control.
template <auto Field>
void bind_field(eng::ClassInfo& c, const eng::KeyName& name) {
    // Reads the controls at the moment of the call, so unsaved typing is included. Before the form
    // is built, read_form_fields is given nullptr.
    c.property(name, [](Controller& self) { return read_form_fields(form_of(self)).*Field; });
}

// Script-side callers exchange list positions as an Array of numbers; this and positions_of
// convert between that and the vector the country functions take, keeping the order.
eng::Array positions_array(const std::vector<int>& positions) {
    eng::Array out;
    for (const int position : positions) out.push_back(position);
    return out;
}

std::vector<int> positions_of(const eng::Array& array) {
    std::vector<int> out;
    for (std::size_t i = 0; i < array.size(); ++i) out.push_back(int(array[i].to_int()));
    return out;
}

}  // namespace

// An empty optional tells the caller there is no form yet. The bound get_registration_payload
// makes no such distinction and builds a record either way.
std::optional<eng::Dictionary> account_form_record(Controller& self) {
    AccountForm* form = form_of(self);
    if (form == nullptr) return std::nullopt;
    return build_registration_record(self, form);
}

// Puts the stored values back over whatever has been typed and not saved.
void refill_account_form(Controller& self) {
    if (AccountForm* form = form_of(self)) fill_from_stored_profile(self, *form);
}

void fill_account_form(Controller& self, const LoadedAccountFields& fields) {
    AccountForm* form = form_of(self);
    if (form == nullptr) return;
    put_fields_into_form(self, *form, fields);
    // The loaded fields carry no country into the form, so the controller's current one is sent to
    // the lists that show it.
    self._select_country_everywhere(self._selected_country_code);
}

void show_login_code_row(Controller& self, bool shown) {
    AccountForm* form = form_of(self);
    if (form == nullptr) return;
    set_login_row_visible(*form, shown);
    // Hiding also clears the code. Left in place, it would be sent as the answer the next time the
    // row is open and LOG IN is pressed, instead of a new code being asked for.
    if (!shown && form->login_code_input) form->login_code_input->clear();
}

// Replaces what the e-mail field holds; without a form the address is dropped.
void show_login_email(Controller& self, const std::string& email) {
    if (AccountForm* form = form_of(self); form != nullptr && form->email_input) form->email_input->set_text(email);
}

// The names registered here are the ones the signals above and callers elsewhere use, so a handler
// must stay registered under the constant it is connected with. The lambdas adapt functions whose
// parameters or results do not fit a direct binding.
void bind_account_screen(eng::ClassInfo& c) {
    c.method(hub::later::build_account_panel, [](Controller& self) { build_account_panel(self); });
    c.method(own::polish_typography, [](Controller& self) {
        if (AccountForm* form = form_of(self)) polish_account_typography(*form);
    });
    c.method(own::on_login_pressed, &on_login_pressed);
    c.method(own::fit_to_screen, [](Controller& self) { fit_to_screen(self); });
    c.method(contract::show_account_panel, &show_account_panel);
    c.method(contract::hide_account_panel, &hide_account_panel);
    c.method(contract::get_registration_payload,
             [](Controller& self) { return build_registration_record(self, form_of(self)); });
    c.method(contract::on_submit_pressed, &on_submit_pressed);
    c.method(contract::on_account_country_search_changed, &on_account_country_search_changed, {"new_text"});
    c.method(hub::contract::rebuild_account_country_options, &rebuild_account_country_options, {"filter_text"});
    c.method(contract::on_account_country_selected, &on_account_country_selected, {"index"});
    c.method(contract::build_filtered_country_indexes,
             [](Controller&, const std::string& filter) {
                 return positions_array(filtered_country_indexes(CountryTable::shared(), filter));
             },
             {"filter_text"});
    c.method(contract::country_row_text,
             [](Controller&, int position) {
                 const auto& rows = CountryTable::shared().rows();
                 // A position outside the table, negative ones included, gives an empty text
                 // instead of reading past the rows.
                 return position >= 0 && position < int(rows.size()) ? country_row_text(rows[std::size_t(position)])
                                                                      : std::string();
             },
             {"position"});
    c.method(hub::contract::select_option_by_country_code,
             [](Controller&, eng::Object* list, const eng::Array& positions, const std::string& code) {
                 // The list arrives as a plain object; null or an object that is not a drop-down
                 // is passed over without effect.
                 if (auto* options = dynamic_cast<eng::OptionButton*>(list)) {
                     select_country_in_list(*options, CountryTable::shared(), positions_of(positions), code);
                 }
             },
             {"list", "positions", "code"});
    c.method(contract::current_email, &current_email);
    c.method(contract::current_first_name, &current_first_name);
    c.method(contract::refresh_account_screen_texts, &refresh_screen_texts);
    c.property(hub::contract::account_panel, [](Controller& self) {
        AccountForm* form = form_of(self);
        return eng::Variant(static_cast<eng::Object*>(form != nullptr ? form->panel.get() : nullptr));
    });
    bind_widget<&AccountForm::first_name_input>(c, contract::first_name_input);
    bind_widget<&AccountForm::last_name_input>(c, contract::last_name_input);
    bind_widget<&AccountForm::email_input>(c, contract::email_input);
    bind_widget<&AccountForm::phone_input>(c, contract::phone_input);
    bind_widget<&AccountForm::birth_date_input>(c, contract::birth_date_input);
    bind_widget<&AccountForm::country_search_input>(c, contract::country_search_input);
    bind_widget<&AccountForm::gender_select>(c, contract::gender_select);
    bind_widget<&AccountForm::country_select>(c, contract::country_select);
    bind_widget<&AccountForm::age_input>(c, contract::age_input);
    c.property(contract::filtered_account_indexes, [](Controller& self) {
        // Goes to the record directly instead of through form_of, so the positions can be read
        // without a panel; with no record the answer is an empty array.
        AccountScreens* screens = AccountScreens::find(self);
        return positions_array(screens != nullptr ? screens->account.filtered_indexes : std::vector<int>{});
    });
    bind_field<&FormFields::first_name>(c, server::contract::first_name_member);
    bind_field<&FormFields::last_name>(c, server::contract::last_name_member);
    bind_field<&FormFields::email>(c, server::contract::email_member);
    bind_field<&FormFields::phone>(c, server::contract::phone_member);
}

}  // namespace game::account
