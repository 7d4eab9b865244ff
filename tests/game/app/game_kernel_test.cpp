// The game kernel with small stand-ins for its collaborators, on the
// headless loop's fake clock.
#include <gtest/gtest.h>

#include "engine/os/log.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/app/qbk_game_kernel.h"
#include "tests/support/named_child.h"

using game::app::QBKGameKernel;

namespace {

// Shares only the Node base with the real bus, so the kernel can reach it only by node name and
// bound method. Events are kept in publishing order, and the tests index into them.
class FakeBus : public eng::Node {
    ENG_CLASS(FakeBus, eng::Node)
    std::vector<std::pair<std::string, eng::Dictionary>> events;
    void publish(const std::string& name, const eng::Dictionary& payload) { events.emplace_back(name, payload); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.first);
        return out;
    }

private:
    static void bind_members(eng::ClassInfo& c) { c.method("publish", &FakeBus::publish, {"event_name", "payload"}); }
};

class FakeFlow : public eng::Node {
    ENG_CLASS(FakeFlow, eng::Node)
    std::vector<std::pair<eng::Dictionary, double>> requests;
    // Supplies the time stamped on each request. add_bus_and_flow sets it to the loop's elapsed
    // time; a flow added by itself stamps 0.0.
    std::function<double()> clock;
    void request_start(const eng::Dictionary& request) { requests.emplace_back(request, clock ? clock() : 0.0); }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method("request_start", &FakeFlow::request_start, {"request"});
        c.signal("puzzle_completed", {"success"});
    }
};

class FakeRewards : public eng::Node {
    ENG_CLASS(FakeRewards, eng::Node)
    int puzzle_rewards = 0;
    void give_puzzle_reward() { ++puzzle_rewards; }

private:
    static void bind_members(eng::ClassInfo& c) { c.method("give_puzzle_reward", &FakeRewards::give_puzzle_reward); }
};

// Stands for a save store whose contents the test sets beforehand. The file and hours arguments
// are ignored; meta and progress left unset act as an empty store.
class FakeSaveService : public eng::Node {
    ENG_CLASS(FakeSaveService, eng::Node)
    eng::Variant meta, progress;
    std::vector<eng::Dictionary> saved;
    int limit_checks = 0;
    bool limit_reached = false;
    eng::Variant load_meta(const std::string&) { return meta; }
    eng::Variant load_progress(const std::string&) { return progress; }
    void save_progress(const std::string&, const eng::Dictionary& record) { saved.push_back(record); }
    // Counts the questions as well as answering them, so a test can show that the kernel never
    // asked.
    bool is_daily_limit_reached(double) {
        ++limit_checks;
        return limit_reached;
    }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method("load_meta", &FakeSaveService::load_meta, {"file"});
        c.method("load_progress", &FakeSaveService::load_progress, {"file"});
        c.method("save_progress", &FakeSaveService::save_progress, {"file", "record"});
        c.method("is_daily_limit_reached", &FakeSaveService::is_daily_limit_reached, {"hours"});
    }
};

class FakeI18n : public eng::Node {
    ENG_CLASS(FakeI18n, eng::Node)
    std::vector<std::string> locales;
    // Accepts any locale but does not emit locale_changed itself. Tests emit that signal by hand,
    // which keeps the kernel's requests apart from the service's own reports.
    bool set_locale(const std::string& locale) {
        locales.push_back(locale);
        return true;
    }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method("set_locale", &FakeI18n::set_locale, {"locale"});
        c.signal("locale_changed", {"new_locale", "is_rtl"});
    }
};

class GameKernelTest : public ::testing::Test {
protected:
    eng::SceneTree tree;
    // Built from tree, so it must stay declared after it.
    eng::HeadlessLoop loop{tree};
    double now = 0.0;
    FakeBus* bus = nullptr;
    FakeFlow* flow = nullptr;
    QBKGameKernel* kernel = nullptr;
    std::vector<int> modes;

