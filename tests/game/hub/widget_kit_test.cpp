// The widget kit, the icons and the controller's texts, each without the game running.
#include <gtest/gtest.h>

#include "engine/os/settings.h"
#include "engine/os/system.h"
#include "engine/render/style_box_flat.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/task_pool.h"
#include "engine/ui/texture_rect.h"
#include "game/hub/icon_images.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace {

using Controller = game::hub::StarlingmoorGameController;

// The button must have a flat style box for the state, as those from the controller's factories
// do: the result of the cast is used directly.
eng::Color bg_of(eng::Button* button, std::string_view state) {
    return dynamic_cast<eng::StyleBoxFlat*>(button->get_theme_stylebox(state).get())->get_bg_color();
}

// The cases show that spaces at the ends and letter case do not matter, and that LANGUAGE and NEXT
// keep their colours with a country code or an arrow behind them. The colours are compared as hex
// without alpha.
TEST(WidgetKit, CaptionsTakeTheirColours) {
    const std::pair<std::string, std::string> cases[] = {
        {"START", "ff2a6d"}, {" close ", "d01212"}, {"LANGUAGE CA", "00c8ff"}, {"DICT", "315bff"},
        {"NEXT  →", "ff9700"}, {"my account", "21d84a"},
    };
    for (const auto& [caption, hex] : cases) {
        EXPECT_EQ(Controller::_qbk_rainbow_color_for_text(caption).to_html(false), hex) << caption;
    }
    // Any other caption takes a palette colour, the same every time.
    const eng::Color other = Controller::_qbk_rainbow_color_for_text("PUZZLE");
    // Trimming and case folding come before the choice, so both spellings land on the same colour.
    EXPECT_EQ(other, Controller::_qbk_rainbow_color_for_text(" puzzle "));
    // Only membership is checked, not which of the seven colours the caption gets.
    const std::vector<std::string> palette{"ff2a6d", "ff7b00", "ffe600", "21d84a", "00c8ff", "315bff", "8a2cff"};
    EXPECT_NE(std::ranges::find(palette, other.to_html(false)), palette.end());
}

// The controller stands alone here, outside a scene tree. The factories return buttons without a
// parent, so the test owns them and frees them through unique_ptr.
TEST(WidgetKit, ButtonsFromTheFactoriesHaveTheirSizesAndPressedLook) {
    Controller controller;
    // Asked size, then expected size. Width and height are raised separately to at least 190 by
    // 76: 160x58 grows both ways, while 300x60 keeps its width and only gets taller.
    const std::pair<eng::Vector2, eng::Vector2> sizes[] = {{{160, 58}, {190, 76}}, {{300, 60}, {300, 76}}};
    for (const auto& [asked, expected] : sizes) {
        std::unique_ptr<eng::Button> button(controller._make_button("SAVE", asked));
        EXPECT_EQ(button->get_custom_minimum_size(), expected);
    }
    std::unique_ptr<eng::Button> top(controller._make_top_button("START"));
    const eng::Color c = eng::Color::from_html("#ff2a6d");
    // The pressed colour is the caption's colour darkened twice, 0.8 * 0.88 = 0.704 of each
    // channel. For ff2a6d red goes from 1.0 to 0.704 and green from about 0.165 to 0.116.
    const eng::Color pressed = bg_of(top.get(), "pressed");
    EXPECT_NEAR(pressed.r, c.r * 0.8 * 0.88, 1e-6);
    EXPECT_NEAR(pressed.g, c.g * 0.8 * 0.88, 1e-6);
    EXPECT_EQ(top->get_custom_minimum_size(), eng::Vector2(230, 76));
    // The button acts as the press goes down, not on the release.
    EXPECT_EQ(top->get_action_mode(), eng::BaseButton::ACTION_MODE_BUTTON_PRESS);
    EXPECT_EQ(top->get_focus_mode(), eng::Control::FOCUS_NONE);
}

// Spaces go from the middle of the address too, not only from its ends. The repairs touch the
// domain, both its name and its ending, and empty input stays empty.
TEST(WidgetKit, EmailsAreTrimmedLowerCasedAndCommonTyposRepaired) {
    const std::pair<std::string, std::string> cases[] = {
        {"  Pim.Star @ Example.ORG ", "pim.star@example.org"},
        {"kid@gmial.com", "kid@gmail.com"},
        {"kid@gmai.com", "kid@gmail.com"},
        {"kid@gmail.con", "kid@gmail.com"},
        {"", ""},
    };
    for (const auto& [raw, expected] : cases) EXPECT_EQ(Controller::_qbk_normalize_email_text(raw), expected) << raw;
}

// A bare controller has built no account form, and the question must then be answered with no
// instead of failing.
TEST(WidgetKit, HasProfileNeedsTheAccountForm) {
    Controller controller;
    EXPECT_FALSE(controller.has_profile());
}

