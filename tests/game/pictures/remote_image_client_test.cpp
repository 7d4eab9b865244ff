// The remote scene-image client against the loopback server: off by
// default, what it posts, each reply form, the endpoint-host rule for
// picture addresses, the body cap, and the token kept off plain http and
// out of the log.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/json.h"
#include "engine/os/crypto.h"
#include "engine/os/log.h"
#include "game/pictures/alphabet_prompts.h"
#include "game/pictures/remote_image_client.h"
#include "tests/game/pictures/picture_library_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_pump.h"
#include "tests/support/temp_user_folder.h"

namespace {

using namespace game::pictures;

// The shared request. Its puzzle_id and scene_key decide the cache file name, so changing either
// means changing kCacheFile and the names spelled out in the tests.
const eng::Dictionary kPayload{{"puzzle_id", 1001},
                               {"category", "fruit"},
                               {"sentence_text", "A is for Apple."},
                               {"image_prompt", "an apple"},
                               {"real_scene", eng::Dictionary{{"scene_key", "apple"}, {"mood", "sunny"}}}};
// Relative to the temporary user folder. The id 1001 is padded to six digits, giving 001001, and
// "apple" is the scene key.
constexpr const char* kCacheFile = "quillbrook_ai_cache/puzzle_001001_apple_aaa_v2.png";

// Builds the string from an iterator pair, so zero bytes inside the PNG are kept and do not end it
// early.
std::string png_bytes(int width, int height) {
    const std::vector<std::uint8_t> bytes = eng::Image::create(width, height).save_png_to_buffer();
    return std::string(bytes.begin(), bytes.end());
}

TEST(RemoteImageClient, CacheNamesAndRequestBody) {
    EXPECT_EQ(remote_cache_file_name(kPayload), "puzzle_001001_apple_aaa_v2.png");
    // Six digits is a minimum width: a seven-digit id is kept whole. The scene key is lower-cased
    // and its space becomes an underscore.
    EXPECT_EQ(remote_cache_file_name(eng::Dictionary{{"puzzle_id", 1234567},
                                                     {"real_scene", eng::Dictionary{{"scene_key", "Mobile Phone"}}}}),
              "puzzle_1234567_mobile_phone_aaa_v2.png");
    // An empty payload still gives a usable name, from id 0 and the key "scene".
    EXPECT_EQ(remote_cache_file_name({}), "puzzle_000000_scene_aaa_v2.png");
    // The outer spaces are trimmed first, then the two dots, the slash, the colon and the
    // backslash each become an underscore. No path separator survives into the file name.
    EXPECT_EQ(safe_file_token(" ../A:b\\c "), "___a_b_c");
    const eng::Dictionary body = remote_request_body(kPayload, {200, 100});
    EXPECT_EQ(body.keys(), (eng::PackedStringArray{"puzzle_id", "category", "scene_key", "sentence", "lesson_goal",
                                                   "age_group", "english_level", "real_scene", "prompt", "width",
                                                   "height", "cache_filename"}));
    // Each side is raised to at least 256, so 200 by 100 is asked for as 256 by 256.
    EXPECT_EQ(body.get("width").to_int(), 256);
    EXPECT_EQ(body.get("height").to_int(), 256);
    EXPECT_EQ(body.get("english_level").to_int(), 1);
    EXPECT_EQ(remote_request_body({}, {300, 300}).get("category").to_string(), "general");
    // User name, port, path and query are dropped and the host is lower-cased, so two spellings of
    // one host compare equal. Text that is no address gives an empty host.
    EXPECT_EQ(url_host("https://User@Images.Example.org:8443/x?y"), "images.example.org");
    EXPECT_EQ(url_host("not a url"), "");
}

// An inline picture wins over an address, but an empty image_base64 falls through to the address,
// which is trimmed. A body that is JSON but no object is passed on as raw picture bytes. Base64
// that cannot be decoded stays picture_bytes with nothing in it, so it is the later decoding that
// must refuse it.
TEST(RemoteImageClient, ReplyFormsInTheirOrder) {
    const std::string b64 = eng::crypto::base64_encode("PIC");
    const struct {
        std::string body;
        RemoteReply::Kind kind;
        std::string value;
    } cases[] = {
        {"{\"image_base64\": \"\", \"image_url\": \" https://h/p.png \"}", RemoteReply::Kind::download, "https://h/p.png"},
        {"{\"image_base64\": \"" + b64 + "\", \"image_url\": \"https://h/p.png\"}", RemoteReply::Kind::picture_bytes, "PIC"},
        {"{\"png_base64\": \"" + b64 + "\"}", RemoteReply::Kind::picture_bytes, "PIC"},
        {"{\"status\": \"queued\"}", RemoteReply::Kind::no_image, "queued"},
        {"{}", RemoteReply::Kind::no_image, "unknown"},
        {"[1, 2]", RemoteReply::Kind::picture_bytes, "[1, 2]"},
        {"{\"image_base64\": \"@@not base64@@\"}", RemoteReply::Kind::picture_bytes, ""},
    };
    for (const auto& c : cases) {
        const RemoteReply reply = read_generation_reply(c.body);
        EXPECT_EQ(reply.kind, c.kind) << c.body;
        // Only the field that belongs to the expected kind is compared.
        const std::string& value = c.kind == RemoteReply::Kind::download      ? reply.url
                                   : c.kind == RemoteReply::Kind::no_image    ? reply.status
                                                                              : reply.bytes;
        EXPECT_EQ(value, c.value) << c.body;
    }
}

TEST(RemoteImageClient, AlphabetPromptTableHasOneRowPerLetter) {
    const eng::Array items = alphabet_dataset_prompt_items();
    ASSERT_EQ(items.size(), 26u);
    const eng::Dictionary a = items[0].as_dictionary(), z = items[25].as_dictionary();
    EXPECT_EQ(a.get("letter").to_string(), "A");
    EXPECT_EQ(a.get("word").to_string(), "Apple");
    EXPECT_EQ(a.get("files").as_packed_strings(),
              (eng::PackedStringArray{"apple_tree_harvest_001.png", "red_apple_fruit_close_002.png",
                                      "child_eating_apple_healthy_003.png"}));
    // Finding the text at position 0 means that the lesson begins with it.
    EXPECT_EQ(a.get("lesson_text").to_string().rfind("A is for Apple. ", 0), 0u);
    EXPECT_EQ(z.get("word").to_string(), "Zen");
    EXPECT_NE(items[5].as_dictionary().get("prompt_core").to_string().find("family"), std::string::npos);
}

class RemoteClientTest : public PictureLibraryTest {
protected:
    qbk_test::LoopbackServer server;
    static constexpr const char* kToken = "secret-token-7f3a";