    // Call this before boot: the kernel looks for its services as it enters the tree, and a bus
    // added later would not be there for it.
    void add_bus_and_flow() {
        bus = add_named_child<FakeBus>(tree.get_root(), "EventBus");
        flow = add_named_child<FakeFlow>(tree.get_root(), "PuzzleSessionManager");
        flow->clock = [this] { return loop.elapsed(); };
    }
    // Everything the kernel needs at boot is set before add_child, because that call boots it.
    // Node paths go in through configure, and the mode listener is connected early so that no
    // change is missed.
    QBKGameKernel& boot(const std::function<void(QBKGameKernel&)>& configure = {}) {
        kernel = new QBKGameKernel();
        kernel->set_name("GameKernel");
        kernel->debug_print = false;
        if (configure) configure(*kernel);
        kernel->connect("game_mode_changed", eng::Callable::from(nullptr, [this](int mode) { modes.push_back(mode); }));
        tree.get_root()->add_child(kernel);
        return *kernel;
    }
    // Keeps now equal to the loop's elapsed time, so a test can note the moment of a call and
    // compare it with the stamps in FakeFlow.
    void advance(double seconds) {
        loop.advance_seconds(seconds);
        now = loop.elapsed();
    }
};

}  // namespace

TEST_F(GameKernelTest, BootFailsWithoutAnEventBusAndStaysInert) {
    // The flow is present and only the bus is absent, so the empty request list at the end shows
    // that the kernel held back, not that there was nobody to call.
    flow = add_named_child<FakeFlow>(tree.get_root(), "PuzzleSessionManager");
    std::vector<std::string> failures;
    eng::log::Capture capture;
    kernel = new QBKGameKernel();
    // Connected before add_child, since the failure is reported during that call. This is why the
    // test builds the kernel itself instead of using boot.
    kernel->connect("kernel_boot_failed", eng::Callable::from(nullptr, [&](std::string r) { failures.push_back(r); }));
    tree.get_root()->add_child(kernel);
    EXPECT_EQ(failures, std::vector<std::string>{"[Kernel] Required services missing or broken."});
    EXPECT_FALSE(capture.errors().empty());
    EXPECT_FALSE(kernel->is_boot_ok());
    // After a failed boot, starting must neither leave WELCOME nor queue a request that goes out
    // during the following second.
    kernel->start_game();
    advance(1.0);
    EXPECT_EQ(kernel->get_game_mode(), QBKGameKernel::WELCOME);
    EXPECT_TRUE(flow->requests.empty());
}

TEST_F(GameKernelTest, BootPublishesAndABurstOfRequestsGivesOneCall) {
    add_bus_and_flow();
    int queued = 0;
    QBKGameKernel& k = boot();
    k.connect("puzzle_request_queued", eng::Callable::from(nullptr, [&](eng::Dictionary) { ++queued; }));
    ASSERT_TRUE(k.is_boot_ok());
    ASSERT_EQ(bus->names(), std::vector<std::string>{"KERNEL_BOOT_COMPLETED"});
    // With no save service the kernel starts from its defaults: locale "en", question 1, puzzle 0.
    EXPECT_EQ(bus->events[0].second, (eng::Dictionary{{"locale", "en"}, {"question_index", 1}, {"puzzle_index", 0}}));

    // Three requests come about 0.03 s apart, and each restarts the wait of 80 ms. One call goes
    // out, about 0.08 s after the third, carrying serial 3 and that request's reason.
    k.start_game();
    advance(0.03);
    k.continue_game();
    advance(0.03);
    k.start_game();
    const double third = now;
    EXPECT_EQ(queued, 3);
    advance(0.2);
    ASSERT_EQ(flow->requests.size(), 1u);
    EXPECT_EQ(flow->requests[0].first.get("request_serial"), eng::Variant(3));
    EXPECT_EQ(flow->requests[0].first.get("reason"), eng::Variant("user_start"));
    // The tolerance allows for the call being made on a loop tick and not at the exact moment it
    // falls due.
    EXPECT_NEAR(flow->requests[0].second - third, 0.08, 0.02);
    EXPECT_EQ(modes, std::vector<int>{QBKGameKernel::PLAYING});  // start again while playing changes nothing
    // but each publishes, with the position it plays from
    EXPECT_EQ(bus->names(),
              (std::vector<std::string>{"KERNEL_BOOT_COMPLETED", "GAME_STARTED", "GAME_CONTINUED", "GAME_STARTED"}));
    EXPECT_EQ(bus->events[2].second, bus->events[0].second);

    // A request due less than 80 ms after the last call waits for the next tick.
    k.stop_game();
    k.start_game();
    advance(0.5);
    ASSERT_EQ(flow->requests.size(), 2u);
    EXPECT_GE(flow->requests[1].second - flow->requests[0].second, 0.08);
}

