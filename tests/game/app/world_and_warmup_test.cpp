// The world registry and the runtime warm-up on the headless loop.
#include <gtest/gtest.h>

#include "engine/os/files.h"
#include "engine/render/image.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/app/recent_list.h"
#include "game/app/runtime_warmup_manager.h"
#include "game/app/world_runtime_manager.h"
#include "tests/support/signal_log.h"
#include "tests/support/temp_user_folder.h"

using game::app::RuntimeWarmupManager;
using game::app::WorldRuntimeManager;

namespace {

// The registry node belongs to the tree once SetUp adds it to the root, so the fixture never
// deletes it.
class WorldRegistryTest : public ::testing::Test {
protected:
    eng::SceneTree tree;
    WorldRuntimeManager* worlds = new WorldRuntimeManager();
    SignalLog log;

    void SetUp() override {
        worlds->debug_prints = false;
        // The log must be attached before add_child: entering the tree registers the worlds and
        // activates one, and a later watch would miss those signals.
        log.watch(*worlds, {"world_registered", "active_world_changed", "world_error"});
        tree.get_root()->add_child(worlds);
    }
};

}  // namespace

TEST_F(WorldRegistryTest, StartRegistersTenWorldsThenActivatesLanguage) {
    ASSERT_EQ(log.lines.size(), 11u);
    EXPECT_EQ(log.lines[0], "world_registered language_world");
    EXPECT_EQ(log.lines[9], "world_registered motivation_world");
    // Searching backwards from position 0 can match only there, so this is a prefix test; what the
    // log prints after the world id is left open.
    EXPECT_EQ(log.lines[10].rfind("active_world_changed language_world", 0), 0u);
    const eng::Dictionary payload = worlds->get_active_payload();
    EXPECT_EQ(payload.get("source"), eng::Variant("boot_default"));
    // Key order is pinned too: "cache_scope" must stay the nineteenth key, so a key inserted ahead
    // of it fails the test.
    EXPECT_EQ(payload.keys()[0], "ok");
    EXPECT_EQ(payload.keys()[18], "cache_scope");
}

TEST_F(WorldRegistryTest, AliasesAndUnknownIds) {
    struct Case {
        const char* asked;
        const char* world;
        const char* category_hint;
        bool error;
    };
    // Case and surrounding spaces do not matter: "  Kids " finds kids_english_world. An id that
    // matches nothing activates language_world and reports one error.
    for (const Case& c : {Case{"  Kids ", "kids_english_world", "kids_english_letters_objects", false},
                          Case{"psychology", "psychology_world", "psychology_good_choices", false},
                          Case{"BIRDS", "birds_world", "wildlife_birds", false},
                          Case{"simple_animals", "language_world", "language_learning", true}}) {
        // Cleared on each pass so that the error count belongs to one id. The check after the loop
        // reads the last case's signals, so the failing case has to stay last.
        log.lines.clear();
        const eng::Dictionary payload = worlds->set_active_world(c.asked);
        EXPECT_EQ(payload.get("world_id"), eng::Variant(c.world)) << c.asked;
        EXPECT_EQ(payload.get("category_hint"), eng::Variant(c.category_hint)) << c.asked;
        EXPECT_EQ(log.named("world_error").size(), c.error ? 1u : 0u) << c.asked;
    }
    EXPECT_EQ(log.named("world_error")[0], "world_error Unknown world id: simple_animals");
    EXPECT_EQ(worlds->build_payload_for_world("nowhere").get("world_id"), eng::Variant("language_world"));
}

