// The language and country screen in the running game: its 254 countries
// with their flags, its texts in the 13 languages, the choice, SAVE and
// CLOSE, and the flag pictures from the game server's own folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/key_events.h"
#include "engine/os/settings.h"
#include "engine/os/system.h"
#include "engine/render/texture.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "engine/ui/texture_rect.h"
#include "game/account/account_contract.h"
#include "game/account/country_lists.h"
#include "game/account/packaged_flag.h"
#include "game/account/profile_file.h"
#include "game/hub/hub_contract.h"
#include "game/services/game_server_address.h"
#include "tests/game/hub/hub_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_pump.h"

namespace {

namespace contract = game::account::contract;
using game::account::CountryTable;

// Drives the language panel as a player would and reads back what it shows. The panel, the country
// list and the search box come from the controller by key; the flag, labels and buttons have no
// key here and are searched for below the panel by type or text.
class LanguageScreenTest : public hub_test::HubFixture {
protected:
    eng::Control* panel() const { return controller->get(game::hub::contract::language_panel).as<eng::Control>(); }
    eng::OptionButton* countries() const {
        return controller->get(contract::language_country_select).as<eng::OptionButton>();
    }
    eng::LineEdit* search() const { return controller->get(contract::language_search_input).as<eng::LineEdit>(); }
    // Returns the first match in the order find_children gives, or nullptr. The type name filters
    // the nodes and the cast confirms the C++ type, so both must name the same class.
    template <class T>
    T* child(const std::string& type_name) const {
        for (eng::Node* node : panel()->find_children("*", type_name, true)) {
            if (auto* found = dynamic_cast<T*>(node)) return found;
        }
        return nullptr;
    }
    std::vector<eng::Label*> labels() const {
        std::vector<eng::Label*> out;
        for (eng::Node* node : panel()->find_children("*", "Label", true)) {
            if (auto* label = dynamic_cast<eng::Label*>(node)) out.push_back(label);
        }
        return out;
    }
    // A failed ASSERT here leaves only this helper; the test that called it runs on.
    void open() {
        controller->call(contract::show_language_panel);
        loop.step();
        ASSERT_TRUE(panel()->is_visible_in_tree());
    }
    // Selecting the old text first makes the typed text replace it instead of adding to it. The
    // pick is sent as the list's own signal for row 0, so the search must leave the wanted country
    // on top; an empty list stops the helper before that.
    void choose(const std::string& typed) {
        search()->grab_focus();
        search()->select_all();
        input.type_text(typed);
        loop.step();
        ASSERT_GT(countries()->get_item_count(), 0) << typed;
        countries()->emit_signal(eng::signals::item_selected, 0);  // the player picks the first row
        loop.step();
    }
    // The label beside the flag: the code and name of the country the screen shows as chosen.
    bool shows_label(const std::string& text) const {
        for (eng::Label* label : labels()) {
            if (label->get_text() == text) return true;
        }
        return false;
    }
    // Needs a selected row: with no row chosen get_selected() is -1, as for a code the table
    // lacks.
    std::string shown_row() const { return countries()->get_item_text(countries()->get_selected()); }
    // Press and release both go in before the one step, so the loop handles a whole key tap at
    // once. Ctrl is set on the press alone.
    void key(eng::Key code, bool ctrl = false) {
        auto press = eng::InputEventKey::make(code, true);
        press->modifiers.ctrl = ctrl;
        tree.push_input(press);
        tree.push_input(eng::InputEventKey::make(code, false));
        loop.step();
    }
    // Matches the text exactly as shown, so the caller must ask in the language the panel has at
    // that moment, or gets nullptr.
    eng::Button* button(const std::string& text) const {
        for (eng::Node* node : panel()->find_children("*", "Button", true)) {
            if (auto* found = dynamic_cast<eng::Button*>(node); found != nullptr && found->get_text() == text) {
                return found;
            }
        }
        return nullptr;
    }
};

TEST_F(LanguageScreenTest, ListsAll254CountriesEachWithItsFlag) {
    start_on_hub();
    open();
    const CountryTable& table = CountryTable::shared();
    ASSERT_EQ(table.rows().size(), 254u);
    ASSERT_EQ(countries()->get_item_count(), 254);
    for (int i = 0; i < 254; ++i) {
        // The list keeps the table's order row for row, so an index in one can be used in the
        // other.
        const auto& row = table.rows()[std::size_t(i)];
        EXPECT_EQ(countries()->get_item_text(i), row.flag + "  " + row.name + "  [" + row.code + "]");
        const eng::Image flag = game::account::load_packaged_flag(row.code);
        EXPECT_FALSE(flag.is_empty()) << row.code;
        // Rejects a picture that is a narrow upright strip while letting square and somewhat tall
        // flags pass: at a height of 96 the width must be over 48.
        EXPECT_GT(flag.get_width(), flag.get_height() / 2) << row.code;
    }
    // Both must give an empty image: ZZ is no packaged code, and "../ca" would reach a real flag's
    // name through a parent folder if the code were put into a path unchecked.
    EXPECT_TRUE(game::account::load_packaged_flag("ZZ").is_empty());
    EXPECT_TRUE(game::account::load_packaged_flag("../ca").is_empty());
    EXPECT_NE(countries()->get_item_text(countries()->get_selected()).find("[CA]"), std::string::npos);
}

TEST_F(LanguageScreenTest, ShowsItsTextsInEachOfThe13LanguagesRightToLeftWhereTheyReadSo) {
    start_on_hub();
    open();
    for (const char* language : {"en", "fa", "ar", "fr", "es", "de", "tr", "ru", "uk", "zh", "ja", "hi", "ko"}) {
        // The locale is set directly and the panel refreshed by hand, because choosing a country
        // could not bring up each of these languages.
        controller->_selected_locale_code = language;
        controller->_refresh_language_ui();
        const std::string title = controller->_qbk_ui_text("language_country_title", language);
        bool title_shown = false;
        for (eng::Label* label : labels()) {
            title_shown = title_shown || label->get_text() == title;
            // A label reading "language_tip" would be the text's key itself, shown because no
            // translation was found.
            EXPECT_NE(label->get_text(), "language_tip") << language;
        }
        EXPECT_TRUE(title_shown) << language;
        EXPECT_EQ(search()->get_placeholder(), controller->_qbk_ui_text("language_search_placeholder", language));
        const bool rtl = std::string(language) == "fa" || std::string(language) == "ar";
        EXPECT_EQ(panel()->get_layout_direction(),
                  rtl ? eng::Control::LAYOUT_DIRECTION_RTL : eng::Control::LAYOUT_DIRECTION_LTR)
            << language;
    }
}

// Upright and held sideways (where the tip and the flag give their room up):
// SAVE and CLOSE inside the screen, so above BACK HOME, and the country list
// still a finger's height.
TEST_F(LanguageScreenTest, OnAPhoneSaveAndCloseStayInsideTheScreenInEveryLanguage) {
    start_on_hub();
    for (const eng::Vector2i size : {eng::Vector2i(390, 844), eng::Vector2i(844, 390), eng::Vector2i(360, 640)}) {
        // The size is set on the root's viewport, and two frames pass so that the layout has
        // settled before anything is measured.
        eng::viewport_of(tree.get_root())->set_size(size);
        loop.step_frames(2);
        open();
        for (const char* language : {"en", "fa", "fr", "de", "es", "tr", "ar"}) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << " " << language);
            controller->_selected_locale_code = language;
            controller->_refresh_language_ui();
            // Texts differ in length between languages, so the layout has to settle again after
            // each refresh before the rectangles mean anything.
            loop.step_frames(2);
            const eng::Rect2 screen = panel()->get_global_rect().grow(0.01);  // a rounding's leeway
            const auto inside = [&screen](const eng::Rect2& rect) {
                return rect.position.x >= screen.position.x && rect.position.y >= screen.position.y &&
                       rect.end().x <= screen.end().x && rect.end().y <= screen.end().y;
            };
            for (const char* key : {"save", "close"}) {
                eng::Button* found = button(controller->_qbk_ui_text(key, language));
                ASSERT_NE(found, nullptr) << key;
                EXPECT_TRUE(inside(found->get_global_rect())) << key;
            }
            auto* list = controller->get(contract::language_country_select).as<eng::Control>();
            ASSERT_NE(list, nullptr);
            EXPECT_GE(list->get_size().y, 44.0);
            // The list is held to the screen's top and bottom edges only; unlike the two buttons
            // its left and right edges are not compared.
            const eng::Rect2 row = list->get_global_rect();
            EXPECT_TRUE(row.position.y >= screen.position.y && row.end().y <= screen.end().y);
        }
    }
}

