// The account screen in the running game: the form by mouse and keyboard,
// its checks, the country search, the registration record and the profile
// load that fills the form.
#include <gtest/gtest.h>

#include "engine/input/key_events.h"
#include "engine/os/system.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "game/account/account_contract.h"
#include "game/account/country_lists.h"
#include "game/account/form_checks.h"
#include "game/account/profile_file.h"
#include "game/hub/hub_contract.h"
#include "game/hub/later_shares.h"
#include "tests/game/hub/hub_fixture.h"
#include "tests/support/signal_log.h"

namespace {

namespace contract = game::account::contract;

// The helpers look their controls up through `controller` on each call and keep no pointers, so
// they still work after a test has freed the game and started it again. They need a running game,
// so a test starts one before it uses them.
class AccountScreenTest : public hub_test::HubFixture {
protected:
    // Asks the controller for the control kept under a contract name and hands it on as a `T`. The
    // result is not checked here, and callers that use it directly rely on the name and the type
    // both being right.
    template <class T>
    T* widget(const eng::KeyName& name) const {
        return controller->get(name).as<T>();
    }
    eng::LineEdit* field(const eng::KeyName& name) const { return widget<eng::LineEdit>(name); }
    eng::OptionButton* list(const eng::KeyName& name) const { return widget<eng::OptionButton>(name); }
    eng::Control* panel() const { return widget<eng::Control>(game::hub::contract::account_panel); }

