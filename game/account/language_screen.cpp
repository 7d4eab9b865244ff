/*
 * Builds and runs the panel on which the player picks the country that sets the game's language. A
 * search or a pick, by touch or by key, changes the screen's chosen_country and then calls
 * refresh_language_screen, which renews the texts and the flag and ends by fitting the layout
 * again. SAVE copies that choice into the controller's fields, while CLOSE leaves them alone. The
 * panel is built on demand and hidden between visits. Signals reach their handlers by method name,
 * so the names that bind_language_screen registers must match the ones used when the controls are
 * connected.
 */
#include "game/account/language_screen.h"

#include <functional>
#include <unordered_map>

#include "engine/core/string_utils.h"
#include "engine/net/percent_encode.h"
#include "engine/net/url_policy.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"
#include "game/account/account_contract.h"
#include "game/account/account_screens.h"
#include "game/account/country_lists.h"
#include "game/account/packaged_flag.h"
#include "game/account/screen_kit.h"
#include "game/hub/hub_contract.h"
#include "game/hub/later_shares.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/services/game_server_address.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::account {

namespace {

using Controller = hub::StarlingmoorGameController;

namespace own {
constexpr eng::MethodName save_language_choice{"_qbk_save_language_choice_aaa"};
constexpr eng::MethodName fit_to_screen{"_qbk_fit_language_panel_aaa"};
}  // namespace own

constexpr std::string_view kDefaultFlagFolder = "/quillbrook/128x96";
constexpr ScreenBox kLanguageBox{0.08, 0.12, 0.92, 0.88};
constexpr int kSmallestTipFont = 12;
constexpr double kLeastRowHeight = 48.0;  // a finger's target, with room to spare
constexpr double kLeastButtonHeight = 52.0;  // SAVE and CLOSE: a finger's target, with room for a caption
constexpr int kSmallestTitleFont = 22;

// SAVE's and CLOSE's size before the screen gives way: smaller in a small box.
eng::Vector2 button_size(bool compact) { return compact ? eng::Vector2{130, 76} : eng::Vector2{240, 76}; }

// The text with its "%s" replaced by the code. Texts may come from the
// server, so they are never used as a format: a width there could ask for
// any length.
std::string with_code(std::string text, const std::string& code) {
    // Only the first "%s" is replaced, and a text without one comes back unchanged. "No flag for
    // %s" with CA gives "No flag for CA".
    if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, code);
    return text;
}

// Null until the panel exists. The handlers use this to return early, and show_language_panel uses
// it to decide whether to build.
LanguageScreen* screen_of(const Controller& self) {
    AccountScreens* screens = AccountScreens::find(self);
    return screens != nullptr && screens->language.panel ? &screens->language : nullptr;
}