TEST_F(LanguageScreenTest, ChoosingShowsTheFlagAndSaveKeepsWhatTheScreenShows) {
    start_on_hub();
    open();
    choose("mexico");
    EXPECT_EQ(controller->_selected_country_code, "CA");  // only SAVE keeps a choice
    EXPECT_EQ(controller->_selected_locale_code, "en");
    auto* flag = child<eng::TextureRect>("TextureRect");
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->is_visible());  // the packaged flag while no server has one
    EXPECT_TRUE(shows_label("MX  Mexico"));

    // A search that hides the choice shows its first row as the choice, flag and all.
    search()->select_all();
    input.type_text("fra");
    loop.step();
    EXPECT_NE(shown_row().find("France"), std::string::npos);
    EXPECT_TRUE(shows_label("FR  France"));

    // The button still reads SAVE in English here, since choosing France has not yet changed the
    // game's locale.
    click(button("SAVE"));
    EXPECT_EQ(controller->_selected_country_code, "FR");
    EXPECT_EQ(controller->_selected_locale_code, "fr");
    EXPECT_FALSE(panel()->is_visible_in_tree());
    // The message is already French, so the new locale has to be in force before the status text
    // is made.
    EXPECT_EQ(controller->status_text(), "Langue enregistrée: fr / France");
    // Compares what follows the first "| " of the newest log line, leaving the part in front of it
    // out of the test.
    EXPECT_EQ(controller->activity_log().back().substr(controller->activity_log().back().find("| ") + 2),
              "Language updated for \xF0\x9F\x87\xAB\xF0\x9F\x87\xB7 France.");
    // Saving moved the engine's translation locale, which is not part of the controller; it goes
    // back to English for the tests that run after this one.
    eng::system::set_translation_locale("en");
}