TEST_F(WorldRegistryTest, FallbacksAndExtraPayload) {
    const eng::Dictionary psychology = worlds->build_payload_for_world("motivation");
    EXPECT_EQ(psychology.get("allow_psychology_fallback"), eng::Variant(true));
    EXPECT_EQ(psychology.get("allow_language_fallback"), eng::Variant(false));
    // Extra keys are laid over the payload, so world_id becomes "mine", while both scopes keep the
    // id that "nature" resolved to.
    const eng::Dictionary overridden =
        worlds->set_active_world("nature", eng::Dictionary{{"world_id", "mine"}, {"extra", 1}});
    EXPECT_EQ(overridden.get("world_id"), eng::Variant("mine"));
    EXPECT_EQ(overridden.get("review_scope"), eng::Variant("nature_world"));
    EXPECT_EQ(overridden.get("cache_scope"), eng::Variant("nature_world"));
    // The id is trimmed on registration. The hint comes out as language_learning, yet that does
    // not switch the language fallback on, and the route passes through unchanged.
    worlds->register_world(" custom ", "Custom", "odd", "odd_route", {});
    const eng::Dictionary custom = worlds->build_payload_for_world("custom");
    EXPECT_EQ(custom.get("category_hint"), eng::Variant("language_learning"));
    EXPECT_EQ(custom.get("allow_language_fallback"), eng::Variant(false));
    EXPECT_EQ(custom.get("generator_route"), eng::Variant("odd_route"));
}

TEST_F(WorldRegistryTest, EnabledIsStoredNotConsultedAndClearingRestoresIt) {
    worlds->set_world_enabled("birds", false);
    EXPECT_FALSE(worlds->is_world_enabled("birds_world"));
    EXPECT_EQ(worlds->set_active_world("birds").get("world_id"), eng::Variant("birds_world"));
    // Unlike a payload request, this query has no fallback: an unknown id counts as disabled.
    EXPECT_FALSE(worlds->is_world_enabled("nowhere"));
    worlds->remember_world_result("birds", eng::Dictionary{{"word", "owl"}});
    EXPECT_EQ(worlds->get_world_memory("birds_world").get("last_result"), eng::Variant(eng::Dictionary{{"word", "owl"}}));
    worlds->clear_world_runtime_memory("birds");
    EXPECT_TRUE(worlds->get_world_memory("birds").empty());
    // Without an id the call resets more than remembered results: the flag switched off at the top
    // reads true again.
    worlds->clear_world_runtime_memory();
    EXPECT_TRUE(worlds->is_world_enabled("birds_world"));
}

TEST(RecentList, NewestFirstWithoutRepeatsCapped) {
    eng::Array words;
    // Thirty words against a cap of 24 push out the oldest six, w0 to w5, which leaves w6 at the
    // back.
    for (int i = 0; i < 30; ++i) game::app::push_recent(words, "w" + std::to_string(i), 24);
    ASSERT_EQ(words.size(), 24u);
    EXPECT_EQ(words.front(), eng::Variant("w29"));
    EXPECT_EQ(words.back(), eng::Variant("w6"));
    // w10 is already listed, so it moves to the front and the size stays 24; the search from index
    // 1 shows that its old entry is gone.
    game::app::push_recent(words, "w10", 24);
    EXPECT_EQ(words.size(), 24u);
    EXPECT_EQ(words.front(), eng::Variant("w10"));
    EXPECT_EQ(words.find(eng::Variant("w10"), 1), -1);
}

// ---- warm-up ----

namespace {

class WarmupTest : public ::testing::Test {
protected:
    TempUserFolder folder;
    eng::SceneTree tree;
    // The loop is built on the tree above it, so the tree has to stay declared first.
    eng::HeadlessLoop loop{tree};
    RuntimeWarmupManager* warmup = new RuntimeWarmupManager();
    SignalLog log;

    void SetUp() override {
        warmup->picture_folder = "user://pictures/";
        log.watch(*warmup, {"warmup_progress", "warmup_completed", "warmup_stage_changed"});
        tree.get_root()->add_child(warmup);
    }

    void add_pictures(int count) {
        // A failed assertion in here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(eng::files::make_dirs(folder.file("pictures/sub")));
        eng::Image image = eng::Image::create(2, 2);
        for (int i = 0; i < count; ++i) {
            char name[32];
            // Zero padding makes name order equal number order, which the checks on the first path
            // and on the cached pictures count on.
            std::snprintf(name, sizeof name, "pic_%03d.png", i);
            ASSERT_TRUE(image.save_png(folder.file(std::string("pictures/") + name)));
        }
    }

    int cached_count() const {
        int count = 0;
        for (const std::string& path : warmup->gathered_paths()) count += warmup->get_cached_texture(path) ? 1 : 0;
        return count;
    }
};

}  // namespace

