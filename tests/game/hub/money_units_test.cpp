// Money units and their text forms, the learning-point award and the
// activity log, as case tables on a controller outside any tree.
#include <gtest/gtest.h>

#include "game/hub/starlingmoor_game_controller.h"

namespace {

using Controller = game::hub::StarlingmoorGameController;

TEST(MoneyUnits, ConversionsRoundHalvesAwayFromZero) {
    struct Case {
        double amount;
        int dollars_units, cents_units;
    };
    // The halves sit on the cents side for 0.15 and -0.15 (1.5 units become 2, -1.5 become -2) and
    // on the dollars side for 0.0005 (half a unit becomes 1).
    for (const Case& c : std::vector<Case>{{2.5, 2500, 25},
                                           {0.15, 150, 2},
                                           {-0.15, -150, -2},
                                           {0.0005, 1, 0},
                                           {1.0, 1000, 10}}) {
        EXPECT_EQ(Controller::_dollars_to_units(c.amount), c.dollars_units) << c.amount;
        EXPECT_EQ(Controller::_cents_to_units(c.amount), c.cents_units) << c.amount;
    }
    EXPECT_DOUBLE_EQ(Controller::_units_to_dollars(1), 0.001);
}

TEST(MoneyUnits, TextFormsShowTwoDecimalsAndClampOnlyUnits) {
    struct Case {
        int units;
        const char* text;
    };
    // A negative unit count shows as zero, a single unit is too small to show, and 19995 units
    // (19.995 dollars) carry over into the next whole dollar.
    for (const Case& c : std::vector<Case>{{5000, "$5.00"}, {0, "$0.00"}, {-6000, "$0.00"}, {1234, "$1.23"},
                                           {1, "$0.00"}, {19995, "$20.00"}}) {
        EXPECT_EQ(Controller::_format_money_units(c.units), c.text) << c.units;
    }
    // The dollar form does not clamp: the minus sign stays, after the dollar sign.
    EXPECT_EQ(Controller::_format_money(-1.5), "$-1.50");
}

TEST(MoneyUnits, TheWalletIsTheDisplayUnitsNeverBelowZero) {
    Controller controller;
    EXPECT_EQ(controller._get_display_units(), 5000);
    // A new controller shows 5000 units, so this would leave -1000, which the display raises to 0.
    controller._earned_units = -6000;
    EXPECT_EQ(controller._get_display_units(), 0);
    controller._earned_units = 250;
    controller._display_bonus_units = 750;
    controller._bank_units = 1500;
    // The dollar fields are read only after this call, which derives them from the units: 5000 +
    // 250 + 750 = 6000 gives 6.0, and the bank's 1500 stays out of the wallet.
    controller._sync_legacy_amounts_from_units();
    EXPECT_DOUBLE_EQ(controller._wallet_amount, 6.0);
    EXPECT_DOUBLE_EQ(controller._bank_amount, 1.5);
}

TEST(MoneyUnits, DerivedBatchAmountsAndPuzzlesUntilTheNextReward) {
    Controller controller;
    EXPECT_EQ(controller._reward_batch_units(), 1);
    EXPECT_DOUBLE_EQ(controller._reward_batch_dollars(), 0.001);
    EXPECT_EQ(controller._wrong_penalty_units(), 1);
    EXPECT_DOUBLE_EQ(controller._wrong_penalty_dollars(), 0.001);
    struct Case {
        int solved, left;
    };
    // Rewards come every 10 puzzles. On an exact multiple the answer is a full 10, not 0, while 17
    // solved leaves 10 - 7 = 3.
    for (const Case& c : std::vector<Case>{{0, 10}, {20, 10}, {30, 10}, {17, 3}, {9, 1}}) {
        controller._puzzle_completed_total = c.solved;
        EXPECT_EQ(controller._puzzles_until_next_reward(), c.left) << c.solved;
    }
}

TEST(LearningPoints, EachSolvedPuzzleAwardsTheSettingUnlessItIsOff) {
    struct Case {
        bool enabled;
        int per_puzzle, total_after_three;
    };
    // A zero or negative setting awards nothing and takes nothing away, just like the switch being
    // off.
    for (const Case& c : std::vector<Case>{{true, 10, 30}, {true, 0, 0}, {true, -5, 0}, {false, 10, 0}}) {
        Controller controller;
        controller.micro_economy_enabled = c.enabled;
        controller.micro_points_per_puzzle = c.per_puzzle;
        for (int solved = 1; solved <= 3; ++solved) {
            // The solved count goes up before each award, because the award records it as the
            // checkpoint: 3 after the third puzzle, or still 0 when no points were given.
            controller._puzzle_completed_total = solved;
            controller._micro_award_puzzle_points();
        }
        EXPECT_EQ(controller._micro_reward_points_total, c.total_after_three) << c.per_puzzle;
        EXPECT_EQ(controller._micro_reward_points_available, c.total_after_three) << c.per_puzzle;
        EXPECT_EQ(controller._micro_last_checkpoint_puzzle_total, c.total_after_three > 0 ? 3 : 0);
    }
}

TEST(LearningPoints, AWrongActionChangesNoAmount) {
    Controller controller;
    controller.aaa_register_wrong_action();
    controller._on_wrong_puzzle_click();
    // The wallet keeps its starting 5000 even though the penalty getter reports 1 unit.
    EXPECT_EQ(controller._get_display_units(), 5000);
    EXPECT_EQ(controller._bank_units, 0);
    EXPECT_EQ(controller._score_amount, 0);
    EXPECT_EQ(controller._micro_reward_points_total, 0);
}

TEST(ActivityLog, LinesAreDatedInUtcAndTheOldestGoFirst) {
    Controller controller;
    for (int i = 1; i <= 121; ++i) controller._add_activity_entry("line " + std::to_string(i));
    ASSERT_EQ(controller.activity_log().size(), 120u);
    EXPECT_TRUE(controller.activity_log().front().ends_with(" | line 2"));
    EXPECT_TRUE(controller.activity_log().back().ends_with(" | line 121"));
    // "yyyy-mm-dd hh:mm:ss | message"
    const std::string& line = controller.activity_log().back();
    // 19 characters of date and time plus the 3 of the separator; a shorter line stops the test
    // here, before the fixed positions are read.
    ASSERT_GE(line.size(), 22u);
    EXPECT_EQ(line[4], '-');
    EXPECT_EQ(line[10], ' ');
    EXPECT_EQ(line[13], ':');
    EXPECT_EQ(line.substr(19, 3), " | ");
}

}  // namespace