    // The base SetUp must run first, since it creates the library. The server must be started
    // before its base URL is read for the endpoint. Printing goes back on because the tests below
    // look for logged lines. The token is really set, so an empty Authorization header means it
    // was withheld and not merely absent.
    void SetUp() override {
        PictureLibraryTest::SetUp();
        ASSERT_TRUE(server.start());
        ::setenv(kRemoteImageTokenVariable, kToken, 1);
        library->debug_prints = true;
        library->ai_image_endpoint = server.base_url() + "/wp-json/quillbrook/v1/ai-image";
        library->enable_ai_image_pipeline = true;
    }
    // The variable belongs to the whole process, so it is removed before another test can see it.
    void TearDown() override { ::unsetenv(kRemoteImageTokenVariable); }

    void answer(qbk_test::ScriptedReply reply) {
        server.set_route("POST", "/wp-json/quillbrook/v1/ai-image", std::move(reply));
    }
    // True means that the client is idle again, not that a picture was stored. It is also true at
    // once when the client refused to send, so tests check the request count or the cached file as
    // well.
    bool request(eng::Vector2i size = {200, 100}) {
        library->request_ai_scene_image(kPayload, size);
        return qbk_test::pump_until([&] { return !library->ai_request_pending(); });
    }
    // Reads the file straight from disk, past the library's own checks. With no file there, the
    // image is empty.
    eng::Image cached() const { return eng::Image::load_from_file(folder.file(kCacheFile)); }
};

TEST_F(RemoteClientTest, TheCachedPictureIsThePlayersOwnAndNeverGoesThroughALink) {
    TempSettingFolder outside("QBK_TEST_OUTSIDE");
    const std::string elsewhere = outside.file("elsewhere.png");
    const std::string elsewhere_bytes = png_bytes(10, 10);
    // The link's target is a sound picture, so a null texture below comes from refusing the link
    // and not from a failed decode.
    ASSERT_TRUE(eng::files::write_text_atomic(elsewhere, elsewhere_bytes));
    std::filesystem::create_directories(folder.file("quillbrook_ai_cache"));
    std::filesystem::create_symlink(elsewhere, folder.file(kCacheFile));
    EXPECT_EQ(library->try_load_ai_cached_texture(kPayload, {320, 300}), nullptr) << "read through the link";
    const std::string cache_folder = folder.file("quillbrook_ai_cache");
    // Matches by prefix because the end of the name differs from one moved file to the next.
    const auto moved_aside = [&] {
        std::vector<std::filesystem::path> moved;
        for (const auto& entry : std::filesystem::directory_iterator(cache_folder))
            if (entry.path().filename().string().starts_with("puzzle_001001_apple_aaa_v2.png.corrupt-"))
                moved.push_back(entry.path());
        return moved;
    };
    ASSERT_EQ(moved_aside().size(), 1u);
    // The link itself was renamed; the file it points to stayed where it was.
    EXPECT_TRUE(std::filesystem::is_symlink(moved_aside().front()));

    answer({200, {{"Content-Type", "image/png"}}, png_bytes(40, 30)});
    ASSERT_TRUE(request());
    EXPECT_FALSE(std::filesystem::is_symlink(folder.file(kCacheFile)));
    EXPECT_EQ(cached().get_size(), eng::Vector2i(256, 256));
    // The new picture replaced the cache entry and was not written through to the old target.
    EXPECT_EQ(eng::files::read_text(elsewhere), elsewhere_bytes);
    struct stat facts {};
    ASSERT_EQ(::stat(folder.file(kCacheFile).c_str(), &facts), 0);
    // The mask leaves the permission bits: the owner may read and write, nobody else may do
    // either.
    EXPECT_EQ(facts.st_mode & 0777, 0600u);

    // A damaged picture there is no picture: moved aside, never overwritten.
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file(kCacheFile), "\x89PNG cut short"));
    EXPECT_EQ(library->try_load_ai_cached_texture(kPayload, {320, 300}), nullptr);
    // The second file moved aside gets its own name, so the first one is still there.
    EXPECT_EQ(moved_aside().size(), 2u);
    EXPECT_FALSE(eng::files::exists(folder.file(kCacheFile)));
}