    // Shows the form by calling the controller, without going through the home page's button. The
    // ASSERT ends only this helper when it fails, as gtest does in any void function, so the test
    // body would still run on.
    void open() {
        controller->call(contract::show_account_panel);
        loop.step();
        ASSERT_TRUE(panel()->is_visible_in_tree());
    }
    // Sends the press and the release in one go and then steps one frame, so a check right after
    // it sees where the focus went. The modifiers are set on the press alone. Mind the order of
    // the flags: Shift+Tab is `key(Tab, false, true)`.
    void key(eng::Key code, bool ctrl = false, bool shift = false) {
        auto press = eng::InputEventKey::make(code, true);
        press->modifiers.ctrl = ctrl;
        press->modifiers.shift = shift;
        tree.push_input(press);
        tree.push_input(eng::InputEventKey::make(code, false));
        loop.step();
    }
    // Names no control: the text goes to whatever has the focus. That is why the tests click a
    // field or press Tab first, and why wrong focus shows up as text saved under another key.
    void type(const std::string& text) {
        input.type_text(text);
        loop.step();
    }
    // Built anew on each call from the controller's current path, so `saved` works on no reader
    // left over from before a save.
    game::account::ProfileFile profile() const { return game::account::ProfileFile(controller->save_file_path); }
    // A key that is absent reads as "", the same as one saved empty. A check against "" therefore
    // shows that no value was kept, not that the key is missing.
    std::string saved(const std::string& key) const {
        return profile().value(game::account::kProfileSection, key, "").to_string();
    }
    // A click into the field, the text typed, and a click on SAVE: as a player fills one field.
    void type_and_save(const eng::KeyName& name, const std::string& text) {
        click(field(name));
        // Selects the old text so that the typed text replaces it. Without this, a second try
        // after a refused value would be added to the first one.
        field(name)->select_all();
        type(text);
        // The caption is the English one, so this helper works only while the game speaks English.
        // Tests that change the language fetch the caption with `_qbk_ui_text` instead.
        click(button_with("SAVE"));
    }
    eng::Button* button_with(const std::string& text) const { return button_in(panel(), text); }
    // Returns the first button below `screen` whose caption is exactly `text`, or null if there is
    // none or the screen itself is null. Visibility is not looked at, so a hidden button is found
    // as well.
    static eng::Button* button_in(eng::Control* screen, const std::string& text) {
        if (screen == nullptr) return nullptr;
        for (eng::Node* node : screen->find_children("*", "Button", true)) {
            auto* button = dynamic_cast<eng::Button*>(node);
            if (button != nullptr && button->get_text() == text) return button;
        }
        return nullptr;
    }
    // Gives the rows in list order, so one comparison with a vector checks the number of rows,
    // their texts and their order.
    std::vector<std::string> list_texts(eng::OptionButton* options) const {
        std::vector<std::string> texts;
        for (int i = 0; i < options->get_item_count(); ++i) texts.push_back(options->get_item_text(i));
        return texts;
    }
};

TEST_F(AccountScreenTest, APlayerFillsTheFormByMouseAndKeyboardAndSaves) {
    start_on_hub();
    SignalLog log;
    // The watch begins before anything is done on the form, so the single `profile_saved` expected
    // at the end counts for the whole walk through it.
    log.watch(*controller.get(), {"profile_saved"});
    open();
    click(field(contract::first_name_input));
    EXPECT_TRUE(field(contract::first_name_input)->has_focus());
    type("Mina");
    key(eng::Key::Tab);
    EXPECT_TRUE(field(contract::last_name_input)->has_focus());
    type("Rose");
    key(eng::Key::Enter);  // Enter moves on like Tab
    type(" Kid@Example.COM ");
    key(eng::Key::Tab);
    type("+1 555 123 4567");
    key(eng::Key::Tab);
    EXPECT_TRUE(list(contract::gender_select)->has_focus());
    key(eng::Key::Down);
    key(eng::Key::Tab);
    type("2016-04-23");
    // From the birth date, Shift+Tab goes back to the gender list. The two Tabs that follow lead
    // over the birth date again to the country search, so the order is checked in both directions
    // and the typed date must survive the second visit.
    key(eng::Key::Tab, false, true);  // back to the gender list and on again
    EXPECT_TRUE(list(contract::gender_select)->has_focus());
    key(eng::Key::Tab);
    key(eng::Key::Tab);
    EXPECT_TRUE(field(contract::country_search_input)->has_focus());
    type("ukr");
    EXPECT_EQ(list_texts(list(contract::country_select)),
              std::vector<std::string>{"\xF0\x9F\x87\xBA\xF0\x9F\x87\xA6  Ukraine  [UA]"});
    key(eng::Key::Enter);  // Enter takes the shown country and moves on
    EXPECT_EQ(controller->_selected_country_code, "CA");  // the game's country until SAVE
    key(eng::Key::Tab);
    EXPECT_TRUE(list(contract::age_input)->has_focus());
    // The age starts at 7, the default that the registration record also reports, so two steps
    // down give 8 and then 9, the age expected in the file.
    key(eng::Key::Down);
    key(eng::Key::Down);
    key(eng::Key::Enter, true);  // Ctrl+Enter saves

    EXPECT_FALSE(panel()->is_visible_in_tree());
    EXPECT_TRUE(controller->home_hub_panel()->is_visible_in_tree());
    EXPECT_EQ(saved("first_name"), "Mina");
    EXPECT_EQ(saved("last_name"), "Rose");
    EXPECT_EQ(saved("email"), "kid@example.com");
    EXPECT_EQ(saved("phone"), "+1 555 123 4567");
    EXPECT_EQ(saved("gender"), "Female");
    EXPECT_EQ(saved("birth_date"), "2016-04-23");
    EXPECT_EQ(saved("country_code"), "UA");
    EXPECT_EQ(profile().value(game::account::kProfileSection, "age").to_int(), 9);
    // `rfind` with position 0 can match only at the very start, so this is a test for the prefix.
    // The rest of the key is left open.
    EXPECT_EQ(controller->account_key.rfind("qbk_email_", 0), 0u);
    ASSERT_EQ(log.named("profile_saved").size(), 1u);
    EXPECT_TRUE(controller->has_profile());
    const auto& activity = controller->activity_log();
    // This must stay an ASSERT: the size is unsigned, and with fewer than two entries `size() - 2`
    // below would wrap round to a huge index. The welcome is looked for in the last entry but one,
    // as one more entry follows it.
    ASSERT_GE(activity.size(), 2u);
    EXPECT_NE(activity[activity.size() - 2].find("Welcome Mina. This is not only a simple game."), std::string::npos);
}

TEST_F(AccountScreenTest, SaveAndCloseWorkByMouseAndEscapeCloses) {
    start_on_hub();
    open();
    click(field(contract::first_name_input));
    type("Leo");
    key(eng::Key::Escape);
    EXPECT_FALSE(panel()->is_visible_in_tree());
    EXPECT_EQ(field(contract::first_name_input)->get_text(), "Leo");  // CLOSE keeps what was typed
    // The next save of any kind (here the one after a solved puzzle) carries the typed name.
    controller->call(contract::save_local_profile, eng::Dictionary{}, false);
    // The dictionary given to that save is empty and no SAVE was pressed before, so the name can
    // only have come from the form, which was closed but not cleared.
    EXPECT_EQ(saved("first_name"), "Leo");
}

TEST_F(AccountScreenTest, SaveRefusesAFieldOfTheWrongFormAndSaysWhich) {
    start_on_hub();
    open();
    click(field(contract::first_name_input));
    type("Ana");
    // The text is set directly, with no typing and no focus change, so the focus found on this
    // field after the submit was put there by the refusal.
    field(contract::email_input)->set_text("ana@");
    controller->call(contract::on_submit_pressed);
    EXPECT_TRUE(panel()->is_visible_in_tree());
    EXPECT_TRUE(field(contract::email_input)->has_focus());
    EXPECT_EQ(controller->status_text(), "Please check the e-mail address, like name@example.com.");
    // One bad field holds back the whole form: the first name was fine, yet it is not written
    // either. Once the e-mail is emptied, the same submit saves "Ana", which shows that the
    // refusal left the other fields as they were.
    EXPECT_EQ(saved("first_name"), "");

    field(contract::email_input)->set_text("");
    controller->call(contract::on_submit_pressed);  // every field may stay empty
    EXPECT_FALSE(panel()->is_visible_in_tree());
    EXPECT_EQ(saved("first_name"), "Ana");
}

TEST_F(AccountScreenTest, ABirthDateThatIsNoRealDateIsToldSo) {
    start_on_hub();
    open();
    // This value is wrong in two ways, as February has no 30th day and the year lies ahead. The
    // message expected is the one about the missing day, so a date must be tested for being real
    // before its range is tested.
    type_and_save(contract::birth_date_input, "2031-02-30");
    EXPECT_TRUE(panel()->is_visible_in_tree());
    EXPECT_TRUE(field(contract::birth_date_input)->has_focus());
    EXPECT_EQ(controller->status_text(), "This date does not exist. Please check the day and the month.");
    // `status_text()` alone does not prove that the player can see the message on this form, so a
    // visible label inside the panel has to carry the same words.
    bool told_on_the_form = false;
    for (eng::Node* node : panel()->find_children("*", "Label", true)) {
        auto* label = dynamic_cast<eng::Label*>(node);
        told_on_the_form = told_on_the_form || (label != nullptr && label->is_visible_in_tree() &&
                                                label->get_text() == controller->status_text());
    }
    EXPECT_TRUE(told_on_the_form);

    // Now the day exists and only the range is wrong, so the other message must come. The leap day
    // after it passes both checks and closes the form.
    type_and_save(contract::birth_date_input, "2031-02-03");
    EXPECT_EQ(controller->status_text(),
              "Please check the year: a birth date cannot be in the future or before 1900.");
    type_and_save(contract::birth_date_input, "2016-02-29");
    EXPECT_FALSE(panel()->is_visible_in_tree());
    EXPECT_EQ(saved("birth_date"), "2016-02-29");
}

TEST_F(AccountScreenTest, LogInAsksForTheEmailFirstAndThenShowsTheCodeRow) {
    start_on_hub();
    open();
    eng::LineEdit* code = nullptr;
    // The code field has no contract name here, so its placeholder tells it apart. The search must
    // find it while it is still hidden, because the next check is that it starts out hidden.
    for (eng::Node* node : panel()->find_children("*", "LineEdit", true)) {
        auto* edit = dynamic_cast<eng::LineEdit*>(node);
        if (edit != nullptr && edit->get_placeholder() == "Code from the e-mail") code = edit;
    }
    ASSERT_NE(code, nullptr);
    EXPECT_FALSE(code->is_visible());
    eng::Button* login = nullptr;
    for (eng::Node* node : panel()->find_children("*", "Button", true)) {
        auto* button = dynamic_cast<eng::Button*>(node);
        if (button != nullptr && button->get_text() == "LOG IN") login = button;
    }
    ASSERT_NE(login, nullptr);
    click(login);
    EXPECT_EQ(controller->status_text(), "Please write your e-mail first, like name@example.com.");
    EXPECT_TRUE(field(contract::email_input)->has_focus());
    EXPECT_FALSE(code->is_visible());
    // No click is needed before typing: the refused log-in has just moved the focus to the e-mail
    // field, and the second click on the button depends on that text being there.
    type("kid@example.com");
    click(login);  // no server client here: the row still waits for a code
    EXPECT_TRUE(code->is_visible());
    EXPECT_TRUE(code->has_focus());
}

TEST_F(AccountScreenTest, TheLogInRowAndTheChecksSpeakThePlayersLanguage) {
    start_on_hub();
    controller->call(game::hub::contract::apply_locale_from_country, "FR");
    open();
    eng::Button* login = button_with("CONNEXION");
    ASSERT_NE(login, nullptr);
    // The English caption has to be gone, which shows that the button was relabelled and that no
    // second one stands beside it.
    EXPECT_EQ(button_with("LOG IN"), nullptr);
    click(login);
    EXPECT_EQ(controller->status_text(), "Veuillez d'abord écrire votre e-mail, par exemple name@example.com.");

    field(contract::phone_input)->set_text("call me");
    controller->call(contract::on_submit_pressed);
    EXPECT_EQ(controller->status_text(),
              "Veuillez vérifier le numéro de téléphone : des chiffres seulement, par exemple +1 555 123 4567.");

    // On a phone the longer French captions take a smaller font and the row stays on the screen.
    eng::viewport_of(tree.get_root())->set_size({390, 844});
    loop.step_frames(2);
    const eng::Rect2 screen = panel()->get_global_rect();
    for (const char* text : {"ENREGISTRER", "CONNEXION", "FERMER"}) {
        eng::Button* button = button_with(text);
        ASSERT_NE(button, nullptr) << text;
        const eng::Rect2 rect = button->get_global_rect();
        // The intersection equals the button's own rectangle only if the button lies wholly inside
        // the panel. One that starts at 300 and is 100 wide on a 390 wide panel would be cut to 90
        // and fail.
        EXPECT_EQ(screen.intersection(rect), rect) << text;
    }

    controller->call(game::hub::contract::apply_locale_from_country, "CA");  // back to English, screen open
    EXPECT_NE(button_with("LOG IN"), nullptr);
    // The translation locale is set through `eng::system`, not through the controller or the tree,
    // so the test puts it back to English itself before it ends.
    eng::system::set_translation_locale("en");
}

// The game closed and started again on the same per-user folder: the first
// greeting, shown before the account form is built, names the saved player.
TEST_F(AccountScreenTest, AfterARestartTheGreetingUsesTheSavedFirstName) {
    start_on_hub();
    open();
    type_and_save(contract::first_name_input, "Ana");
    ASSERT_EQ(saved("first_name"), "Ana");
    // Freeing the children of the root stands for closing the game. The empty `controller` checked
    // after the next step proves that the old one is gone, so the greeting below can only come
    // from the new start and the saved file.
    for (eng::Node* node : tree.get_root()->get_children()) node->free();
    loop.step();
    ASSERT_FALSE(controller);

    start_until_handoff();  // the first home page greets at the end of this frame
    const std::string greeting = controller->status_text();
    // Only the part before the first "  |" is compared. If that mark is absent, `find` gives npos
    // and `substr` returns the whole text, so the comparison still works.
    EXPECT_EQ(greeting.substr(0, greeting.find("  |")), "Welcome back Ana \xF0\x9F\x8C\xB1");
}

TEST(AccountFormChecks, EachFieldHoldsItsFormOrNothing) {
    using game::account::first_form_problem;
    // A fixed day keeps the range cases independent of the clock: the future case is the very next
    // day, the nearest one that must be refused.
    const std::string today = "2026-12-31";
    // `row` counts the form's fields from 0: first name 0, last name 1, e-mail 2, phone 3 and
    // birth date 5. `key` is left null where only the refused row matters, and is then not
    // compared.
    struct Case {
        const char* what;
        game::account::FormFields fields;
        int row;                  // -1: accepted
        const char* key = nullptr;  // the text that tells the player, where it matters
    };
    // Starts from empty fields and lets the lambda change what the case is about. Empty fields are
    // accepted, so a refusal can come only from what the lambda set.
    auto with = [](auto change) {
        game::account::FormFields fields;
        change(fields);
        return fields;
    };
    // The birth date cases tell three refusals apart: not in year-month-day form, no such day, and
    // out of range. In the last case both the phone and the e-mail are bad, and row 2 must win
    // over row 3 although the phone is assigned first, so the form's order decides.
    const Case cases[] = {
        {"an empty form", {}, -1},
        {"names with accents, blanks and hyphens",
         with([](auto& f) { f.first_name = "Zo\xC3\xAB Ann-Marie"; f.last_name = "O'Neil"; }), -1},
        {"a Persian name", with([](auto& f) { f.first_name = "\xD9\x85\xDB\x8C\xD9\x86\xD8\xA7"; }), -1},
        {"digits in a name", with([](auto& f) { f.first_name = "R2D2"; }), 0},
        {"markup in a name", with([](auto& f) { f.last_name = "<b>"; }), 1},
        {"a name of 41 letters", with([](auto& f) { f.first_name = std::string(41, 'a'); }), 0},
        {"a plain e-mail", with([](auto& f) { f.email = "kid@example.com"; }), -1},
        {"an e-mail without a domain dot", with([](auto& f) { f.email = "kid@example"; }), 2},
        {"two at signs", with([](auto& f) { f.email = "a@b@c.com"; }), 2},
        {"a phone with a plus and blanks", with([](auto& f) { f.phone = "+98 912 345 6789"; }), -1},
        {"a phone with letters", with([](auto& f) { f.phone = "call me"; }), 3},
        {"a phone too short", with([](auto& f) { f.phone = "12345"; }), 3},
        {"a leap day", with([](auto& f) { f.birth_date = "2016-02-29"; }), -1},
        {"no such leap day", with([](auto& f) { f.birth_date = "2015-02-29"; }), 5, "form_birth_date_no_such_day"},
        {"no 30 February, also in the future", with([](auto& f) { f.birth_date = "2031-02-30"; }), 5,
         "form_birth_date_no_such_day"},
        {"no thirteenth month", with([](auto& f) { f.birth_date = "2016-13-01"; }), 5, "form_birth_date_no_such_day"},
        {"a day in the future", with([](auto& f) { f.birth_date = "2027-01-01"; }), 5, "form_birth_date_out_of_range"},
        {"a day before 1900", with([](auto& f) { f.birth_date = "1899-12-31"; }), 5, "form_birth_date_out_of_range"},
        {"another date form", with([](auto& f) { f.birth_date = "23/04/2016"; }), 5, "form_birth_date_check"},
        {"the first bad field is named", with([](auto& f) { f.phone = "x"; f.email = "x"; }), 2},
    };
    for (const Case& c : cases) {
        const auto problem = first_form_problem(c.fields, today);
        // "No problem" becomes -1, so accepted and refused cases share one comparison, and a
        // refusal on the wrong row fails as clearly as a missing one.
        EXPECT_EQ(problem ? problem->row : -1, c.row) << c.what;
        if (problem && c.key != nullptr) {
            EXPECT_EQ(problem->text_key, c.key) << c.what;
        }
    }
}

TEST_F(AccountScreenTest, TheCountrySearchKeepsTableOrderAndSavesTheCountryItShows) {
    start_on_hub();
    open();
    eng::OptionButton* countries = list(contract::country_select);
    eng::LineEdit* search = field(contract::country_search_input);
    ASSERT_EQ(countries->get_item_count(), 254);
    EXPECT_NE(countries->get_item_text(countries->get_selected()).find("Canada  [CA]"), std::string::npos);

    struct Case {
        const char* typed;
        int rows;
        const char* first;  // nullptr: no row
        const char* shown;  // the country the list shows chosen
    };
    // The cases fix the rules of the search. "ca" also matches inside a name, as in American
    // Samoa. Capital and small letters are equal even when accented, but an accent left out finds
    // nothing. Blanks around the text are ignored.
    for (const Case& c : {Case{"ca", 20, "American Samoa", "[CA]"}, Case{"uk", 1, "Ukraine", "[UA]"},
                          Case{"C\xC3\x94TE D'IVOIRE", 1, "C\xC3\xB4te d'Ivoire", "[CI]"},
                          Case{"cote d'ivoire", 0, nullptr, nullptr}, Case{"  fra  ", 1, "France", "[FR]"}}) {
        search->grab_focus();
        search->select_all();
        type(c.typed);
        EXPECT_EQ(countries->get_item_count(), c.rows) << c.typed;
        // The second half of the condition guards the reads below: had the count check just failed
        // with an empty list, there would be no row 0 to ask for.
        if (c.first != nullptr && countries->get_item_count() > 0) {
            EXPECT_NE(countries->get_item_text(0).find(c.first), std::string::npos) << c.typed;
            EXPECT_NE(countries->get_item_text(countries->get_selected()).find(c.shown), std::string::npos) << c.typed;
        }
        // American Samoa is row 0 for "ca", so a chosen row above 0 means Canada was selected
        // where it stands and not moved to the top.
        if (c.rows == 20) {  // Canada stays in its place in table order
            EXPECT_GT(countries->get_selected(), 0);
        }
        EXPECT_EQ(controller->_selected_country_code, "CA") << c.typed;  // the game's until SAVE
    }
    // A save of another kind (after a solved puzzle) keeps the game's country.
    const eng::Dictionary record = controller->call(contract::get_registration_payload).as_dictionary();
    // After the last search the list shows France, but SAVE was never pressed, so the record must
    // still name Canada.
    EXPECT_EQ(record.get("country_code").to_string(), "CA");
    EXPECT_EQ(record.get("country_name").to_string(), "Canada");
}

// A Persian-speaking newcomer living in France: the language screen's SAVE
// sets Persian; MY ACCOUNT, "Fran", SAVE keeps France as the country and
// leaves the language as it was, now and at the next start. CLOSE keeps
// nothing.
TEST_F(AccountScreenTest, SaveKeepsTheTypedCountryAndLeavesTheLanguageAndCloseKeepsNothing) {
    start_on_hub();
    tap(controller->home_buttons()[5]);  // MY ACCOUNT
    ASSERT_TRUE(panel()->is_visible_in_tree());
    click(field(contract::country_search_input));
    type("Iran");
    key(eng::Key::Escape);  // CLOSE: the typed text stays in the form, the game is unchanged
    EXPECT_FALSE(panel()->is_visible_in_tree());
    EXPECT_EQ(controller->_selected_country_code, "CA");
    EXPECT_EQ(controller->_selected_locale_code, "en");
    EXPECT_EQ(controller->home_buttons()[4]->get_text().rfind("LANG", 0), 0u);
    // Unlike a typed name, which such a save takes from the form, the country still shown there
    // after CLOSE must not reach the file.
    controller->call(contract::save_local_profile, eng::Dictionary{}, false);
    EXPECT_EQ(saved("country_code"), "CA");

    struct Save {
        const char* typed;
        const char* country;
        const char* country_name;
    };
    // Account SAVE in an English game and in a Persian one: the country changes, the language never.
    for (const char* language : {"en", "fa"}) {
        SCOPED_TRACE(language);
        if (std::string(language) == "fa") {
            tap(controller->home_buttons()[4]);  // LANGUAGE: the one screen whose SAVE sets the language
            auto* search = controller->get(contract::language_search_input).as<eng::LineEdit>();
            ASSERT_NE(search, nullptr);
            click(search);
            search->select_all();
            type("Iran");
            // The caption is worked out before the click takes effect, so it is looked up in the
            // language spoken until then, English here. After the click the same button would have
            // to be found by its Persian caption.
            click(button_in(controller->get(game::hub::contract::language_panel).as<eng::Control>(),
                            controller->_qbk_ui_text("save", controller->_selected_locale_code)));
            EXPECT_EQ(controller->_selected_locale_code, "fa");
            tap(controller->back_home_button());
        }
        // Both captions are copied before the saves, so that after each one the home page can be
        // compared with what it said in this language.
        const std::string hub_account = controller->home_buttons()[5]->get_text();
        const std::string hub_language = controller->home_buttons()[4]->get_text();
        // Two countries in a row make sure that a save really changes something: in the English
        // pass the country goes from CA to FR and then to DE, while the saved locale stays "en".
        for (const Save& save : {Save{"Fran", "FR", "France"}, Save{"Germ", "DE", "Germany"}}) {
            tap(controller->home_buttons()[5]);
            click(field(contract::country_search_input));
            field(contract::country_search_input)->select_all();
            type(save.typed);
            eng::OptionButton* countries = list(contract::country_select);
            EXPECT_NE(countries->get_item_text(countries->get_selected()).find(std::string(save.country_name) + "  [" +
                                                                               save.country + "]"),
                      std::string::npos);
            eng::Button* save_button = button_with(controller->_qbk_ui_text("save", controller->_selected_locale_code));
            ASSERT_NE(save_button, nullptr);
            click(save_button);
            EXPECT_FALSE(panel()->is_visible_in_tree());
            EXPECT_EQ(saved("country_code"), save.country);
            EXPECT_EQ(saved("country_name"), save.country_name);
            EXPECT_EQ(saved("locale"), language);
            EXPECT_EQ(controller->_selected_country_code, save.country);
            EXPECT_EQ(controller->_selected_locale_code, language);
            ASSERT_TRUE(controller->home_hub_panel()->is_visible_in_tree());
            EXPECT_EQ(controller->home_buttons()[5]->get_text(), hub_account);
            EXPECT_EQ(controller->home_buttons()[4]->get_text(), hub_language);
        }
        // The next start brings the saved language back, not the country's.
        controller->call(game::hub::later::load_local_profile);
        // DE is the country of the last save in the loop above, and the language must come from
        // its own saved key. Taking it from the country would turn the game German here.
        EXPECT_EQ(controller->_selected_country_code, "DE");
        EXPECT_EQ(controller->_selected_locale_code, language);
    }
    eng::system::set_translation_locale("en");
}

// The account's country is the player's, not the game's language: after an
// account SAVE with another country the language controls still show the
// language the game speaks, before and after a restart, and LANGUAGE opened
// and confirmed without a change keeps it.
TEST_F(AccountScreenTest, TheAccountsCountryNeverPosesAsTheLanguage) {
    const auto language_panel = [this] { return widget<eng::Control>(game::hub::contract::language_panel); };
    // Evaluated at each call, since the caption changes on the way: the first use finds the
    // English button, the later ones the Persian one.
    const auto save_text = [this] { return controller->_qbk_ui_text("save", controller->_selected_locale_code); };
    start_on_hub();
    tap(controller->home_buttons()[4]);  // LANGUAGE, Iran, SAVE: the game speaks Persian
    click(field(contract::language_search_input));
    type("Iran");
    click(button_in(language_panel(), save_text()));
    ASSERT_EQ(controller->_selected_locale_code, "fa");
    tap(controller->back_home_button());
    wait_ms(1300);
    tap(controller->home_buttons()[5]);  // MY ACCOUNT, France, SAVE
    click(field(contract::country_search_input));
    field(contract::country_search_input)->select_all();
    type("Fran");
    click(button_with(save_text()));
    ASSERT_EQ(controller->_selected_country_code, "FR");
    // The label joins the Persian word for language with the code of the country that language was
    // chosen by. It has to end in IR even though the account says FR; an ending of FR would mean
    // that the account's country had leaked into it.
    const std::string language_label = controller->_qbk_ui_text("language", "fa") + " IR";
    // The restart stands at the end of the body, so the first pass checks the values in memory and
    // the second those read back from the file. The confirmed LANGUAGE screen of the first pass
    // has been saved by then, so a change it made would show in the second.
    for (const char* run : {"the same run", "after a restart"}) {
        SCOPED_TRACE(run);
        wait_ms(1300);
        controller->_refresh_language_ui();  // as every later relabelling does
        EXPECT_EQ(controller->_selected_locale_code, "fa");
        EXPECT_EQ(controller->home_buttons()[4]->get_text(), language_label);
        tap(controller->home_buttons()[4]);
        ASSERT_TRUE(language_panel()->is_visible_in_tree());
        eng::OptionButton* countries = list(contract::language_country_select);
        EXPECT_NE(countries->get_item_text(countries->get_selected()).find("[IR]"), std::string::npos);
        click(button_in(language_panel(), save_text()));  // confirmed without a change
        EXPECT_FALSE(language_panel()->is_visible_in_tree());
        EXPECT_EQ(controller->_selected_locale_code, "fa");
        EXPECT_EQ(controller->_selected_country_code, "FR");
        EXPECT_EQ(saved("country_code"), "FR");
        EXPECT_EQ(saved("locale"), "fa");
        EXPECT_EQ(controller->home_buttons()[4]->get_text(), language_label);
        tap(controller->back_home_button());
        for (eng::Node* node : tree.get_root()->get_children()) node->free();
        loop.step();
        start_on_hub();
    }
    eng::system::set_translation_locale("en");
}

TEST_F(AccountScreenTest, TheRecordHasAllItsKeysInOrderAndItsOneRegistrationTime) {
    start_on_hub();
    const eng::Dictionary before = controller->call(contract::get_registration_payload).as_dictionary();
    EXPECT_EQ(before.get("age").to_int(), 7);  // the defaults hold with or without a form
    EXPECT_EQ(before.get("gender").to_string(), "Prefer not to say");
    open();
    field(contract::email_input)->set_text("  My Kid @Example.com ");
    const eng::Dictionary record = controller->call(contract::get_registration_payload).as_dictionary();
    const std::vector<std::string> keys = {
        "first_name", "last_name", "email", "phone", "gender", "birth_date", "country_code", "country_name", "age",
        "locale", "registered_at", "question_index", "puzzle_cycle_index", "wallet_amount", "bank_amount",
        "score_amount", "starter_display_units", "earned_units", "display_bonus_units", "bank_units",
        "tiny_coin_units_buffer", "micro_reward_points_total", "micro_reward_points_available", "micro_unlock_count",
        "micro_next_unlock_points", "micro_reward_access_ready", "micro_last_checkpoint_puzzle_total",
        "puzzle_completed_total", "qbk_language_route_position_aaa", "qbk_language_route_law_id_aaa",
        "daily_seconds_used", "qbk_unfinished_puzzle_index", "qbk_unfinished_completed_total",
        "qbk_unfinished_board_state_aaa", "qbk_review_memory_tail_aaa", "qbk_review_completed_snapshots_aaa",
        "review_completed_snapshots", "qbk_weak_word_memory_aaa", "account_key", "device_id", "global_user_id"};
    std::vector<std::string> got;
    for (const auto& key : record.keys()) got.push_back(key);
    // Comparing the two lists as a whole catches a missing key, an extra one and one that has
    // moved.
    EXPECT_EQ(got, keys);
    EXPECT_EQ(record.get("email").to_string(), "mykid@example.com");
    // Both records must carry the same time, so it is made once and then kept, not stamped anew
    // for each record. The 19 characters below are ten for the date, a blank and eight for the
    // time.
    EXPECT_EQ(record.get("registered_at").to_string(), before.get("registered_at").to_string());
    EXPECT_EQ(record.get("registered_at").to_string().size(), 19u);
    EXPECT_EQ(record.get("wallet_amount").to_float(), 5.0);  // the starter units in dollars
    EXPECT_TRUE(record.get("qbk_unfinished_board_state_aaa").as_dictionary().empty());
    EXPECT_EQ(record.get("account_key").to_string(), controller->account_key);
    EXPECT_EQ(record.get("global_user_id").to_string(), controller->global_user_id);
    // The server client reads the profile fields from the form's own controls.
    EXPECT_EQ(controller->get("_email").to_string(), "mykid@example.com");
    EXPECT_EQ(controller->call(contract::current_email).to_string(), "mykid@example.com");
}

TEST_F(AccountScreenTest, EveryProfileLoadFillsTheFormAndSelectsTheCountry) {
    start_on_hub();
    controller->_selected_country_code = "FR";
    controller->call(contract::save_local_profile,
                     eng::Dictionary{{"first_name", "Mina"}, {"email", "Mina@Example.com"}, {"gender", "Other"},
                                     {"age", 10}, {"registered_at", "2026-01-02 03:04:05"}},
                     false);
    // Sets the country back in memory only, after FR was saved. Without this step the checks for
    // France below would pass even if the load did nothing.
    controller->_selected_country_code = "CA";
    controller->call(game::hub::later::load_local_profile);
    open();
    EXPECT_EQ(field(contract::first_name_input)->get_text(), "Mina");
    EXPECT_EQ(field(contract::email_input)->get_text(), "mina@example.com");
    EXPECT_EQ(list(contract::gender_select)->get_item_text(list(contract::gender_select)->get_selected()), "Other");
    EXPECT_EQ(list(contract::age_input)->get_item_text(list(contract::age_input)->get_selected()), "10");
    EXPECT_EQ(field(contract::country_search_input)->get_text(), "France");
    eng::OptionButton* countries = list(contract::country_select);
    EXPECT_NE(countries->get_item_text(countries->get_selected()).find("[FR]"), std::string::npos);
    const eng::Dictionary record = controller->call(contract::get_registration_payload).as_dictionary();
    // The time saved in the profile must win over a fresh one, so a returning player keeps the
    // first registration time.
    EXPECT_EQ(record.get("registered_at").to_string(), "2026-01-02 03:04:05");
}

}  // namespace
