// Three hundred solved puzzles in a row through the real START road,
// completion and the way home: the live node count and the resident memory
// come back to the same level after every return home.
#include <algorithm>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

#include "engine/render/text.h"
#include "game/account/profile_file.h"
#include "game/board/puzzle_board.h"
#include "game/board/puzzle_piece.h"
#include "tests/game/hub/hub_fixture.h"
#include "tests/support/sanitizer_build.h"

namespace hub_test {
namespace {

int count_nodes(const eng::Node* node) {
    int count = 1;
    for (const eng::Node* child : node->get_children()) count += count_nodes(child);
    return count;
}

long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages_total = 0, pages_resident = 0;
    statm >> pages_total >> pages_resident;
    return pages_resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the program holds from the allocator, in kilobytes.
long heap_in_use_kb() {
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

// The middle of a round's measures: a worker's picture in flight or an
// allocator page raises some of them, a leak all of them.
long median(std::vector<long> values) {
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The sanitizer keeps freed memory in quarantine, so there the memory
// measure is off; without it, sixty rounds show a node left behind as well as
// three hundred, at a fifth of the sanitizer's time.
constexpr bool kResidentMemoryMeaningful = !test_support::kSanitizerBuild;
constexpr int kPuzzles = test_support::kSanitizerBuild ? 60 : 300;

class PlaySoak : public HubFixture {
protected:
    // Quarter-second frames for the celebration's wait: the poll and the
    // return home see the same game time in fewer frames.
    eng::HeadlessLoop coarse{tree, 0.25};

    void solve_one(int puzzle) {
        // The packaged content here covers the route's 13 opening puzzles;
        // the rounds walk them again and again.
        controller->_qbk_language_route_position_aaa = (puzzle - 1) % 13;
        press(controller->home_buttons().front());  // PLAY PUZZLE keeps the last setup
        loop.step();
        press(controller->setup_button("start"));
        loop.step_frames(2);
        auto* board = dynamic_cast<game::board::PuzzleBoard*>(controller->active_board());
        ASSERT_NE(board, nullptr);
        ASSERT_FALSE(board->pieces.empty());
        for (const auto& piece : board->pieces) {
            if (piece) piece->set_locked(true);
        }
        coarse.advance_seconds(3.75);
        ASSERT_EQ(controller->_puzzle_completed_total, puzzle);
        ASSERT_TRUE(controller->home_hub_panel()->is_visible());
        ASSERT_EQ(controller->active_board(), nullptr);
        wait_ms(1300);  // the hub's page actions age out
    }
};

TEST_F(PlaySoak, ThreeHundredPuzzlesLeaveNoNodesOrMemoryBehind) {
    start_on_hub();
    controller->debug_prints = false;
    tap(controller->home_buttons().front());
    tap(controller->setup_button("next"));
    tap(controller->piece_count_chips().front());
    controller->_qbk_open_home_hub_aaa();
    wait_ms(1300);

    // The generator keeps a picture per route puzzle: its caches are full
    // once the 13 opening puzzles have been played twice.
    constexpr int kWarmRounds = 26;
    int nodes_after_ten = 0;
    constexpr int kMeasureRounds = 20;
    std::vector<long> resident_when_warm, heap_when_warm, resident_at_end, heap_at_end;
    for (int puzzle = 1; puzzle <= kPuzzles; ++puzzle) {
        ASSERT_NO_FATAL_FAILURE(solve_one(puzzle)) << "puzzle " << puzzle;
        capture.clear();  // the log of every round would grow the memory it measures
        // Each round is measured with the workers done and their results in
        // place: a picture decoded ahead for the next puzzle is then always
        // held, however busy the machine.
        eng::task_pool().wait_idle();
        loop.step();
        const int nodes = count_nodes(tree.get_root());
        // The text layout cache keeps up to 4096 shaped lines (every new
        // "Solved n" among them): bounded, so it is left out of the measure.
        eng::text::clear_cache();
        // The profile's contents are kept parsed while the file is unchanged;
        // they grow with the saved history, up to its caps: bounded as well.
        game::account::ProfileFile::forget_kept_contents();
        // The review keeps each solved puzzle with its picture, up to 300:
        // bounded by design, so it is emptied out of the measure too.
        ASSERT_EQ(controller->review_snapshots().size(), 1u) << "puzzle " << puzzle;
        controller->review_practice()->drop_newest_snapshots(1);
        // Each measure is the median over 20 rounds.
        if (puzzle >= kWarmRounds && puzzle < kWarmRounds + kMeasureRounds) {
            resident_when_warm.push_back(resident_kb());
            heap_when_warm.push_back(heap_in_use_kb());
        }
        if (puzzle > kPuzzles - kMeasureRounds) {
            resident_at_end.push_back(resident_kb());
            heap_at_end.push_back(heap_in_use_kb());
        }
        if (puzzle == 10) {
            nodes_after_ten = nodes;
        } else if (puzzle > 10) {
            ASSERT_EQ(nodes, nodes_after_ten) << "puzzle " << puzzle;
        }
    }
    EXPECT_EQ(controller->_puzzle_completed_total, kPuzzles);
    EXPECT_EQ(controller->_qbk_language_route_position_aaa, kPuzzles % 13);
    if (kResidentMemoryMeaningful) {
        // A leak of one piece texture per round would add megabytes between
        // rounds 26 to 45 and the last 20. The saved review history still grows by a few
        // kilobytes a round here (up to its cap of 300 solved puzzles), and
        // allocator pages come and go by less than that. The resident pages
        // also follow how the workers' allocator arenas and the decoding
        // threads' stacks fill, which moves with the machine's load (1.5-2.5
        // MiB alone, up to 9 MiB beside other suites): the heap in use is the
        // exact measure, and the resident bound catches only leaks outside it
        // of tens of megabytes.
        EXPECT_LT(median(heap_at_end) - median(heap_when_warm), 2048);
        EXPECT_LT(median(resident_at_end) - median(resident_when_warm), 24 * 1024);
    }
}

}  // namespace
}  // namespace hub_test