// Typed text alone, no row picked: SAVE keeps the country the screen shows
// and its language; the hub, the account form and the profile follow.
TEST_F(LanguageScreenTest, TypedTextAloneSavesTheShownCountryAndItsLanguage) {
    start_on_hub();
    tap(controller->home_buttons()[4]);  // LANGUAGE
    ASSERT_TRUE(panel()->is_visible_in_tree());
    click(search());
    input.type_text("Iran");
    loop.step();
    EXPECT_NE(shown_row().find("[IR]"), std::string::npos);
    EXPECT_TRUE(shows_label("IR  Iran"));
    const eng::Ref<eng::Texture2D> picture = child<eng::TextureRect>("TextureRect")->get_texture();
    ASSERT_TRUE(picture);
    // Width stands in for the picture's identity: the texture shown must be as wide as the
    // packaged flag of the same code.
    EXPECT_EQ(picture->get_width(), game::account::load_packaged_flag("IR").get_width());

    click(button("SAVE"));
    EXPECT_EQ(controller->_selected_country_code, "IR");
    EXPECT_EQ(controller->_selected_locale_code, "fa");
    EXPECT_FALSE(panel()->is_visible_in_tree());
    EXPECT_TRUE(controller->back_home_button()->is_visible_in_tree());  // the way back to the hub
    // Read through a new ProfileFile on the saved path, so the check sees what was stored and not
    // what the controller holds in memory.
    const game::account::ProfileFile profile(controller->save_file_path);
    EXPECT_EQ(profile.value("progress", "selected_country_code", "").to_string(), "IR");
    // The account form has a country list of its own, apart from the language panel's, and it must
    // move to the saved country too.
    auto* account_list = controller->get(contract::country_select).as<eng::OptionButton>();
    EXPECT_NE(account_list->get_item_text(account_list->get_selected()).find("[IR]"), std::string::npos);

    tap(controller->back_home_button());
    ASSERT_TRUE(controller->home_hub_panel()->is_visible_in_tree());
    EXPECT_EQ(controller->home_buttons()[4]->get_text(), "\xD8\xB2\xD8\xA8\xD8\xA7\xD9\x86 IR");  // "زبان IR"
    eng::system::set_translation_locale("en");
}

TEST_F(LanguageScreenTest, ACodeWithoutAFlagSaysSoAndHidesThePicture) {
    start_on_hub();
    open();
    // Bypasses the list, which could not offer QQ. The search for a row then finds none, and the
    // screen must cope with a selection of -1.
    controller->_select_country_everywhere("QQ");  // a saved code the table lacks: no flag anywhere
    auto* flag = child<eng::TextureRect>("TextureRect");
    EXPECT_FALSE(flag->is_visible());
    EXPECT_EQ(countries()->get_selected(), -1);  // no row stands for it
    bool said = false;
    for (eng::Label* label : labels()) said = said || label->get_text() == "PNG flag missing on server for QQ";
    EXPECT_TRUE(said);
}