TEST_F(RemoteClientTest, NothingIsSentWhileTheClientIsOff) {
    library->enable_ai_image_pipeline = false;
    ASSERT_TRUE(request());
    library->enable_ai_image_pipeline = true;
    // An endpoint of spaces alone counts as none. The switch is on again here, so this request is
    // stopped by the endpoint only.
    library->ai_image_endpoint = "   ";
    ASSERT_TRUE(request());
    EXPECT_EQ(server.request_count(), 0u);
    // A fresh library is used because the fixture has switched its own on.
    EXPECT_FALSE(PictureLibrary().enable_ai_image_pipeline);
}

TEST_F(RemoteClientTest, ARawPictureIsStoredAtTheTargetSizeAndTheTokenStaysOffPlainHttp) {
    answer({200, {{"Content-Type", "image/png"}}, png_bytes(40, 30)});
    // The capture has to exist before the request, or lines logged during it would be missed.
    eng::log::Capture capture;
    ASSERT_TRUE(request());
    ASSERT_EQ(server.request_count(), 1u);
    const qbk_test::RecordedRequest sent = server.requests()[0];
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    // The server speaks plain http, so the token is left out even though it is on loopback.
    EXPECT_EQ(sent.header("Authorization"), "");
    const eng::JsonParseResult body = eng::json_parse(sent.body);
    ASSERT_TRUE(body.ok);
    EXPECT_EQ(body.value.as_dictionary().get("cache_filename").to_string(), "puzzle_001001_apple_aaa_v2.png");
    // The 40 by 30 picture is stretched to the target square; its proportions are not kept.
    EXPECT_EQ(cached().get_size(), eng::Vector2i(256, 256));
    EXPECT_FALSE(capture.contains(kToken));
    // A cached picture means no second request, and it loads at the asked size.
    ASSERT_TRUE(request());
    EXPECT_EQ(server.request_count(), 1u);
    const eng::Ref<eng::ImageTexture> texture = library->try_load_ai_cached_texture(kPayload, {320, 300});
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->get_width(), 320);
}