// The flag folder: the setting when it lies on the game server's own origin,
// else the server's default folder; empty without a game server.
std::string flag_folder(const Controller& self) {
    const std::string server = services::game_server_base_url();
    if (server.empty()) return "";
    const AccountScreens* screens = AccountScreens::find(self);
    // A folder on another origin is dropped in favour of the default, and so is an empty setting.
    // Closing slashes are cut below because flag_remote_url puts in its own.
    std::string base = screens != nullptr ? eng::trim(screens->flag_base_url) : "";
    if (base.empty() || eng::net::url_origin(base) != eng::net::url_origin(server)) {
        base = services::game_server_path(kDefaultFlagFolder);
    }
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string flag_remote_url(Controller& self, const std::string& country_code) {
    const std::string folder = flag_folder(self);
    if (folder.empty()) return "";
    // accepted_code takes upper case only, so the code is raised first and lowered again for the
    // file name. " fr " becomes "FR" and then "/fr.png"; a code the table lacks ends as the
    // default country's picture.
    const std::string code =
        CountryTable::shared().accepted_code(eng::to_upper(eng::trim(country_code)), CountryTable::kDefaultCountry);
    return folder + "/" + eng::net::percent_encode(eng::to_lower(code)) + ".png";
}

eng::Ref<eng::Texture2D> packaged_flag_texture(const std::string& code) {
    // The cache lives as long as the program. A failed load is stored too, as an empty texture, so
    // a country without a packaged picture is tried once and not at each refresh.
    static std::unordered_map<std::string, eng::Ref<eng::Texture2D>> cache;
    if (const auto held = cache.find(code); held != cache.end()) return held->second;
    const eng::Image image = load_packaged_flag(code);
    eng::Ref<eng::Texture2D> texture;
    if (!image.is_empty()) texture = eng::ImageTexture::create_from_image(image);
    cache[code] = texture;
    return texture;
}

// The program shows a country on the screen (its build, a profile load, a
// country chosen elsewhere): it becomes the screen's choice.
void rebuild_language_options(Controller& self, const std::string& filter) {
    // This also works before the panel is built: the choice and the positions are set,
    // show_country_in_list accepts the missing controls, and the refresh returns at once.
    LanguageScreen& screen = AccountScreens::of(self).language;
    screen.chosen_country = self.language_country_code();
    show_country_in_list(screen.search_input.get(), screen.country_select.get(), screen.filtered_indexes, filter,
                         screen.chosen_country);
    refresh_language_screen(self);
}

void on_language_search_changed(Controller& self, const std::string& text) {
    LanguageScreen& screen = AccountScreens::of(self).language;
    // The choice can still be empty if a search comes before the first rebuild. Filling it in lets
    // the search keep the game's country whenever that country is among the rows found.
    if (screen.chosen_country.empty()) screen.chosen_country = self.language_country_code();
    // This may replace the choice with the first row found, so the refresh has to come after it to
    // show the right flag.
    search_country_list(screen.country_select.get(), screen.filtered_indexes, text, screen.chosen_country);
    refresh_language_screen(self);
}

void on_language_country_selected(Controller& self, int list_position) {
    LanguageScreen* screen = screen_of(self);
    if (screen == nullptr) return;
    // The position counts rows of the filtered list, not of the table. With filtered positions
    // {40, 112}, list row 1 means table row 112.
    const std::string code = chosen_country_code(CountryTable::shared(), screen->filtered_indexes, list_position);
    if (code.empty()) return;
    screen->chosen_country = code;
    refresh_language_screen(self);
}

// CLOSE keeps nothing of what the screen showed: the next opening starts
// from the game's country again.
void hide_language_panel(Controller& self) {
    if (LanguageScreen* screen = screen_of(self)) screen->panel->hide();
}

// SAVE: the language of the country the screen shows becomes the game's
// language. A country other than the one it opened on becomes the game's
// country too; the one it opened on (the game's language's) leaves the
// account's country as it is, so a SAVE without a change changes nothing.
void save_language_choice(Controller& self) {
    LanguageScreen* screen = screen_of(self);
    if (screen == nullptr) return;
    // Read before the fields below are written, so that the comparison is with the country in
    // force before this SAVE.
    const std::string opened_on = self.language_country_code();
    const std::string chosen = screen->chosen_country.empty() ? opened_on : screen->chosen_country;
    const bool changed = chosen != opened_on;
    // Suppose the game's language is on CA and the account's country is FR. SAVE without a change
    // keeps FR for the account; picking DE first sets both to DE.
    if (changed) self._selected_country_code = chosen;
    self._language_country_code = chosen;
    // Both codes must be in their fields by now, since this call is given nothing and can only
    // work from the controller's own state.
    self._save_language_selection();
    self._add_activity_entry("Language updated for " + CountryTable::shared().label_of(chosen) + ".");
    if (changed) self._select_country_everywhere(self._selected_country_code);  // the account form follows
    hide_language_panel(self);
}

// Keys for the search line and the list. A key that does something is accepted at the end, so it
// is not handled a second time; the early returns leave the event to the control.
void on_language_key(Controller& self, eng::InputEvent& event, eng::Control* control) {
    LanguageScreen* screen = screen_of(self);
    if (screen == nullptr) return;
    eng::OptionButton* list = screen->country_select.get();
    switch (form_key_of(event)) {
        case FormKey::next:
            // Leaving the search line forwards takes the row the list shows as the choice. With no
            // row selected the position is -1, which on_language_country_selected ignores.
            if (control == screen->search_input.get() && list != nullptr) {
                on_language_country_selected(self, list->get_selected());
            }
            move_focus({screen->search_input.get(), list}, control, true);
            break;
        case FormKey::previous: move_focus({screen->search_input.get(), list}, control, false); break;
        case FormKey::submit: save_language_choice(self); break;
        case FormKey::cancel: hide_language_panel(self); break;
        case FormKey::up:
        case FormKey::down: {
            if (list == nullptr || list->get_item_count() == 0) return;
            // Both arrows share this case, so the key is read again to tell which way to go.
            const int step = form_key_of(event) == FormKey::up ? -1 : 1;
            // The clamp holds the ends of the list. With nothing selected, -1, down gives row 0,
            // and up gives -2, which is also raised to row 0.
            const int next = std::clamp(list->get_selected() + step, 0, list->get_item_count() - 1);
            list->select(next);
            // The handler is called directly, so the choice and the flag follow the arrow key
            // whether or not select sends a signal.
            on_language_country_selected(self, next);
            break;
        }
        // Ordinary typing ends here without being accepted, so that letters still reach the search
        // line.
        case FormKey::none: return;
    }
    control->accept_event();
}

void listen_for_keys(Controller& self, eng::Control* control) {
    // The namespace has to be written out: this function hides the shared one of the same name.
    // The handler holds the controller by reference, so the controller must outlive the control's
    // use of it.
    account::listen_for_keys(
        self, control, [&self](eng::InputEvent& event, eng::Control* target) { on_language_key(self, event, target); });
}

// The screen gives way in steps until its column fits the panel, so SAVE and
// CLOSE stand whole inside it rather than under BACK HOME: first the long
// tip's font, then the tip and the flag row (the country and its code still
// read in the list), then the search line and the list at a finger's least
// height, then SAVE and CLOSE, then the title's type and the gaps. A phone
// held sideways goes through most of them.
void give_way_until_it_fits(LanguageScreen& screen, double margin, bool compact) {
    if (!screen.panel || !screen.column || !screen.tip_label) return;
    // The column has a margin above and below: a panel 500 high with a margin of 12 leaves 476.
    // The panel must have its final box by now, because its height is read only once.
    const double room = screen.panel->get_size().y - 2 * margin;
    const auto fits = [&] {
        screen.column->sort_now();  // wrapped texts measure at the widths they will have
        return screen.column->get_combined_minimum_size().y <= room;
    };
    // An earlier pass in a smaller window may have hidden these two. Showing them first lets them
    // return when there is room again, as when a phone is turned upright.
    screen.tip_label->show();
    if (screen.flag_row) screen.flag_row->show();
    // The height is measured before each step down, so the tip keeps the largest size that fits.
    // From 18 there are at most six steps, to 12. The size reached last is measured by the loop
    // over the steps, before the tip is hidden.
    for (int font = screen.tip_label->get_theme_font_size("font_size"); font > kSmallestTipFont; --font) {
        if (fits()) return;
        set_font_size(screen.tip_label.get(), font - 1);
    }
    const std::vector<eng::Button*> buttons{screen.save_button.get(), screen.close_button.get()};
    // The order is the order of sacrifice: what the player can do without goes first, and the
    // controls needed to choose and save are made smaller but never hidden.
    const std::function<void()> steps[] = {
        [&] { screen.tip_label->hide(); },
        [&] {
            if (screen.flag_row) screen.flag_row->hide();
        },
        [&] {
            for (eng::Control* row : {static_cast<eng::Control*>(screen.search_input.get()),
                                      static_cast<eng::Control*>(screen.country_select.get())}) {
                if (row != nullptr) row->set_custom_minimum_size({0, kLeastRowHeight});
            }
        },
        [&] { fit_screen_buttons(buttons, {button_size(compact).x, kLeastButtonHeight}, 24); },
        [&] {
            set_font_size(screen.title.get(), kSmallestTitleFont);
            screen.column->add_theme_constant_override("separation", 4);
        },
    };
    // Each step stays in force when the next one runs, and measuring before each stops at the
    // first layout that fits. After the last step nothing is left to give, so that layout stands
    // as it is.
    for (const auto& step : steps) {
        if (fits()) return;
        step();
    }
}

// Its own box again, below HOME and its flag and above BACK HOME and MUSIC,
// so nothing of it lies under a button nor a button under it; in a small box
// (a phone) the type and the flag are smaller.
void fit_to_screen(Controller& self) {
    LanguageScreen* screen = screen_of(self);
    if (screen == nullptr) return;
    // The full box is set before the trimming, so an edge moved by an earlier pass does not stay
    // moved when the buttons have changed place.
    place_on_screen(screen->panel.get(), kLanguageBox);
    keep_below(screen->panel.get(), self.top_home_button());
    keep_below(screen->panel.get(), self.language_flag_icon());
    keep_above(screen->panel.get(), self.back_home_button());
    keep_above(screen->panel.get(), self.global_music_button());
    // Asked after the trimming, so the answer is for the box the panel really has.
    const bool compact = is_compact(screen->panel.get());
    const int margin = compact ? 12 : 24;
    if (screen->column) {
        screen->column->set_offsets_preset(eng::Control::PRESET_FULL_RECT, eng::Control::PRESET_MODE_MINSIZE,
                                           margin);
        screen->column->add_theme_constant_override("separation", 10);
    }
    set_font_size(screen->title.get(), compact ? 32 : 52);
    set_font_size(screen->search_input.get(), compact ? 22 : 30);
    if (screen->search_input) screen->search_input->set_custom_minimum_size({0, compact ? 56.0 : 76.0});
    set_font_size(screen->country_select.get(), compact ? 22 : 30);
    if (eng::OptionButton* list = screen->country_select.get()) {
        list->set_custom_minimum_size({0, compact ? 64.0 : 82.0});
        list->set_focus_mode(eng::Control::FOCUS_ALL);  // the touch pass takes it from every button
    }
    set_font_size(screen->flag_code_label.get(), compact ? 24 : 38);
    set_font_size(screen->tip_label.get(), compact ? 18 : 28);
    if (screen->flag_preview) {
        screen->flag_preview->set_custom_minimum_size(compact ? eng::Vector2{96, 60} : eng::Vector2{180, 112});
    }
    fit_screen_buttons({screen->save_button.get(), screen->close_button.get()}, button_size(compact), compact ? 26 : 36);
    // This has to come last: it reads the panel's height and the tip's font as set above, and the
    // sizes it reduces would be overwritten by those lines if it ran earlier.
    give_way_until_it_fits(*screen, margin, compact);
}

void build_language_panel(Controller& self) {
    eng::Control* root = self.runtime_root();
    // Without a root there is nothing to hang the panel on. No panel is stored, so screen_of stays
    // null and show_language_panel gives up quietly.
    if (root == nullptr) return;
    LanguageScreen& screen = AccountScreens::of(self).language;
    eng::Panel* panel = make_full_screen_panel("QbkLanguagePanel", kLanguageBox);
    root->add_child(panel);
    // Stored before the rest is built, because screen_of looks at this field and the refresh at
    // the end would otherwise do nothing.
    screen.panel = panel;
    eng::VBoxContainer* column = add_screen_column(panel, 10);
    screen.column = column;

    eng::Label* title = make_screen_title("LANGUAGE / COUNTRY");
    column->add_child(title);
    screen.title = title;

    eng::LineEdit* search = make_text_input("Search country or region", 60);
    search->set_custom_minimum_size({0, 76});
    search->connect(eng::signals::text_changed,
                    eng::Callable(&self, std::string(contract::on_language_search_changed)));
    column->add_child(search);
    screen.search_input = search;
    // Connected for keys as well as text: typing goes through text_changed, while moving on,
    // saving and closing go through on_language_key.
    listen_for_keys(self, search);

    eng::OptionButton* list = make_drop_down();
    list->set_custom_minimum_size({0, 82});
    list->connect(eng::signals::item_selected,
                  eng::Callable(&self, std::string(contract::on_language_country_selected)));
    column->add_child(list);
    screen.country_select = list;
    listen_for_keys(self, list);

    auto* flag_row = new eng::HBoxContainer();
    flag_row->set_alignment(eng::BoxContainer::ALIGNMENT_CENTER);
    flag_row->add_theme_constant_override("separation", 12);
    column->add_child(flag_row);
    screen.flag_row = flag_row;
    auto* flag = new eng::TextureRect();
    flag->set_custom_minimum_size({180, 112});
    flag->set_expand_mode(eng::TextureRect::EXPAND_IGNORE_SIZE);
    flag->set_stretch_mode(eng::TextureRect::STRETCH_KEEP_ASPECT_CENTERED);
    flag->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    // Hidden until a refresh finds a picture, so no empty frame takes up room in the row.
    flag->hide();
    flag_row->add_child(flag);
    screen.flag_preview = flag;
    // A first text only; the refresh at the end of the build replaces it with the code and name of
    // the country shown.
    auto* code_label = new eng::Label("CA");
    code_label->add_theme_color_override("font_color", {1, 1, 1, 1});
    code_label->set_vertical_alignment(eng::Control::VERTICAL_ALIGNMENT_CENTER);
    flag_row->add_child(code_label);
    screen.flag_code_label = code_label;

    // The tip wraps, so its height depends on its width. That is why the fitting sorts the column
    // before it measures.
    auto* tip = new eng::Label();
    tip->set_autowrap_mode(eng::AutowrapMode::WORD);
    tip->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    tip->add_theme_color_override("font_color", {0.86, 0.9, 1.0, 1.0});
    column->add_child(tip);
    screen.tip_label = tip;

    auto* spacer = new eng::Control();  // SAVE and CLOSE stand at the bottom
    spacer->set_v_size_flags(eng::Control::SIZE_EXPAND_FILL);
    spacer->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    column->add_child(spacer);

    eng::HBoxContainer* buttons = make_button_row();
    column->add_child(buttons);
    screen.button_row = buttons;
    eng::Button* save = self._make_button("SAVE", {240, 76});
    save->connect(eng::signals::pressed, eng::Callable(&self, std::string(own::save_language_choice)));
    buttons->add_child(save);
    screen.save_button = save;
    eng::Button* close = self._make_button("CLOSE", {240, 76});
    close->connect(eng::signals::pressed, eng::Callable(&self, std::string(contract::hide_language_panel)));
    buttons->add_child(close);
    screen.close_button = close;

    // This fills the list and writes the texts, so it needs the controls above to be stored
    // already.
    rebuild_language_options(self, "");
    // A change of window size alters the box and the room in it, so the whole fitting runs again
    // then. The call goes by name through the controller.
    if (eng::Viewport* viewport = panel->get_viewport()) {
        viewport->connect(eng::signals::size_changed, eng::Callable(&self, std::string(own::fit_to_screen)),
                          eng::CONNECT_DEFERRED);  // after the layout pass has placed the panel
    }
    refresh_language_screen(self);
}

void show_language_panel(Controller& self) {
    if (screen_of(self) == nullptr) build_language_panel(self);
    // Asked again after the build, since the build can end without a panel.
    LanguageScreen* screen = screen_of(self);
    if (screen == nullptr) return;
    // It opens on the game's country, whatever an earlier visit showed.
    if (screen->search_input) screen->search_input->set_text("");
    // The empty filter is passed on here because emptying the search line from the program sends
    // no search signal, so the list would otherwise keep the rows of the last search.
    rebuild_language_options(self, "");
    screen->panel->show();
    // Bringing the panel to the front also puts it over BACK HOME, so that button is raised after
    // it and stays within reach.
    screen->panel->move_to_front();
    self._qbk_show_bottom_back_home_button_aaa(true);
    if (eng::Button* back = self.back_home_button()) back->move_to_front();
    // Fitted once BACK HOME has been asked to show, because the panel's lower edge is set by that
    // button.
    fit_to_screen(self);
    // The other screens are looked up by property name. One that is not built yet, or is no
    // control, gives null here and is passed over.
    for (const eng::KeyName& other : {hub::contract::account_panel, hub::contract::lesson_panel}) {
        if (auto* other_screen = self.get(other).as<eng::Control>()) other_screen->hide();
    }
    // The dictionary panel is optional: the call is made only when the controller has that method.
    if (self.has_method(wordhelp::contract::hide_dictionary_panel)) {
        self.call(wordhelp::contract::hide_dictionary_panel);
    }
}

}  // namespace