TEST(HubIcons, EveryKeyRendersAndKeysAreNormalised) {
    Controller controller;
    for (const char* key : {"language", "psychology", "parenting", "career", "study", "simple", "animals", "history",
                            "nature", "birds", "puzzle", "dictionary", "review", "howto", "account", "wallet",
                            "private"}) {
        const std::string svg = Controller::_qbk_export_safe_icon_svg_aaa(key);
        EXPECT_NE(svg.find(R"(viewBox="0 0 128 128")"), std::string::npos) << key;
        // An unknown key gets a default drawing, so a listed key that fell through to it would
        // still render. The comparison catches that.
        EXPECT_NE(svg, Controller::_qbk_export_safe_icon_svg_aaa("xyz")) << key << " uses the default drawing";
        eng::Ref<eng::Texture2D> texture = controller._qbk_export_safe_icon_texture_aaa(key);
        ASSERT_TRUE(texture) << key;
        EXPECT_EQ(texture->get_size(), eng::Vector2(128, 128));
    }
    // The pointers are compared: a key with spaces or capitals must give the very same cached
    // texture, not an equal one.
    EXPECT_EQ(controller._qbk_export_safe_icon_texture_aaa(" Language ").get(),
              controller._qbk_export_safe_icon_texture_aaa("language").get());
    EXPECT_EQ(controller._qbk_export_safe_icon_texture_aaa("LANGUAGE").get(),
              controller._qbk_export_safe_icon_texture_aaa("language").get());
    // An unknown key draws the plus in a circle, not the two-letter fallback.
    std::unique_ptr<eng::Control> holder(controller._qbk_create_export_safe_icon_node_aaa("xyz", {58, 58}));
    EXPECT_NE(holder->find_child("OwnedIconTextureAAA"), nullptr);
    EXPECT_EQ(holder->find_child("OwnedIconFallbackAAA"), nullptr);
    // Seventeen listed keys and "xyz". The spellings " Language " and "LANGUAGE" add no entries,
    // since they are normalised before the cache is searched.
    EXPECT_EQ(controller.icon_cache_size(), 18);
}

TEST(HubIcons, IconsDrawnAheadOnAWorkerMatchTheirDrawing) {
    game::hub::prepare_icon_images();
    // The images are drawn on a worker, so the pool has to be idle before the first texture is
    // asked for.
    eng::task_pool().wait_idle();
    Controller controller;
    for (const char* key : {"language", "puzzle", "dictionary", "review", "howto", "account", "wallet", "animals"}) {
        const eng::Image drawn = eng::Image::from_svg(Controller::_qbk_export_safe_icon_svg_aaa(key), 128, 128);
        eng::Ref<eng::Texture2D> texture = controller._qbk_export_safe_icon_texture_aaa(key);
        ASSERT_TRUE(texture) << key;
        // Compared byte by byte with a drawing made here from the same SVG at the same 128 by 128.
        EXPECT_EQ(texture->get_image().get_data(), drawn.get_data()) << key;
        // Handed over once: the store keeps no second copy.
        EXPECT_FALSE(game::hub::take_prepared_icon_image(key).has_value()) << key;
    }
}

// Here the tree owns the controller, and the controller owns the button, so nothing is freed by
// hand. The badges are counted after a step, because the one that is replaced has until the end of
// the frame to leave.
TEST(HubIcons, ABadgeAttachedTwiceLeavesOneAfterTheFrame) {
    eng::SceneTree tree;
    auto* controller = new Controller();
    tree.get_root()->add_child(controller);
    auto* button = controller->_qbk_make_home_big_button_aaa("PUZZLE", {0.03, 0.5, 0.96, 1});
    controller->add_child(button);
    controller->_qbk_attach_export_safe_icon_to_home_button_aaa(button, "puzzle");
    controller->_qbk_attach_export_safe_icon_to_home_button_aaa(button, "puzzle");
    tree.step(1.0 / 60);
    EXPECT_EQ(button->find_children("QuillbrookHomeOwnedIconAAA", "", false).size(), 1u);
    auto* badge = dynamic_cast<eng::Control*>(button->find_child("QuillbrookHomeOwnedIconAAA", false));
    EXPECT_EQ(badge->get_custom_minimum_size(), eng::Vector2(58, 58));
    // The badge lies on the button and must let the mouse through to it.
    EXPECT_EQ(badge->get_mouse_filter(), eng::Control::MOUSE_FILTER_IGNORE);
}

// The limit of 28 is inclusive: "review what you learned, and" is exactly 28 characters and stays
// on one line. "Choose a world, play fast," has 26, and "review" would bring it to 33, so it
// starts the next line.
TEST(HubIcons, SquareWrapFillsLinesGreedily) {
    EXPECT_EQ(Controller::_qbk_wrap_button_text_for_square_aaa(
                  "Choose a world, play fast, review what you learned, and keep your progress safely online.", 28),
              "Choose a world, play fast,\nreview what you learned, and\nkeep your progress safely\nonline.");
    // The first word has 30 characters, more than the limit. It is not cut but takes a line of its
    // own.
    EXPECT_EQ(Controller::_qbk_wrap_button_text_for_square_aaa("abcdefghijklmnopqrstuvwxyz1234 go", 28),
              "abcdefghijklmnopqrstuvwxyz1234\ngo");
    // Line breaks and tabs in the input count as plain spaces, and a run of them becomes one.
    EXPECT_EQ(Controller::_qbk_wrap_button_text_for_square_aaa("  HOW \n  TO\tUSE ", 28), "HOW TO USE");
    EXPECT_EQ(Controller::_qbk_wrap_button_text_for_square_aaa("   ", 28), "");
    EXPECT_EQ(Controller::_qbk_text_fit_button_size_aaa("anything at all", 3.0), eng::Vector2(420, 150));
}