TEST_F(GameKernelTest, CompletionsCountRewardAndCelebrateOnce) {
    add_bus_and_flow();
    auto* rewards = add_named_child<FakeRewards>(tree.get_root(), "RewardManager");
    auto* save = add_named_child<FakeSaveService>(tree.get_root(), "SaveStateService");
    // Puzzle 29 is the last index before the wrap, so one completion moves the position from
    // question 4, puzzle 29 to question 5, puzzle 0.
    save->progress = eng::Dictionary{{"question_index", 4}, {"puzzle_index", 29}, {"started", true}};
    QBKGameKernel& k = boot();
    std::vector<std::int64_t> local_rewards;
    k.connect("reward_earned_local", eng::Callable::from(nullptr, [&](std::int64_t r) { local_rewards.push_back(r); }));
    k.start_game();
    advance(0.2);

    flow->emit_signal("puzzle_completed", true);
    EXPECT_EQ(k.get_question_index(), 5);
    EXPECT_EQ(k.get_puzzle_image_index(), 0);
    EXPECT_EQ(k.get_game_mode(), QBKGameKernel::CELEBRATION);
    advance(1.0);
    flow->emit_signal("puzzle_completed", true);  // during the celebration: counted and paid, no second one
    // The local signal is emitted for both completions, with 10 for the first and 0 for the
    // second, and the reward manager has been called once in total.
    EXPECT_EQ(local_rewards, (std::vector<std::int64_t>{10, 0}));
    EXPECT_EQ(rewards->puzzle_rewards, 1);
    EXPECT_EQ(k.get_question_index(), 6);

    // Counted while the celebration still runs, so the single extra request found later is the one
    // that follows its end.
    const std::size_t requests_before = flow->requests.size();
    // Now 2.65 s after the first completion but only 1.65 s after the second. The celebration is
    // timed from the first, so the mode is already back to PLAYING.
    advance(1.65);  // 2.6 s after the first completion
    EXPECT_EQ(k.get_game_mode(), QBKGameKernel::PLAYING);
    EXPECT_EQ(save->saved.size(), 1u);
    // Gives the request queued at the end of the celebration time to pass its wait of 80 ms.
    advance(0.2);
    ASSERT_EQ(flow->requests.size(), requests_before + 1);
    EXPECT_EQ(flow->requests.back().first.get("reason"), eng::Variant("puzzle_complete"));

    // An unsuccessful result is saved too, which takes the count from 1 to 2, but it moves neither
    // the question nor the mode.
    flow->emit_signal("puzzle_completed", false);
    EXPECT_EQ(save->saved.size(), 2u);
    EXPECT_EQ(k.get_question_index(), 6);
    EXPECT_EQ(k.get_game_mode(), QBKGameKernel::PLAYING);
}

TEST_F(GameKernelTest, LoadedStateAndDailyLimit) {
    add_bus_and_flow();
    auto* save = add_named_child<FakeSaveService>(tree.get_root(), "SaveStateService");
    // Loading normalises the locale: spaces are trimmed, letters lowered and the underscore
    // becomes a hyphen, so " FA_IR " reads back as "fa-ir".
    save->meta = eng::Dictionary{{"locale", " FA_IR "}};
    // Positions below the range are raised to its start: question 0 becomes 1 and puzzle -3
    // becomes 0.
    save->progress = eng::Dictionary{{"question_index", 0}, {"puzzle_index", -3}};
    QBKGameKernel& k = boot();
    EXPECT_EQ(k.get_question_index(), 1);
    EXPECT_EQ(k.get_puzzle_image_index(), 0);
    EXPECT_EQ(k.get_current_locale(), "fa-ir");
    k.start_game();
    // Longer than the 30.5 s within which the second kernel below makes its one check, so a count
    // of zero is not just a matter of too little time.
    advance(31.0);
    EXPECT_EQ(save->limit_checks, 0);  // below question 501000 it is never asked

    save->progress = eng::Dictionary{{"question_index", 501000}};
    // Saved progress is read at boot, so the higher question needs a fresh kernel in its own tree.
    // That tree has no PuzzleSessionManager, yet the kernel still runs as far as the limit check.
    eng::SceneTree other;
    eng::HeadlessLoop other_loop(other);
    auto* other_bus = add_named_child<FakeBus>(other.get_root(), "EventBus");
    auto* other_save = add_named_child<FakeSaveService>(other.get_root(), "SaveStateService");
    other_save->progress = save->progress;
    other_save->limit_reached = true;
    auto* limited = new QBKGameKernel();
    limited->debug_print = false;
    other.get_root()->add_child(limited);
    limited->continue_game();
    other_loop.advance_seconds(30.5);
    EXPECT_EQ(other_save->limit_checks, 1);
    // Reaching the limit both stops the game and publishes the event as the last one on the bus.
    EXPECT_EQ(limited->get_game_mode(), QBKGameKernel::STOPPED);
    EXPECT_EQ(other_bus->names().back(), "DAILY_LIMIT_REACHED");
}

