// The flag service over flag pictures in a temporary folder: locale roads to
// a country, the fallback flag, the placeholder and the cache.
#include <gtest/gtest.h>

#include "engine/os/files.h"
#include "engine/render/image.h"
#include "game/i18n/flag_service.h"
#include "tests/support/temp_user_folder.h"

using game::i18n::QBKFlagService;

namespace {

// Each flag is a 4 x 2 picture of its own red level, so a texture tells which file it came from.
class FlagServiceTest : public ::testing::Test {
protected:
    TempUserFolder folder;
    QBKFlagService flags;

    void SetUp() override {
        ASSERT_TRUE(eng::files::make_dirs(folder.file("flags")));
        flags.flags_base_path = "user://flags";
        // fa, ar and zh map to ir, sa and cn; ja has no such mapping, so its picture is stored
        // under the language code itself.
        for (const auto& [code, red] : {std::pair{"us", 10}, {"ir", 20}, {"sa", 30}, {"cn", 40}, {"de", 50},
                                        {"ca", 60}, {"ja", 70}}) {
            write_flag(code, red);
        }
    }

    // Also replaces an existing picture, which the cache test uses to change a file behind the
    // service's back.
    void write_flag(const std::string& code, int red) {
        eng::Image image = eng::Image::create(4, 2);
        image.fill(eng::Color(red / 255.0, 0, 0, 1));
        ASSERT_TRUE(image.save_png(folder.file("flags/" + code + ".png")));
    }

    // Undoes the division in write_flag and rounds: 20 / 255 comes back as 20.5, cut to 20. A null
    // texture gives -1, which matches no flag.
    static int red_of(const eng::Ref<eng::Texture2D>& texture) {
        return texture ? int(texture->get_image().get_pixel(1, 1).r * 255.0 + 0.5) : -1;
    }
};

}  // namespace

TEST_F(FlagServiceTest, LocalesReachTheirCountry) {
    struct Case {
        const char* locale;
        const char* hint;
        int red;
    };
    // The hint wins over the locale once trimmed and lowercased, so " CA " gives ca. fa-IR and
    // pt_BR lead to fa and br, which have no picture, so both show the fallback us, red 10.
    for (const Case& c : {Case{"en_US", "", 10}, Case{"fa", "", 20}, Case{"ar", "", 30}, Case{"zh", "", 40},
                          Case{"de", "", 50}, Case{"ja", "", 70}, Case{"", "", 10}, Case{"fa", " CA ", 60},
                          Case{"fa-IR", "", 10}, Case{"pt_BR", "", 10}}) {
        EXPECT_EQ(red_of(flags.get_flag_texture_for_locale(c.locale, c.hint)), c.red) << c.locale << "/" << c.hint;
    }
    EXPECT_EQ(flags.country_for_locale("fa-IR"), "fa") << "a hyphen does not split";
    EXPECT_EQ(flags.country_for_locale("en_gb_x"), "gb");
}

TEST_F(FlagServiceTest, MissingPicturesFallBackThenDrawThePlaceholder) {
    EXPECT_EQ(red_of(flags.get_flag_texture_for_cc("xx")), 10);
    // With the fallback gone too, xx still has its cached texture, while yy, first asked for now,
    // has nothing left but the placeholder.
    ASSERT_TRUE(eng::files::remove(folder.file("flags/us.png")));
    EXPECT_EQ(red_of(flags.get_flag_texture_for_cc("xx")), 10) << "cached under the code asked for";
    const eng::Ref<eng::Texture2D> placeholder = flags.get_flag_texture_for_cc("yy");
    ASSERT_NE(placeholder, nullptr);
    const eng::Image image = placeholder->get_image();
    EXPECT_EQ(image.get_width(), 48);
    EXPECT_EQ(image.get_height(), 32);
    // Two corners and one point on each of the four edges: the border is black all round.
    for (const auto& [x, y] : {std::pair{0, 0}, {47, 31}, {20, 0}, {0, 15}, {47, 10}, {10, 31}}) {
        EXPECT_EQ(image.get_pixel(x, y), eng::Color(0, 0, 0, 1)) << x << "," << y;
    }
    // The tolerance covers 8-bit colour: 0.82 * 255 rounds to 209, and 209 / 255 is 0.8196.
    EXPECT_NEAR(image.get_pixel(20, 15).r, 0.82, 0.003);
    EXPECT_NE(flags.get_flag_texture_for_cc("zz"), placeholder) << "a new placeholder per code";
}

TEST_F(FlagServiceTest, CacheHoldsUntilCleared) {
    EXPECT_EQ(red_of(flags.get_flag_texture_for_cc("de")), 50);
    write_flag("de", 90);
    // DE finds the entry stored for de, so codes are normalised before the cache is searched; the
    // new picture on disk goes unseen.
    EXPECT_EQ(red_of(flags.get_flag_texture_for_cc("DE")), 50);
    flags.clear_cache();
    EXPECT_EQ(red_of(flags.get_flag_texture_for_cc("de")), 90);
}

TEST_F(FlagServiceTest, PathsAndCodesThatCannotNameAFile) {
    EXPECT_EQ(flags.flag_path_for_cc(" US "), "user://flags/us.png");
    EXPECT_TRUE(flags.has_flag("US"));
    flags.lowercase_filenames = false;
    EXPECT_EQ(flags.flag_path_for_cc("US"), "user://flags/US.png");
    flags.lowercase_filenames = true;
    write_flag("../escape", 99);  // lands beside the folder
    // The picture does exist at that path, so only a refusal of the code itself can give false;
    // following the path would show red 99 below.
    EXPECT_FALSE(flags.has_flag("../escape"));
    EXPECT_EQ(red_of(flags.get_flag_texture_for_cc("../escape")), 10) << "such a code gets the fallback flag";
}