TEST_F(WarmupTest, IdleUntilStarted) {
    loop.step_frames(5);
    EXPECT_FALSE(warmup->is_runtime_ready());
    EXPECT_EQ(warmup->get_stage_name(), "idle");
}

TEST_F(WarmupTest, ManyPicturesGatherTwentyFourAndCacheSixOnePerFrame) {
    add_pictures(100);
    warmup->begin_global_runtime_warmup();
    warmup->begin_global_runtime_warmup();
    EXPECT_TRUE(warmup->is_runtime_ready());
    loop.step();  // the background stages begin at the end of this frame
    EXPECT_FALSE(warmup->is_manifest_ready());
    // This one frame finishes the manifest and dictionary stages, gathers the paths and caches the
    // first picture, so the loop below starts counting at 2.
    loop.step();
    EXPECT_TRUE(warmup->is_manifest_ready());
    EXPECT_TRUE(warmup->is_dictionary_ready());
    ASSERT_EQ(warmup->gathered_paths().size(), 24u);
    EXPECT_EQ(warmup->gathered_paths()[0], "user://pictures/pic_000.png");
    EXPECT_EQ(cached_count(), 1);
    for (int frame = 2; frame <= 6; ++frame) {
        loop.step();
        EXPECT_EQ(cached_count(), frame);
    }
    EXPECT_FALSE(warmup->is_global_warmup_completed());
    loop.step();  // notices the cap
    EXPECT_TRUE(warmup->is_global_warmup_completed());
    // Pictures 0 to 5 fill the six cache places. Picture 6 is among the 24 gathered paths but gets
    // no texture.
    EXPECT_NE(warmup->get_cached_texture("user://pictures/pic_005.png"), nullptr);
    EXPECT_EQ(warmup->get_cached_texture("user://pictures/pic_006.png"), nullptr);

    std::vector<std::string> progress = log.named("warmup_progress");
    // Compared in the order sent. The values need not rise: 0.96 is followed by 0.55, and 1.0
    // closes the run.
    EXPECT_EQ(progress, (std::vector<std::string>{"warmup_progress 0.25", "warmup_progress 0.88",
                                                  "warmup_progress 0.96", "warmup_progress 0.55",
                                                  "warmup_progress 0.75", "warmup_progress 1.0"}));
    EXPECT_EQ(log.named("warmup_stage_changed").size(), 5u) << "a second start is ignored";
    EXPECT_EQ(log.named("warmup_completed").size(), 1u);

    warmup->clear_runtime_caches();
    // Clearing drops the textures but does not take the manifest stage back.
    EXPECT_EQ(warmup->get_cached_texture("user://pictures/pic_000.png"), nullptr);
    EXPECT_TRUE(warmup->is_manifest_ready());
}

TEST_F(WarmupTest, FewPicturesAndOddEntries) {
    add_pictures(2);
    // The upper-case extension is enough to be gathered, as the content is not looked at until
    // decoding. That gives three paths but two textures.
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("pictures/PHOTO.JPG"), "not really a picture"));
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("pictures/notes.txt"), "x"));
    // A valid picture one level down must stay out of the list, which shows that subfolders are
    // not searched.
    ASSERT_TRUE(eng::Image::create(2, 2).save_png(folder.file("pictures/sub/inside.png")));
    warmup->begin_global_runtime_warmup();
    ASSERT_TRUE(loop.run_until([&] { return warmup->is_global_warmup_completed(); }, 1.0));
    EXPECT_EQ(warmup->gathered_paths(),
              (std::vector<std::string>{"user://pictures/PHOTO.JPG", "user://pictures/pic_000.png",
                                        "user://pictures/pic_001.png"}));
    EXPECT_EQ(cached_count(), 2) << "a file that does not decode is skipped";
}

TEST_F(WarmupTest, MissingFolderStillCompletes) {
    // No pictures were added, so the folder does not exist; that counts as nothing to load, and
    // progress still ends at 1.0.
    warmup->begin_global_runtime_warmup();
    ASSERT_TRUE(loop.run_until([&] { return warmup->is_global_warmup_completed(); }, 1.0));
    EXPECT_TRUE(warmup->gathered_paths().empty());
    EXPECT_EQ(log.named("warmup_progress").back(), "warmup_progress 1.0");
}