// Brings the texts, the flag and the layout in line with the current choice without changing that
// choice, so it can be called again at no cost to the player's pick. Before the panel is built it
// does nothing.
void refresh_language_screen(Controller& self) {
    LanguageScreen* screen = screen_of(self);
    if (screen == nullptr) return;
    // The texts follow the language in force, not the country being looked at, so browsing the
    // list does not change the language of the screen.
    const std::string& locale = self._selected_locale_code;
    const std::pair<eng::Label*, const char*> labels[] = {{screen->title.get(), "language_country_title"},
                                                          {screen->tip_label.get(), "language_tip"}};
    for (const auto& [label, key] : labels) {
        if (label != nullptr) label->set_text(self._qbk_ui_text(key, locale));
    }
    if (screen->search_input) {
        screen->search_input->set_placeholder(self._qbk_ui_text("language_search_placeholder", locale));
    }
    if (screen->save_button) screen->save_button->set_text(self._qbk_ui_text("save", locale));
    if (screen->close_button) screen->close_button->set_text(self._qbk_ui_text("close", locale));
    apply_reading_direction(screen->panel.get(), locale, {screen->search_input.get()});

    // Before a choice is made the game's country stands in for it, so the flag and the code are
    // not blank.
    const std::string chosen = screen->chosen_country.empty() ? self.language_country_code() : screen->chosen_country;
    const CountryRegion* row = CountryTable::shared().find(eng::to_upper(chosen));
    // A code the table lacks is still shown as it is, and name_of then gives the code in place of
    // a name.
    const std::string code = row != nullptr ? row->code : chosen;
    // The controller's own texture comes first, and the packaged picture is loaded only when it
    // has none.
    eng::Ref<eng::Texture2D> picture = self._qbk_get_flag_texture(code);
    if (!picture) picture = packaged_flag_texture(code);
    if (screen->flag_preview) {
        screen->flag_preview->set_texture(picture);
        screen->flag_preview->set_visible(bool(picture));
    }
    if (screen->flag_code_label) {
        // With a picture the label reads like "FR  France". Without one it is the translated
        // message with the code put in, so the player still sees which country is meant.
        screen->flag_code_label->set_text(picture ? code + "  " + CountryTable::shared().name_of(code)
                                                  : with_code(self._qbk_ui_text("flag_missing", locale), code));
    }
    // No loop comes of this, since fit_to_screen does not call the refresh back.
    fit_to_screen(self);  // the new texts may need smaller type
}

