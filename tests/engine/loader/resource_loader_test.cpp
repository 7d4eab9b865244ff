/*
 * Drives the resource loader through its free functions (request, request_next, status, take,
 * load, forget) against files written to the user folder, with decodes running on task pool
 * workers. The usual path is a request, then frames stepped by poll_frames until the status leaves
 * loading, then take or load for the shared result. Loader state lives outside the fixture, so
 * each fixture run clears it before and after the test body. Later tests add a decode they can
 * hold halfway, to catch loads in a known state, and pictures big enough to fill the loader's
 * allowance for untaken results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/audio/audio_stream.h"
#include "engine/loader/json_resource.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/task_pool.h"
#include "engine/video/video_stream.h"

namespace {

namespace loader = eng::loader;
using loader::Status;

// Gives a test a cleared loader, one valid picture on disk and a scene loop it steps by hand. Time
// passes for the loader only when a test calls poll_frames or blocks on the pool.
class LoaderTest : public ::testing::Test {
protected:
    // Clearing comes first so that a path used by an earlier test starts as unknown. The picture
    // is 64 by 32, two different sides, so swapped width and height would show. A fatal failure
    // here makes gtest skip the test body, so tests can rely on the picture being there.
    void SetUp() override {
        loader::clear();
        eng::Image image = eng::Image::create(64, 32);
        image.fill(eng::Color(0.2, 0.4, 0.8, 1.0));
        ASSERT_TRUE(eng::files::make_dirs(eng::files::user_path("loader")));
        ASSERT_TRUE(image.save_png(eng::files::user_path("loader/picture.png")));
    }
    void TearDown() override { loader::clear(); }

    // Frames run on the fake clock; workers need real time, so each frame
    // also waits a millisecond. False when `done` never held.
    bool poll_frames(const std::function<bool()>& done, int max_frames = 3000) {
        // The condition is tested before stepping, so one that already holds costs no frame. With
        // the default 3000 frames and at least 1 ms of sleep in each, a load gets 3 seconds or
        // more before the wait is given up.
        for (int i = 0; i < max_frames; ++i) {
            if (done()) return true;
            loop.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The last step may be the one that finished the load, so the condition is asked once
        // more. Callers that pass a condition that stays false use this as a plain "run N frames"
        // and ignore the result.
        return done();
    }

    static void write_user_file(const std::string& name, const std::string& text) {
        ASSERT_TRUE(eng::files::write_text_atomic(eng::files::user_path(name), text));
    }

    // Declared before the loop because the loop is built from it. Members are destroyed in
    // reverse, so the tree also outlives the loop.
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
};

TEST_F(LoaderTest, PicturesLoadInTheBackgroundAndLaterLoadsShareTheResult) {
    const std::string path = "user://loader/picture.png";
    EXPECT_EQ(loader::status(path), Status::unknown);
    EXPECT_EQ(loader::take(path), nullptr) << "nothing before a request";
    ASSERT_TRUE(loader::request(path));
    // No frame has run since the request, and the test counts on the load still showing as loading
    // at this point, however quick the worker is.
    EXPECT_EQ(loader::status(path), Status::loading);
    EXPECT_TRUE(loader::request(path)) << "a second request of a running load is accepted";
    EXPECT_EQ(loader::take(path), nullptr) << "nothing while loading";
    ASSERT_TRUE(poll_frames([&] { return loader::status(path) != Status::loading; }));
    ASSERT_EQ(loader::status(path), Status::loaded);

    // Keeps a strong reference. The identity checks below compare pointers, so they prove one
    // shared object, not two equal pictures.
    auto resource = loader::take(path);
    auto texture = std::dynamic_pointer_cast<eng::ImageTexture>(resource);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->get_width(), 64);
    EXPECT_EQ(texture->get_height(), 32);
    EXPECT_EQ(texture->get_path(), path);
    EXPECT_EQ(loader::take(path), resource) << "the same result again while it is held";
    EXPECT_EQ(loader::load(path), resource) << "an ordinary load receives the finished result";
    EXPECT_EQ(loader::load(eng::files::user_path("loader/picture.png")), resource) << "same file, other spelling";

    // Both handles point at the same object, so both have to go before the last reference is
    // released. The status then falls back to unknown, which shows that the loader does not keep a
    // taken result alive by itself.
    resource.reset();
    texture.reset();
    EXPECT_EQ(loader::status(path), Status::unknown) << "forgotten once nobody holds it";
}

TEST_F(LoaderTest, APictureFileGivesOneTextureWhicheverWayItIsLoaded) {
    const std::string path = "user://loader/picture.png";
    ASSERT_TRUE(loader::request(path));
    ASSERT_TRUE(poll_frames([&] { return loader::status(path) != Status::loading; }));
    // Loading through the texture function must pick up the finished background result; a second
    // decode would give a different pointer and fail the comparison with take below.
    eng::Ref<eng::Texture2D> drawn = eng::load_texture(path);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(loader::take(path), drawn) << "the finished background load";
    // The handle returned by take was a temporary that died with its statement, so this is the
    // last holder and the entry is forgotten.
    drawn.reset();
    EXPECT_EQ(loader::status(path), Status::unknown);

    eng::Ref<eng::Texture2D> first = eng::load_texture(eng::files::user_path("loader/picture.png"));
    ASSERT_NE(first, nullptr);
    auto later = loader::load(path);
    EXPECT_EQ(later, first) << "a texture already drawn";
    // A shared object has one path. It was created under the absolute name, so the later request
    // by another spelling must not rename it.
    EXPECT_EQ(later->get_path(), eng::files::user_path("loader/picture.png")) << "keeps the name it was first given";
}

TEST_F(LoaderTest, EveryKindOfMediaLoads) {
    write_user_file("loader/bank.json", "{\"words\": [\"apple\", \"ball\"]}");
    struct Case {
        std::string path;
        const char* kind;
    } cases[] = {
        {"tests/fixtures/audio/tone_440_half_second.ogg", "AudioStreamOggVorbis"},
        {"res://tests/fixtures/audio/tone_440_half_second.mp3", "AudioStreamMP3"},
        {"tests/fixtures/audio/tone_440_quarter_second_stereo.wav", "AudioStreamWav"},
        {"tests/fixtures/video/gray_ramp_30_frames.ogv", "VideoStream"},
        {"user://loader/bank.json", "JsonResource"},
    };
    // Everything is requested before anything is polled, so the five loads overlap instead of
    // running one after another.
    for (const auto& c : cases) ASSERT_TRUE(loader::request(c.path)) << c.path;
    ASSERT_TRUE(poll_frames([&] {
        // Waits until nothing is loading, not until everything is loaded. A failed load therefore
        // ends the wait early and is reported below with its path, rather than as a bare time-out.
        for (const auto& c : cases)
            if (loader::status(c.path) == Status::loading) return false;
        return true;
    }));
    for (const auto& c : cases) {
        EXPECT_EQ(loader::status(c.path), Status::loaded) << c.path;
        auto resource = loader::take(c.path);
        ASSERT_NE(resource, nullptr) << c.path;
        EXPECT_TRUE(resource->is_class(c.kind)) << c.path;
    }
    // The handles taken in the loop were released at the end of each pass, so this load has to
    // succeed even when nothing holds the resource any more.
    auto video = std::dynamic_pointer_cast<eng::VideoStream>(loader::load("tests/fixtures/video/gray_ramp_30_frames.ogv"));
    ASSERT_NE(video, nullptr);
    // The tolerance is a little over a tenth of a second, which is one frame if the 3 second clip
    // has the 30 frames its name gives.
    EXPECT_NEAR(video->get_length(), 3.0, 0.11);
    EXPECT_EQ(video->get_info().width, 32);
    auto bank = std::dynamic_pointer_cast<eng::JsonResource>(loader::load("user://loader/bank.json"));
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->get_data().as_dictionary().get("words").as_array().size(), 2u);
}

TEST_F(LoaderTest, RefusedAndFailedLoadsReportAndLeaveNothingBehind) {
    // Has to exist before the first request, since the messages checked below are written while
    // the requests run.
    eng::log::Capture capture;
    write_user_file("loader/broken.png", "not a picture at all");
    write_user_file("loader/notes.txt", "plain text");
    // The text stops after the colon, so the extension is one the loader reads but parsing fails.
    // That makes it a failed load, not a refused request.
    write_user_file("loader/broken.json", "{\"open\": ");
    // These are turned down by request itself: it returns false, creates no entry, so the status
    // stays unknown, and an ordinary load of the same path gives null. A missing file, a path
    // leading out of the project and an unread extension have separate messages, checked after the
    // loop.
    for (const char* refused : {"user://loader/missing.png", "../../etc/passwd.png", "/etc/hostname",
                                "user://loader/notes.txt", ""}) {
        EXPECT_FALSE(loader::request(refused)) << refused;
        EXPECT_EQ(loader::status(refused), Status::unknown) << refused;
        EXPECT_EQ(loader::load(refused), nullptr) << refused;
    }
    EXPECT_TRUE(capture.contains("ResourceLoader: path refused -> ../../etc/passwd.png"));
    EXPECT_TRUE(capture.contains("ResourceLoader: file not found -> user://loader/missing.png"));
    EXPECT_TRUE(capture.contains("ResourceLoader: no format reads -> user://loader/notes.txt"));
    // These files exist and have known extensions, so request accepts them and the fault only
    // appears during the decode.
    for (const char* broken : {"user://loader/broken.png", "user://loader/broken.json",
                               "tests/fixtures/audio/not_a_sound.ogg"}) {
        ASSERT_TRUE(loader::request(broken)) << broken;
        ASSERT_TRUE(poll_frames([&] { return loader::status(broken) != Status::loading; }));
        // Failed is kept apart from unknown: a caller can tell a load that was tried and went
        // wrong from one that was never asked for.
        EXPECT_EQ(loader::status(broken), Status::failed) << broken;
        EXPECT_EQ(loader::take(broken), nullptr) << broken;
        EXPECT_EQ(loader::load(broken), nullptr) << broken;
        EXPECT_TRUE(capture.contains(std::string("ResourceLoader: background load failed -> ") + broken));
    }
    // A failed path can be asked again once the file is good.
    eng::Image image = eng::Image::create(4, 4);
    // Overwrites the bad bytes under the same name. The remembered failure must not block the new
    // request, and the wait below asks for loaded itself, so a status stuck at failed would run
    // out of frames and fail.
    ASSERT_TRUE(image.save_png(eng::files::user_path("loader/broken.png")));
    ASSERT_TRUE(loader::request("user://loader/broken.png"));
    ASSERT_TRUE(poll_frames([&] { return loader::status("user://loader/broken.png") == Status::loaded; }));
}

TEST_F(LoaderTest, AnOrdinaryLoadDuringABackgroundLoadWins) {
    const std::string path = "user://loader/picture.png";
    // No frame runs between this request and the load below, so the two overlap.
    ASSERT_TRUE(loader::request(path));
    auto now = loader::load(path);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(loader::status(path), Status::loaded);
    // 200 frames take at least 200 ms, long enough for a late background result to land and, if it
    // were not dropped, replace the entry. The return value is false by design and ignored.
    poll_frames([] { return false; }, 200);  // let the background load finish
    EXPECT_EQ(loader::take(path), now) << "the superseded background result is dropped";
}

}  // namespace

namespace {

// A kind of file whose decode counts its runs and, while `hold` is set,
// waits: a decode caught in the middle.
struct SlowDecodes {
    // Atomic because decodes change it on worker threads while the test thread reads and resets
    // it.
    std::atomic<int> runs{0};
    std::atomic<bool> hold{false};
};

// Registers the ".slow" format on the first call and returns its counters. Both are function
// statics: the format is registered once per process however often this is called, and the lambdas
// can use the counters without capturing them.
SlowDecodes& slow_format() {
    static SlowDecodes decodes;
    static const bool registered = [] {
        // A format has two stages after its extension list: the first decodes the file into an
        // untyped pointer, the second turns that into a resource. Only the first counts and waits,
        // so the tests measure decodes, not resources made.
        loader::register_format({{".slow"},
                                 [](const std::string&) -> std::shared_ptr<void> {
                                     // Counted before the wait, so a test that sees the count
                                     // reach 1 knows the decode has started and, with hold set, is
                                     // stuck inside it.
                                     ++decodes.runs;
                                     while (decodes.hold) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                     // The type is erased here and restored by the static cast in
                                     // the second stage. Both must name eng::Variant, as nothing
                                     // checks the cast.
                                     return std::make_shared<eng::Variant>(eng::Variant(std::int64_t(7)));
                                 },
                                 [](std::shared_ptr<void> decoded, const std::string&) -> std::shared_ptr<eng::Resource> {
                                     return eng::JsonResource::from_value(*std::static_pointer_cast<eng::Variant>(decoded));
                                 }});
        // The value has no meaning; it gives the static something to be initialised with, which is
        // what makes the registration run once.
        return true;
    }();
    (void)registered;
    return decodes;
}

}  // namespace

TEST_F(LoaderTest, AnOrdinaryLoadTakesOverABackgroundDecodeInsteadOfRepeatingIt) {
    SlowDecodes& decodes = slow_format();
    write_user_file("loader/running.slow", "x");
    write_user_file("loader/queued.slow", "x");

    // Running on a worker: the load waits for that decode.
    decodes.runs = 0;
    // Set before the request, otherwise a worker could finish the decode before the load below
    // arrives and there would be nothing to take over.
    decodes.hold = true;
    ASSERT_TRUE(loader::request("user://loader/running.slow"));
    while (decodes.runs == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The load below blocks this thread until the decode ends, so another thread has to lift the
    // hold. The 20 ms give the load time to begin waiting first.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        decodes.hold = false;
    });
    auto running = loader::load("user://loader/running.slow");
    // Joined before the ASSERT, because a fatal failure returns from the test and destroying a
    // thread that is still joinable ends the program.
    release.join();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(decodes.runs, 1);
    EXPECT_EQ(loader::status("user://loader/running.slow"), Status::loaded);
    // Frames for the background request to deliver, in case it still would. The take below must
    // then give the object the load returned.
    poll_frames([] { return false; }, 50);
    EXPECT_EQ(loader::take("user://loader/running.slow"), running);

    // Still queued behind busy workers: the load decodes it now, the worker never does.
    decodes.runs = 0;
    std::atomic<bool> busy{true};
    // One blocking task per pool thread leaves no worker free, so the request below can only sit
    // in the queue.
    for (std::size_t i = 0; i < eng::task_pool().thread_count(); ++i) {
        eng::task_pool().submit([&busy] {
            while (busy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    ASSERT_TRUE(loader::request("user://loader/queued.slow"));
    // With the workers blocked, this can only finish if the calling thread decodes the file
    // itself. Waiting for the queued task would never end.
    auto queued = loader::load("user://loader/queued.slow");
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(decodes.runs, 1);
    // Frees the workers so the queued request gets its turn. wait_idle then makes sure it has
    // passed, and a count still at 1 shows that it skipped the decode. The blocking tasks also
    // refer to the local flag, so they must be finished before it goes out of scope.
    busy = false;
    eng::task_pool().wait_idle();
    EXPECT_EQ(decodes.runs, 1);
    EXPECT_EQ(loader::take("user://loader/queued.slow"), queued);
}

// Pictures loaded ahead are held up to 8 MiB until someone takes them: a
// 1400 x 1000 picture holds 5.3 MiB, so the second of two waits, starts once
// the first is taken, and an ordinary load of a waiting one is served at once.
TEST_F(LoaderTest, PicturesLoadedAheadAreHeldWithinALimitAndTheRestWaitTheirTurn) {
    // At 4 bytes a pixel this is 5,600,000 bytes, or 5.3 MiB. One fits in 8 MiB, two need 10.7 MiB
    // and do not.
    eng::Image big = eng::Image::create(1400, 1000);
    big.fill(eng::Color(0.9, 0.5, 0.1, 1.0));
    for (const char* name : {"loader/first.png", "loader/second.png", "loader/third.png"})
        ASSERT_TRUE(big.save_png(eng::files::user_path(name)));
    const std::string first = "user://loader/first.png", second = "user://loader/second.png",
                      third = "user://loader/third.png";

    // The order of the requests is the order in which they are expected to start: first, second,
    // third.
    ASSERT_TRUE(loader::request(first));
    ASSERT_TRUE(loader::request(second)) << "a request past the limit is accepted and waits";
    ASSERT_TRUE(loader::request(third));
    ASSERT_TRUE(poll_frames([&] { return loader::status(first) == Status::loaded; }));
    // Extra frames, so that a second picture started by mistake would have time to land and be
    // caught by the check below.
    poll_frames([] { return false; }, 30);
    EXPECT_EQ(loader::status(second), Status::loading) << "held back while the first is not taken";

    // The texture stays alive in this variable for the rest of the test, yet the second picture
    // starts. Taking a result is what frees its room, not destroying it.
    auto first_texture = std::dynamic_pointer_cast<eng::Texture2D>(loader::take(first));
    ASSERT_NE(first_texture, nullptr);
    EXPECT_EQ(first_texture->get_size(), eng::Vector2(1400, 1000));
    ASSERT_TRUE(poll_frames([&] { return loader::status(second) == Status::loaded; })) << "started once room was made";
    poll_frames([] { return false; }, 30);
    // The second picture is now the finished one nobody has taken, so the third is held back in
    // its turn.
    EXPECT_EQ(loader::status(third), Status::loading);

    // The second is still untaken here, so an ordinary load does not wait for room.
    auto third_texture = std::dynamic_pointer_cast<eng::Texture2D>(loader::load(third));
    ASSERT_NE(third_texture, nullptr) << "a waiting picture is decoded when it is needed";
    EXPECT_EQ(loader::status(third), Status::loaded);
    // Makes room, so a leftover request for the third would be free to start now. The pool and ten
    // frames then get to finish it before the pointer comparison.
    ASSERT_NE(loader::take(second), nullptr);
    eng::task_pool().wait_idle();
    poll_frames([] { return false; }, 10);
    EXPECT_EQ(loader::load(third), third_texture) << "the waiting request did not decode it again";
}

// A picture the next screen shows goes before the pictures loaded on
// speculation: past the allowance, ahead of the waiting ones, and a waiting
// request of it starts at once.
TEST_F(LoaderTest, APictureWantedNextLoadsPastTheLimitAndAheadOfTheWaitingOnes) {
    // Each picture holds 5.3 MiB, so the held one alone keeps the others from starting, and they
    // queue as spare, then later.
    eng::Image big = eng::Image::create(1400, 1000);
    big.fill(eng::Color(0.3, 0.5, 0.7, 1.0));
    for (const char* name : {"loader/held.png", "loader/spare.png", "loader/next.png", "loader/later.png"})
        ASSERT_TRUE(big.save_png(eng::files::user_path(name)));
    const std::string held = "user://loader/held.png", spare = "user://loader/spare.png",
                      next = "user://loader/next.png", later = "user://loader/later.png";

    ASSERT_TRUE(loader::request(held));
    ASSERT_TRUE(loader::request(spare));
    ASSERT_TRUE(loader::request(later));
    ASSERT_TRUE(poll_frames([&] { return loader::status(held) == Status::loaded; }));
    // Asked for last, while the held picture still fills the allowance, and still expected to
    // finish before the two that wait.
    ASSERT_TRUE(loader::request_next(next));
    ASSERT_TRUE(poll_frames([&] { return loader::status(next) == Status::loaded; })) << "not held back by the limit";
    EXPECT_EQ(loader::status(spare), Status::loading) << "the speculative ones still wait";

    // The path already has a waiting request, so this raises that one. Two untaken pictures hold
    // 10.7 MiB by now, and it still starts.
    ASSERT_TRUE(loader::request_next(later)) << "a waiting request wanted next";
    ASSERT_TRUE(poll_frames([&] { return loader::status(later) == Status::loaded; }));
    EXPECT_EQ(loader::status(spare), Status::loading) << "the older waiting one keeps its place behind";
    // Three untaken pictures hold about 16 MiB, so taking one would not be enough; the spare one
    // needs all three gone before it fits.
    for (const std::string& path : {held, next, later}) EXPECT_NE(loader::take(path), nullptr) << path;
    ASSERT_TRUE(poll_frames([&] { return loader::status(spare) == Status::loaded; })) << "its turn once room was made";
}

// A picture larger than the whole allowance (1600 x 1400 holds 8.5 MiB) still
// loads ahead on its own, and the smaller one behind it follows once it is taken.
TEST_F(LoaderTest, APictureLargerThanTheLimitStillLoadsAheadAlone) {
    // 1600 x 1400 x 4 is 8,960,000 bytes. A rule that started a picture only if it fits would
    // leave this request loading forever.
    eng::Image huge = eng::Image::create(1600, 1400);
    huge.fill(eng::Color(0.2, 0.6, 0.3, 1.0));
    ASSERT_TRUE(huge.save_png(eng::files::user_path("loader/huge.png")));
    eng::Image small = eng::Image::create(64, 64);
    small.fill(eng::Color(0.2, 0.6, 0.3, 1.0));
    ASSERT_TRUE(small.save_png(eng::files::user_path("loader/small.png")));

    ASSERT_TRUE(loader::request("user://loader/huge.png"));
    // Only 16 KiB, but it comes behind a picture that is already over the limit by itself.
    ASSERT_TRUE(loader::request("user://loader/small.png"));
    ASSERT_TRUE(poll_frames([] { return loader::status("user://loader/huge.png") == Status::loaded; }));
    ASSERT_NE(loader::take("user://loader/huge.png"), nullptr);
    ASSERT_TRUE(poll_frames([] { return loader::status("user://loader/small.png") == Status::loaded; }));
}

// A screen that leaves before it used what it asked for forgets it: a
// finished result no one took is dropped and frees its room for the waiting
// pictures, one still waiting or decoding never lands, and a result already
// handed out stays shared with its holders.
TEST_F(LoaderTest, AForgottenRequestHoldsNothingAndMakesRoom) {
    eng::Image big = eng::Image::create(1400, 1000);
    big.fill(eng::Color(0.5, 0.5, 0.1, 1.0));
    for (const char* name : {"loader/left.png", "loader/behind.png", "loader/shown.png"})
        ASSERT_TRUE(big.save_png(eng::files::user_path(name)));
    const std::string left = "user://loader/left.png", behind = "user://loader/behind.png",
                      shown = "user://loader/shown.png";

    ASSERT_TRUE(loader::request(left));
    ASSERT_TRUE(loader::request(behind));
    ASSERT_TRUE(poll_frames([&] { return loader::status(left) == Status::loaded; }));
    EXPECT_EQ(loader::status(behind), Status::loading) << "held back by the first";
    // The result is finished but was never taken, so the loader drops it and its 5.3 MiB no longer
    // count.
    loader::forget(left);
    EXPECT_EQ(loader::status(left), Status::unknown);
    ASSERT_TRUE(poll_frames([&] { return loader::status(behind) == Status::loaded; })) << "the forgotten one made room";

    // Drops the second finished picture too, so the new request below is not held back by it.
    loader::forget(behind);
    ASSERT_TRUE(loader::request(left));
    loader::forget(left);  // still waiting or decoding
    // The order matters: the worker finishes first, then the frames give its result the chance to
    // land. Only after both does an unknown status prove it was dropped.
    eng::task_pool().wait_idle();
    poll_frames([] { return false; }, 10);
    EXPECT_EQ(loader::status(left), Status::unknown) << "a decode that finished after it was forgotten is dropped";

    // An ordinary load hands its result out directly. Because this handle is still held, forget
    // leaves the entry in place, and the next load must return the same object.
    auto texture = loader::load(shown);
    ASSERT_NE(texture, nullptr);
    loader::forget(shown);
    EXPECT_EQ(loader::status(shown), Status::loaded) << "a handed-out result stays shared";
    EXPECT_EQ(loader::load(shown), texture);
    // Forgetting a path that was never requested has no effect to check; the call just has to
    // return normally.
    loader::forget("user://loader/never_asked.png");
}