TEST_F(RemoteClientTest, AnAddressOnTheEndpointHostIsDownloadedAndOthersAreRefused) {
    server.set_route("GET", "/pictures/p.png", {200, {}, png_bytes(300, 300)});
    answer({200, {}, "{\"image_base64\": \"\", \"url\": \"http://localhost:" + std::to_string(server.port()) +
                         "/pictures/p.png\"}"});
    ASSERT_TRUE(request({300, 300}));
    // The one request is the POST. The port matches the endpoint's, so the host name alone
    // decides.
    EXPECT_EQ(server.request_count(), 1u);  // another host name: not fetched
    EXPECT_TRUE(cached().is_empty());
    answer({200, {}, "{\"image_url\": \"" + server.base_url() + "/pictures/p.png\"}"});
    ASSERT_TRUE(request({300, 300}));
    // One refused round plus a POST and its GET make three. The refused round cached nothing, or
    // the second POST would not have been sent. Index 2 is therefore the download, which must not
    // carry the token either.
    ASSERT_EQ(server.request_count(), 3u);
    EXPECT_EQ(server.requests()[2].header("Authorization"), "");
    EXPECT_EQ(cached().get_size(), eng::Vector2i(300, 300));
}

TEST_F(RemoteClientTest, FailedEmptyAndOversizeRepliesStoreNothingAndLeaveTheClientIdle) {
    eng::log::Capture capture;
    // Small enough that the 5000-byte reply at the end of the list exceeds it.
    library->ai_image_max_body_bytes = 1000;
    const std::string picture = png_bytes(8, 8);
    const std::string declared = std::to_string(picture.size());
    // The 404 carries a valid picture, so it is the status that rules it out. "[1, 2]" arrives as
    // picture bytes and fails only when decoded.
    const std::vector<qbk_test::ScriptedReply> replies{
        {404, {}, png_bytes(4, 4)},
        // A picture cut short (closed, or reset, before its declared length)
        // is a failed answer, never half a picture kept for good.
        {200, {{"Content-Length", declared}}, picture.substr(0, picture.size() / 2)},
        {200, {{"Content-Length", declared}}, picture.substr(0, picture.size() - 1), 0, false, true},
        {200, {}, "{\"status\": \"queued\"}"},
        {200, {}, "[1, 2]"},
        {200, {}, std::string(5000, 'x')},
    };
    for (const qbk_test::ScriptedReply& reply : replies) {
        answer(reply);
        ASSERT_TRUE(request());
        EXPECT_TRUE(cached().is_empty()) << reply.body.substr(0, 20);
    }
    // One request per reply: no failure is retried, and none leaves a cached file that would keep
    // the next request from being sent.
    EXPECT_EQ(server.request_count(), replies.size());
    EXPECT_TRUE(capture.contains("AI IMAGE RESPONSE HAS NO IMAGE YET -> status=queued"));
    EXPECT_TRUE(capture.contains("AI IMAGE BYTES DECODE FAILED"));
    // A transfer can fail although the status is 200, so the client has to check the result as
    // well as the code.
    EXPECT_TRUE(capture.contains("AI IMAGE RESPONSE FAILED -> result=1 code=200"));
}

TEST_F(RemoteClientTest, PlainHttpOutsideLoopbackAndCacheFoldersOutsideTheUserFolderAreRefused) {
    library->ai_image_endpoint = "http://images.example.org/ai-image";
    ASSERT_TRUE(request());
    // The working endpoint is restored so that the next two refusals depend on the cache folder
    // alone.
    library->ai_image_endpoint = server.base_url() + "/wp-json/quillbrook/v1/ai-image";
    library->ai_generated_cache_dir = "res://assets";
    ASSERT_TRUE(request());
    library->ai_generated_cache_dir = "user://../escape";
    ASSERT_TRUE(request());
    // The folder is judged before anything is sent, not when the reply is about to be stored.
    EXPECT_EQ(server.request_count(), 0u);
}

}  // namespace