TEST(HubIcons, CardPolishKeepsLargerSizes) {
    Controller controller;
    std::unique_ptr<eng::Button> card(
        controller._qbk_make_world_card_button_aaa("birds", "BIRDS", "Flying World", {0.02, 0.56, 0.44, 1}));
    EXPECT_EQ(card->get_custom_minimum_size(), eng::Vector2(280, 154));
    // Larger than the card's own 280x154 in both directions, so a polish that simply set its size
    // again would show up here.
    card->set_custom_minimum_size({300, 160});
    Controller::_qbk_world_card_readability_release_polish_aaa(card.get());
    EXPECT_EQ(card->get_custom_minimum_size(), eng::Vector2(300, 160));
    auto* title = dynamic_cast<eng::Label*>(card->find_child("WorldTitleAAA"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->get_theme_font_size("font_size"), 34);
    EXPECT_EQ(dynamic_cast<eng::Control*>(card->find_child("WorldIconAAA"))->get_custom_minimum_size(),
              eng::Vector2(116, 116));
}

// A regional locale finds its base language, so es_MX gives the Spanish text. A language without
// the entry gets the English one, and a key that no language has comes back as it is. Placeholders
// are returned unfilled.
TEST(ControllerTexts, LookupsFallBackFromTheLanguageToEnglishToTheKey) {
    Controller controller;
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"start", "es_MX", "INICIAR"},  {"start", "zh", "START"},     {"save", "fa", "ذخیره"},
        {"dictionary", "fr", "DICTIONARY"}, {"no_such_key", "de", "no_such_key"},
        {"ready_in", "en", "Ready in %s / locale %s"},
    };
    for (const auto& [key, locale, expected] : cases) EXPECT_EQ(controller._qbk_ui_text(key, locale), expected) << key;
    EXPECT_EQ(Controller::_qbk_locale_base("es_MX"), "es");
    // Only an underscore parts the region from the language; a hyphenated code is lower-cased and
    // kept whole.
    EXPECT_EQ(Controller::_qbk_locale_base("pt-BR"), "pt-br");
}

// Each letter becomes a regional indicator symbol, counted from U+1F1E6 for A: C is two further
// on, U+1F1E8. Lower case is accepted. One letter, three letters, a digit or an empty code give an
// empty string.
TEST(ControllerTexts, EmojiFlagsNeedTwoLetters) {
    EXPECT_EQ(Controller::_qbk_flag_from_country_code("ca"), "\U0001F1E8\U0001F1E6");
    for (const char* bad : {"c", "cad", "c1", ""}) EXPECT_EQ(Controller::_qbk_flag_from_country_code(bad), "") << bad;
}

// Country and locale are settled separately: it_IT takes Italy but falls back to English, fa_IR is
// shortened to fa, and es_MX keeps its region. Where no country can be read, as in "en" or
// zh_Hans_CN, Canada and English are the defaults.
TEST(ControllerTexts, TheDeviceLocaleChoosesCountryAndLocale) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"", "CA", "en"}, {"en", "CA", "en"}, {"fa_IR", "IR", "fa"}, {"zh_Hans_CN", "CA", "en"},
        {"es_MX", "MX", "es_MX"}, {"it_IT", "IT", "en"},
    };
    for (const auto& [device, country, locale] : cases) {
        // A new tree and controller for each case, so no choice carries over from the one before.
        eng::SceneTree tree;
        auto* controller = new Controller();
        tree.get_root()->add_child(controller);
        // Built by hand, since no start-up runs here, and before the defaults are applied.
        controller->_build_country_indexes();
        eng::system::set_translation_locale(device);
        controller->_auto_apply_device_defaults();
        EXPECT_EQ(controller->_selected_country_code, country) << device;
        EXPECT_EQ(controller->_selected_locale_code, locale) << device;
    }
    // The translation locale is shared by the whole process, so it is put back for the tests that
    // follow.
    eng::system::set_translation_locale("en");
}

}  // namespace

namespace {

// The variable's name is derived from the setting's key, not written out here. It is cleared
// first, so a value in the developer's own environment cannot decide the result, and cleared again
// at the end for later tests.
TEST(ControllerSecrets, TheSigningSecretComesFromTheSettings) {
    const Controller controller;
    const std::string secret = eng::settings::environment_name_for(Controller::kHmacSecretSetting);
    unsetenv(secret.c_str());
    EXPECT_EQ(controller.qbk_hmac_secret(), "");
    setenv(secret.c_str(), "signing-key", 1);
    // The same controller answered with an empty string a moment ago, so the secret has to be read
    // at each call and not kept from the first.
    EXPECT_EQ(controller.qbk_hmac_secret(), "signing-key");
    unsetenv(secret.c_str());
}

}  // namespace
