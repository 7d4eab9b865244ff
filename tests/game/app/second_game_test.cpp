// Real game processes on one per-user folder: while one runs, a second (and
// a third) is refused, says "Quillbrook is already open" and writes nothing
// in the folder; once the first is killed without warning, the next one
// starts and plays as usual.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/os/files.h"
#include "engine/os/folder_lock.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "game/app/folder_in_use_screen.h"
#include "game/app/user_folder_claim.h"
#include "tests/support/temp_user_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Every file under the folder with what tells one version of it from another.
using FolderState = std::map<std::string, std::tuple<std::uintmax_t, fs::file_time_type, std::uint64_t>>;

FolderState state_of(const std::string& folder) {
    FolderState state;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        const auto stamp = eng::files::file_stamp(path);
        state[path] = {entry.file_size(), entry.last_write_time(), stamp ? stamp->inode : 0};
    }
    return state;
}

class Game {
public:
    // Starts the game on the folder; with `first_frame_only` it quits once its first frame is shown.
    Game(const std::string& user_folder, const std::string& log_base, bool first_frame_only)
        : out_(log_base + ".out"), err_(log_base + ".err") {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string_view text(*entry);
            if (!text.starts_with("QBK_USER_DIR=") && !text.starts_with("QBK_EXIT_AFTER_FIRST_FRAME="))
                environment.emplace_back(text);
        }
        environment.push_back("QT_QPA_PLATFORM=offscreen");
        environment.push_back("QBK_SPEECH=off");
        environment.push_back(std::string("QBK_CONTENT_ROOT=") + QBK_SOURCE_DIR);
        environment.push_back("QBK_USER_DIR=" + user_folder);
        if (first_frame_only) environment.push_back("QBK_EXIT_AFTER_FIRST_FRAME=1");
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string path = QBK_GAME_PATH;
        char* argv[] = {path.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Game() {
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool spawned() const { return pid_ > 0; }
    std::string printed() const { return eng::files::read_text(out_).value_or("") + eng::files::read_text(err_).value_or(""); }
    // Waits until the game says `line` (or it ends, or a minute passes).
    bool says(std::string_view line) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            if (printed().find(line) != std::string::npos) return true;
            if (finished_) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // The exit code, once it ends by itself.
    int wait() {
        int status = 0;
        if (!finished_) ::waitpid(pid_, &status, 0);
        finished_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void signal(int number) const { ::kill(pid_, number); }
    void kill_now() {
        signal(SIGKILL);
        wait();
    }

private:
    std::string out_, err_;
    pid_t pid_ = -1;
    bool finished_ = false;
};

constexpr std::string_view kStarted = " started.";
constexpr std::string_view kFirstFrame = "First frame shown.";
constexpr std::string_view kIntroLines = "IntroPieceLayer:";  // the intro says what it prepares

// Two and three games on one folder, and a new first game after each kill.
TEST(SecondGame, IsRefusedWritesNothingAndAKilledFirstLeavesNothingStuck) {
    TempSettingFolder user("QBK_SECOND_GAME_TEST_FOLDER");
    TempSettingFolder logs("QBK_SECOND_GAME_TEST_LOGS");
    const std::string lock_file = user.file(std::string(game::app::kUserFolderLockName));
    for (const int others : {1, 2}) {
        SCOPED_TRACE(std::to_string(others + 1) + " games");
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            const std::string log = logs.file(std::to_string(others) + "_" + std::to_string(round));
            Game first(user.path(), log + "_first", false);
            ASSERT_TRUE(first.spawned());
            ASSERT_TRUE(first.says(kStarted)) << first.printed();
            EXPECT_TRUE(first.says(kIntroLines)) << "the game did not start: " << first.printed();
            EXPECT_EQ(first.printed().find(game::app::kAlreadyOpenTitle), std::string::npos);
            // Held still, so that whatever changes in the folder now is the others' doing.
            first.signal(SIGSTOP);
            const FolderState before = state_of(user.path());
            ASSERT_TRUE(before.contains(lock_file));
            EXPECT_EQ(fs::status(lock_file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

            std::vector<std::unique_ptr<Game>> refused;
            for (int i = 0; i < others; ++i)
                refused.push_back(std::make_unique<Game>(user.path(), log + "_other" + std::to_string(i), true));
            for (auto& game : refused) {
                ASSERT_TRUE(game->spawned());
                EXPECT_EQ(game->wait(), 0) << game->printed();
                const std::string said = game->printed();
                EXPECT_NE(said.find(std::string("[Quillbrook] ") + game::app::kAlreadyOpenTitle), std::string::npos) << said;
                EXPECT_NE(said.find(kFirstFrame), std::string::npos) << "the page was not shown: " << said;
                EXPECT_EQ(said.find(kIntroLines), std::string::npos) << "the refused game started: " << said;
            }
            EXPECT_EQ(state_of(user.path()), before) << "a refused game wrote in the folder";

            first.signal(SIGCONT);
            first.kill_now();
            Game next(user.path(), log + "_next", true);
            ASSERT_TRUE(next.spawned());
            EXPECT_EQ(next.wait(), 0);
            const std::string said = next.printed();
            EXPECT_NE(said.find(kStarted), std::string::npos) << said;
            EXPECT_EQ(said.find(game::app::kAlreadyOpenTitle), std::string::npos) << "a killed game left the folder locked";
            EXPECT_NE(said.find(kIntroLines), std::string::npos) << said;
        }
    }
}

// A child process that holds the lock file until it is killed.
class LockHolder {
public:
    explicit LockHolder(const std::string& path) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const char held = eng::files::hold_lock_file(path) == eng::files::LockHold::held ? 1 : 0;
            (void)!::write(ready[1], &held, 1);
            for (;;) ::pause();
        }
        char held = 0;
        held_ = pid_ > 0 && ::read(ready[0], &held, 1) == 1 && held == 1;
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~LockHolder() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

// Started in a tree on a folder another process holds, the game shows the
// page, makes nothing in the folder, and its CLOSE ends the game.
TEST(SecondGame, TheRefusedStartShowsThePageAndItsCloseEndsTheGame) {
    TempUserFolder folder;
    const LockHolder other(folder.file(std::string(game::app::kUserFolderLockName)));
    ASSERT_TRUE(other.held());
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::InputInjector input{tree};
    ASSERT_TRUE(game::app::start_game(tree));
    auto* page = dynamic_cast<game::app::FolderInUseScreen*>(tree.get_current_scene());
    ASSERT_NE(page, nullptr);
    loop.step();
    auto* close = page->get_node_as<eng::Button>("Close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->is_visible_in_tree());
    const eng::Rect2 rect = close->get_global_rect();
    const eng::Rect2 screen = page->get_viewport_rect();
    EXPECT_TRUE(screen.has_point(rect.position) && screen.has_point(rect.position + rect.size)) << "CLOSE is off the page";
    EXPECT_FALSE(tree.is_quit_requested());
    input.tap(rect.position + rect.size * 0.5);
    loop.step();
    EXPECT_TRUE(tree.is_quit_requested());
    const auto listing = eng::files::list_dir(folder.path());
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->files, std::vector<std::string>{std::string(game::app::kUserFolderLockName)});
    EXPECT_TRUE(listing->folders.empty());
}

// Several parts of one process ask for the folder: each is told it holds it.
TEST(SecondGame, OneProcessMayClaimItsFolderAgain) {
    TempUserFolder folder;
    EXPECT_TRUE(game::app::claim_user_folder());
    EXPECT_TRUE(game::app::claim_user_folder());
    EXPECT_TRUE(eng::files::is_file(folder.file(std::string(game::app::kUserFolderLockName))));
}

}  // namespace