// CLOSE changes nothing: not the game's country, not the hub's LANGUAGE
// button, not the next saved record; the screen opens again on the game's country.
TEST_F(LanguageScreenTest, CloseChangesNothing) {
    start_on_hub();
    // Taken before the panel opens, so the later comparison is with the label the player saw
    // first.
    const std::string hub_label = controller->home_buttons()[4]->get_text();
    tap(controller->home_buttons()[4]);
    click(search());
    input.type_text("india");
    loop.step();
    key(eng::Key::Enter);  // picks the shown row
    key(eng::Key::Down);   // and steps on
    // Shows that the choice had really moved away from Canada; without this the checks after CLOSE
    // would pass even if the keys did nothing.
    EXPECT_FALSE(shows_label("CA  Canada"));
    click(button("CLOSE"));
    EXPECT_FALSE(panel()->is_visible_in_tree());
    EXPECT_EQ(controller->_selected_country_code, "CA");
    EXPECT_EQ(controller->_selected_locale_code, "en");
    // This record is built from the game's own country, so a choice that leaked out of the closed
    // panel would show up here as another code.
    const eng::Dictionary record = controller->call(contract::get_registration_payload).as_dictionary();
    EXPECT_EQ(record.get("country_code").to_string(), "CA");
    tap(controller->back_home_button());
    ASSERT_TRUE(controller->home_hub_panel()->is_visible_in_tree());
    EXPECT_EQ(controller->home_buttons()[4]->get_text(), hub_label);

    tap(controller->home_buttons()[4]);
    // Opening again clears the search, which brings back the full list; "india" left in the box
    // would hide Canada's row.
    EXPECT_EQ(search()->get_text(), "");
    EXPECT_EQ(countries()->get_item_count(), 254);
    EXPECT_NE(shown_row().find("[CA]"), std::string::npos);
    EXPECT_TRUE(shows_label("CA  Canada"));
}

TEST_F(LanguageScreenTest, SaveGivesEachCountryItsLocale) {
    start_on_hub();
    struct Case {
        const char* typed;
        const char* code;
        const char* locale;
    };
    // A country's locale need not be its own language: Ukraine and South Korea save "en" although
    // the screen has texts in uk and ko. Spain follows Iran, so the change from a right-to-left
    // language back to Spanish is covered as well.
    for (const Case& c : {Case{"ukraine", "UA", "en"}, Case{"south korea", "KR", "en"}, Case{"england", "EN", "en"},
                          Case{"iran", "IR", "fa"}, Case{"spain", "ES", "es"}}) {
        open();
        choose(c.typed);
        // The label is looked up in the current locale because each round leaves its language
        // behind: after Iran is saved, the button for Spain's round carries the Persian text.
        click(button(controller->_qbk_ui_text("save", controller->_selected_locale_code)));
        EXPECT_EQ(controller->_selected_country_code, c.code) << c.typed;
        EXPECT_EQ(controller->_selected_locale_code, c.locale) << c.typed;
        EXPECT_FALSE(panel()->is_visible_in_tree()) << c.typed;
    }
}

TEST_F(LanguageScreenTest, TheKeyboardSearchesPicksStepsSavesAndCloses) {
    start_on_hub();
    open();
    search()->grab_focus();
    search()->select_all();
    input.type_text("ger");  // Germany, Algeria, Niger, Nigeria: Canada is not among them
    loop.step();
    key(eng::Key::Enter);  // takes the row shown, moves to the list
    EXPECT_TRUE(shows_label("DE  Germany"));
    EXPECT_TRUE(countries()->has_focus());
    key(eng::Key::Down);  // the next row is the screen's choice at once
    EXPECT_TRUE(shows_label("DZ  Algeria"));
    // Escape acts like CLOSE: Algeria was the screen's choice, yet the game's country stays CA.
    key(eng::Key::Escape);
    EXPECT_FALSE(panel()->is_visible_in_tree());
    EXPECT_EQ(controller->_selected_country_code, "CA");

    open();
    search()->grab_focus();
    // No select_all is needed this time, as the reopened panel starts with an empty search.
    input.type_text("mexico");
    loop.step();
    key(eng::Key::Enter);
    key(eng::Key::Enter, true);  // Ctrl+Enter saves
    // Mexico gets a locale with its region, where Spain has plain "es".
    EXPECT_EQ(controller->_selected_locale_code, "es_MX");
    EXPECT_FALSE(panel()->is_visible_in_tree());
    eng::system::set_translation_locale("en");
}

