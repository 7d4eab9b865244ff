#include "engine/os/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_user_folder.h"

namespace {

using eng::files::resolve_inside;

TEST(ResolveInside, JoinsSafeRelativePaths) {
    struct Case {
        const char* relative;
        const char* expected;
    };
    // Single dots, doubled slashes and a trailing slash drop out, so "./data//dictionary/" gives
    // "/root/data/dictionary". Two dots count as a step up only when they are the whole component:
    // "..hidden" and "a..b" are ordinary names.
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
        // A slash at the end of the root must not show up as a doubled one in the result.
        EXPECT_EQ(resolve_inside("/root/", c.relative), std::optional<std::string>(c.expected));
    }
}

TEST(ResolveInside, RefusesEverythingThatCouldLeaveTheRoot) {
    // "a/.." is refused though it climbs no higher than the root, and so are paths that name the
    // root itself, such as "." and "./". The last entry passes its length, 3, because a string
    // built from the bare literal would end at the zero byte and test plain "a".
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

// A path without a prefix is taken from the content root. An absolute path is accepted only when
// it lies inside one of the two roots.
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

    // The "-sibling" entry begins with the same characters as the user folder yet lies beside it,
    // so a plain text prefix check would wrongly let it in.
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
    // Made for its owner alone, each folder it made; the one already there keeps its mode.
    for (const std::string& made : {user.path() + "/deeper", nested}) {
        // The 07777 mask strips the file type from st_mode, leaving only the permission and
        // special bits to compare with 0700.
        struct stat status {};
        ASSERT_EQ(::stat(made.c_str(), &status), 0) << made;
        EXPECT_EQ(status.st_mode & 07777, 0700u) << made;
    }
    struct stat root_status {};
    ASSERT_EQ(::stat(user.path().c_str(), &root_status), 0);
    // The mode is remembered so the temporary folder can get it back after the 0750 check.
    const mode_t root_mode = root_status.st_mode & 07777;
    ::chmod(user.path().c_str(), 0750);
    const std::string beside = user.path() + "/beside";
    ::setenv("QBK_USER_DIR", beside.c_str(), 1);
    // This call creates "beside" within the folder just set to 0750. As that differs from the 0700
    // given to new folders, a mode changed by mistake would show in the next check.
    EXPECT_EQ(eng::files::user_dir(), beside);
    ASSERT_EQ(::stat(user.path().c_str(), &root_status), 0);
    EXPECT_EQ(root_status.st_mode & 07777, 0750u) << "a folder already there keeps its mode";
    ::chmod(user.path().c_str(), root_mode);
    ::setenv("QBK_USER_DIR", nested.c_str(), 1);
    EXPECT_EQ(eng::files::user_path("a/b.cfg"), nested + "/a/b.cfg");
    // user_path and content_path report a refusal as an empty string, where resolve_inside returns
    // nullopt.
    EXPECT_EQ(eng::files::user_path("../b.cfg"), "");

    const char* previous = std::getenv("QBK_CONTENT_ROOT");
    // The value is copied before setenv, which may invalidate the pointer from getenv. The pointer
    // itself is used later only to tell a variable that was unset from one that was set.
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

// A folder with links that lead out of it and links that stay inside:
// root/sub/, root/inner -> root/sub, root/out -> outside/, root/secret ->
// outside/secret.txt, root/gone -> outside/missing (dangling), and
// root/sub/up -> outside/.
class LinksOutOfARoot : public ::testing::Test {
protected:
    // Declared before root and outside because their initialisers call it, and members are
    // initialised in the order of declaration.
    TempUserFolder scratch;
    std::string root = scratch.file("root");
    std::string outside = scratch.file("outside");

    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(root + "/sub");
        fs::create_directories(outside);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test looks at it.
        std::ofstream(outside + "/secret.txt") << "secret";
        std::ofstream(root + "/sub/a.txt") << "inside";
        fs::create_directory_symlink(root + "/sub", root + "/inner");
        fs::create_directory_symlink(outside, root + "/out");
        fs::create_symlink(outside + "/secret.txt", root + "/secret");
        fs::create_symlink(outside + "/missing", root + "/gone");
        // A relative target is read from the folder holding the link: from root/sub, two steps up
        // reach the scratch folder and then outside.
        fs::create_directory_symlink("../../outside", root + "/sub/up");
        fs::create_directory_symlink(root, scratch.file("root_link"));
    }
};

TEST_F(LinksOutOfARoot, ResolveInsideFollowsLinksAndRefusesTheWayOut) {
    // "out/not/yet/there.json" does not exist, yet its existing part already leaves the root.
    // "inner/up/secret.txt" passes two links: inner stays inside as root/sub, then up leads out.
    const char* const refused[] = {
        "out", "out/secret.txt", "out/not/yet/there.json", "secret", "gone", "gone/below", "sub/up/secret.txt",
        "inner/up/secret.txt",
    };
    for (const char* relative : refused) {
        SCOPED_TRACE(relative);
        EXPECT_EQ(resolve_inside(root, relative), std::nullopt);
        EXPECT_EQ(resolve_inside(scratch.file("root_link"), relative), std::nullopt);
    }
    const char* const allowed[] = {"sub/a.txt", "inner/a.txt", "inner/new/file.json", "new.json", "sub"};
    for (const char* relative : allowed) {
        SCOPED_TRACE(relative);
        // The result keeps the path as it was asked for: "inner/a.txt" comes back under
        // root/inner, not root/sub. The file need not exist, as "new.json" shows.
        EXPECT_EQ(resolve_inside(root, relative), root + "/" + relative);
        // A root reached through a link of its own still holds what is inside it.
        EXPECT_EQ(resolve_inside(scratch.file("root_link"), relative), scratch.file("root_link/") + relative);
    }
}

// Both variables point at the same root, so one set of links tests both prefixes as well as plain
// and absolute paths.
TEST_F(LinksOutOfARoot, ResourcePathsRefuseLinksOutOfThePackagedAndTheUserFolder) {
    const char* previous = std::getenv("QBK_CONTENT_ROOT");
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("QBK_CONTENT_ROOT", root.c_str(), 1);
    ::setenv("QBK_USER_DIR", root.c_str(), 1);  // restored by the scratch folder
    const std::string refused[] = {
        "res://out/secret.txt", "user://out/secret.txt", "res://secret", "user://gone", "out/secret.txt",
        root + "/out/secret.txt", root + "/sub/up/secret.txt",
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        EXPECT_EQ(eng::files::resolve_resource_path(text), std::nullopt);
    }
    EXPECT_EQ(eng::files::resolve_resource_path("res://inner/a.txt"), root + "/inner/a.txt");
    EXPECT_EQ(eng::files::resolve_resource_path("user://sub/a.txt"), root + "/sub/a.txt");
    EXPECT_EQ(eng::files::user_path("out/secret.txt"), "");
    EXPECT_EQ(eng::files::content_path("secret"), "");
    if (previous != nullptr) {
        ::setenv("QBK_CONTENT_ROOT", saved.c_str(), 1);
    } else {
        ::unsetenv("QBK_CONTENT_ROOT");
    }
}

}  // namespace
