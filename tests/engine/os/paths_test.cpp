#include "engine/os/files.h"

#include <gtest/gtest.h>

#include "tests/support/temp_user_folder.h"

namespace {

using eng::files::resolve_inside;

TEST(ResolveInside, JoinsSafeRelativePaths) {
    struct Case {
        const char* relative;
        const char* expected;
    };
    const Case cases[] = {
        {"a.txt", "/root/a.txt"},
        {"assets/audio/a.ogg", "/root/assets/audio/a.ogg"},
        {"./data//dictionary/", "/root/data/dictionary"},
        {"name with spaces.json", "/root/name with spaces.json"},
        {"..hidden", "/root/..hidden"},
        {"a..b/c", "/root/a..b/c"},
        {"\xC3\xA9t\xC3\xA9.png", "/root/\xC3\xA9t\xC3\xA9.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(resolve_inside("/root", c.relative), std::optional<std::string>(c.expected));
        EXPECT_EQ(resolve_inside("/root/", c.relative), std::optional<std::string>(c.expected));
    }
}

TEST(ResolveInside, RefusesEverythingThatCouldLeaveTheRoot) {
    const std::string refused[] = {
        "",
        ".",
        "./",
        "/etc/passwd",
        "//server/share",
        "..",
        "../secret",
        "a/../../secret",
        "a/..",
        "...",
        ". .",
        "C:/Windows",
        "c:relative",
        "a\\b",
        "..\\secret",
        std::string("a\0b", 3),
    };
    for (const std::string& relative : refused) {
        SCOPED_TRACE(relative);
        EXPECT_EQ(resolve_inside("/root", relative), std::nullopt);
    }
    EXPECT_EQ(resolve_inside("", "a.txt"), std::nullopt);
}

TEST(ResolveResourcePath, MapsBothPrefixesAndRefusesOtherRoots) {
    TempUserFolder user;
    std::string content = eng::files::content_root();
    std::string user_dir = eng::files::user_dir();
    ASSERT_FALSE(content.empty());
    ASSERT_EQ(user_dir, user.path());

    EXPECT_EQ(eng::files::resolve_resource_path("res://data/x.json"), content + "/data/x.json");
    EXPECT_EQ(eng::files::resolve_resource_path("user://quillbrook_save.json"),
              user_dir + "/quillbrook_save.json");
    EXPECT_EQ(eng::files::resolve_resource_path("assets/a.png"), content + "/assets/a.png");
    EXPECT_EQ(eng::files::resolve_resource_path(user_dir + "/cache/a.json"), user_dir + "/cache/a.json");
    EXPECT_EQ(eng::files::resolve_resource_path(content + "/assets/a.png"), content + "/assets/a.png");

    const std::string refused[] = {
        "res://../outside",
        "user://../outside",
        "user://",
        "/etc/passwd",
        user_dir + "/../outside",
        user_dir + "-sibling/file",
        "http://example.invalid/a.png",
        "file:///etc/passwd",
        "",
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        EXPECT_EQ(eng::files::resolve_resource_path(text), std::nullopt);
    }
}

TEST(ContentAndUserRoots, FollowTheirEnvironmentVariables) {
    TempUserFolder user;
    std::string nested = user.path() + "/deeper/still";
    ::setenv("QBK_USER_DIR", nested.c_str(), 1);
    EXPECT_EQ(eng::files::user_dir(), nested);
    EXPECT_TRUE(eng::files::is_dir(nested));  // created on demand
    EXPECT_EQ(eng::files::user_path("a/b.cfg"), nested + "/a/b.cfg");
    EXPECT_EQ(eng::files::user_path("../b.cfg"), "");

    const char* previous = std::getenv("QBK_CONTENT_ROOT");
    std::string saved = previous != nullptr ? previous : "";
    ::setenv("QBK_CONTENT_ROOT", (user.path() + "/content/").c_str(), 1);
    EXPECT_EQ(eng::files::content_root(), user.path() + "/content");
    EXPECT_EQ(eng::files::content_path("data/x.json"), user.path() + "/content/data/x.json");
    EXPECT_EQ(eng::files::content_path("/data/x.json"), "");
    if (previous != nullptr) {
        ::setenv("QBK_CONTENT_ROOT", saved.c_str(), 1);
    } else {
        ::unsetenv("QBK_CONTENT_ROOT");
    }
}

}  // namespace