// Points the game at a loopback server through the environment variable of its base address
// setting. The server must be started before base_url() is read, and a test calls start_on_hub()
// after SetUp, so the hub starts with the address in place.
class FlagFolderTest : public LanguageScreenTest {
protected:
    qbk_test::LoopbackServer server;
    const std::string variable = eng::settings::environment_name_for(game::services::kServerBaseUrlSetting);

    void SetUp() override {
        LanguageScreenTest::SetUp();
        ASSERT_TRUE(server.start());
        ::setenv(variable.c_str(), server.base_url().c_str(), 1);
    }
    // The variable belongs to the whole process, so it is removed or later tests would still be
    // sent to this server's address.
    void TearDown() override { ::unsetenv(variable.c_str()); }
    // Asks the controller anew on each call, so a change to the folder setting or the environment
    // shows in the next address.
    std::string url(const std::string& code) const {
        return controller->call(contract::flag_remote_url, code).to_string();
    }
};

TEST_F(FlagFolderTest, FlagAddressesStayOnTheGameServerWithATableCode) {
    start_on_hub();
    const std::string base = server.base_url();
    // The code is trimmed and put in lower case: " mx " ends in mx.png.
    EXPECT_EQ(url(" mx "), base + "/quillbrook/128x96/mx.png");
    EXPECT_EQ(url("EN"), base + "/quillbrook/128x96/en.png");
    EXPECT_EQ(url("../../etc"), base + "/quillbrook/128x96/ca.png");  // not a table code: the default
    EXPECT_EQ(url("zz"), base + "/quillbrook/128x96/ca.png");
    // Trailing slashes are dropped before the file name is joined: "small///" and FR give
    // "small/fr.png".
    controller->set(contract::flag_base_url, base + "/flags/small///");
    EXPECT_EQ(url("FR"), base + "/flags/small/fr.png");
    controller->set(contract::flag_base_url, std::string("https://flags.example.org/png"));
    EXPECT_EQ(url("FR"), base + "/quillbrook/128x96/fr.png");  // another origin is never asked
    ::unsetenv(variable.c_str());
    // With no server address there is no origin to build on, so the result is empty and not a
    // relative path.
    EXPECT_EQ(url("FR"), "");
}

TEST_F(FlagFolderTest, TheServersFlagReplacesThePackagedOneAndAFailureFallsBack) {
    // The 24 pixel width marks the server's picture, so the texture shown can be told from the
    // packaged flag by its width alone.
    eng::Image small = eng::Image::create(24, 16);
    small.fill({0.2, 0.6, 0.3, 1});
    const std::vector<std::uint8_t> png = small.save_png_to_buffer();
    // The handler keeps its own copy of the bytes, so it does not depend on the local buffer when
    // a request comes in.
    server.set_route_handler("GET", "/quillbrook/128x96/mx.png", [png](const qbk_test::RecordedRequest&) {
        return qbk_test::ScriptedReply{200, {{"Content-Type", "image/png"}}, std::string(png.begin(), png.end())};
    });
    server.set_route_handler("GET", "/quillbrook/128x96/fr.png", [](const qbk_test::RecordedRequest&) {
        return qbk_test::ScriptedReply{200, {}, std::string(600 * 1024, 'x')};  // over the cap, never decoded
    });
    start_on_hub();
    open();
    auto* flag = child<eng::TextureRect>("TextureRect");
    choose("mexico");
    ASSERT_TRUE(qbk_test::pump_until([&] {
        loop.step();
        return flag->get_texture() && flag->get_texture()->get_width() == 24;
    }));
    choose("france");
    // A refused flag changes nothing on the screen that could be waited for, so the test lets a
    // fixed time pass and then steps a few frames before looking.
    qbk_test::pump_for(300);
    loop.step_frames(3);
    ASSERT_TRUE(flag->get_texture());
    // Mexico's server picture was on show just before, so this also proves that it does not linger
    // once France is chosen and its download is refused.
    EXPECT_EQ(flag->get_texture()->get_width(), game::account::load_packaged_flag("FR").get_width());
    EXPECT_TRUE(flag->is_visible());
}

}  // namespace