TEST_F(GameKernelTest, LocaleRequestsAndTheLocalisationService) {
    add_bus_and_flow();
    auto* i18n = add_named_child<FakeI18n>(tree.get_root(), "I18nService");
    QBKGameKernel& k = boot();
    // Booting hands the starting locale to the service without any request being made.
    EXPECT_EQ(i18n->locales, std::vector<std::string>{"en"});
    k.request_locale_change("  PT_br ");
    EXPECT_EQ(k.get_current_locale(), "pt-br");
    EXPECT_EQ(i18n->locales.back(), "pt-br");
    EXPECT_EQ(bus->events.back().second, (eng::Dictionary{{"locale", "pt-br"}, {"serial", 1}}));
    // Compared after normalising: "pt-BR" becomes "pt-br", which is already current, so the serial
    // stays at 1.
    k.request_locale_change("pt-BR");  // the current locale: nothing
    EXPECT_EQ(bus->events.back().second.get("serial"), eng::Variant(1));
    // A blank request falls back to "en". This differs from "pt-br", so it counts as a change and
    // takes serial 2.
    k.request_locale_change("   ");
    EXPECT_EQ(k.get_current_locale(), "en");
    EXPECT_EQ(bus->events.back().second.get("serial"), eng::Variant(2));

    // A change reported by the service: stored and announced, nothing published.
    const std::size_t published = bus->events.size();
    i18n->emit_signal("locale_changed", "fa-IR", true);
    EXPECT_EQ(k.get_current_locale(), "fa-ir");
    EXPECT_EQ(bus->events.size(), published);
}

TEST_F(GameKernelTest, BoundButtonsDriveTheModeAndGetTextsOnlyWithALocalisationService) {
    add_bus_and_flow();
    auto* start = add_named_child<eng::Button>(tree.get_root(), "Start");
    auto* stop = add_named_child<eng::Button>(tree.get_root(), "Stop");
    auto* label = add_named_child<eng::Label>(tree.get_root(), "Question");
    // The paths must be set before the kernel enters the tree, because it binds the buttons and
    // the label while booting.
    QBKGameKernel& k = boot([](QBKGameKernel& kk) {
        kk.path_start_button = "/root/Start";
        kk.path_stop_button = "/root/Stop";
        kk.path_question_label = "/root/Question";
    });
    start->emit_signal("pressed");
    EXPECT_EQ(k.get_game_mode(), QBKGameKernel::PLAYING);
    stop->emit_signal("pressed");
    EXPECT_EQ(k.get_game_mode(), QBKGameKernel::STOPPED);
    // There is no I18nService in this tree, so the kernel leaves the texts of the bound controls
    // untouched.
    EXPECT_EQ(start->get_text(), "");
    EXPECT_EQ(label->get_text(), "");

    eng::SceneTree other;
    add_named_child<FakeBus>(other.get_root(), "EventBus");
    // The one service that makes the difference to the texts. FakeI18n binds no translation
    // method, so the start button ends up showing "UI_START" itself.
    add_named_child<FakeI18n>(other.get_root(), "I18nService");
    auto* other_start = add_named_child<eng::Button>(other.get_root(), "Start");
    auto* other_label = add_named_child<eng::Label>(other.get_root(), "Question");
    auto* with_texts = new QBKGameKernel();
    with_texts->debug_print = false;
    with_texts->path_start_button = "/root/Start";
    with_texts->path_question_label = "/root/Question";
    other.get_root()->add_child(with_texts);
    EXPECT_EQ(other_start->get_text(), "UI_START");
    EXPECT_EQ(other_label->get_text(), "Welcome back");
}