// Registers the screen's functions and fields on the controller's class under fixed names, through
// which the signals and other parts of the game reach them. A control connected to a name that is
// not registered here or elsewhere would have no handler to call.
void bind_language_screen(eng::ClassInfo& c) {
    c.method(hub::later::build_language_panel, [](Controller& self) { build_language_panel(self); });
    c.method(own::fit_to_screen, [](Controller& self) { fit_to_screen(self); });
    c.method(own::save_language_choice, &save_language_choice);
    c.method(contract::show_language_panel, &show_language_panel);
    c.method(contract::hide_language_panel, &hide_language_panel);
    c.method(contract::on_language_search_changed,
             &on_language_search_changed, {"new_text"});
    c.method(hub::contract::rebuild_language_options, &rebuild_language_options, {"filter_text"});
    c.method(contract::on_language_country_selected, &on_language_country_selected, {"index"});
    c.method(contract::flag_remote_url, &flag_remote_url, {"country_code"});
    // The setting is stored just as it is given. flag_folder trims it and compares its origin each
    // time an address is made, so a change takes effect at the next flag asked for.
    c.property(
        contract::flag_base_url,
        [](Controller& self) {
            const AccountScreens* screens = AccountScreens::find(self);
            return screens != nullptr ? screens->flag_base_url : std::string();
        },
        [](Controller& self, const std::string& url) { AccountScreens::of(self).flag_base_url = url; });
    // This and the two control properties below have a getter only, so a script can read them but
    // not replace them. They give a null object until the panel is built.
    c.property(hub::contract::language_panel, [](Controller& self) {
        LanguageScreen* screen = screen_of(self);
        return eng::Variant(static_cast<eng::Object*>(screen != nullptr ? screen->panel.get() : nullptr));
    });
    c.property(contract::language_search_input, [](Controller& self) {
        LanguageScreen* screen = screen_of(self);
        return eng::Variant(static_cast<eng::Object*>(screen != nullptr ? screen->search_input.get() : nullptr));
    });
    c.property(contract::language_country_select, [](Controller& self) {
        LanguageScreen* screen = screen_of(self);
        return eng::Variant(static_cast<eng::Object*>(screen != nullptr ? screen->country_select.get() : nullptr));
    });
    // Each read builds a new array, so a change to the result does not reach the positions the
    // screen uses.
    c.property(contract::filtered_language_indexes, [](Controller& self) {
        eng::Array out;
        if (const AccountScreens* screens = AccountScreens::find(self)) {
            for (const int position : screens->language.filtered_indexes) out.push_back(position);
        }
        return out;
    });
}

}  // namespace game::account
