// Money units, learning points and the activity log. Amounts live in whole
// units (1000 to a dollar, 10 to a cent); the dollar amounts are derived.
#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

double StarlingmoorGameController::_units_to_dollars(int units) { return double(units) / MONEY_UNITS_PER_DOLLAR; }

// std::lround rounds halves away from zero.
int StarlingmoorGameController::_dollars_to_units(double amount) {
    // The rounding comes last, on the finished product: 1.234 dollars gives 1234 units even if the
    // binary product lands a hair below, where a plain cast would cut it to 1233.
    return int(std::lround(amount * MONEY_UNITS_PER_DOLLAR));
}
int StarlingmoorGameController::_cents_to_units(double amount_cents) {
    // The finest step is a tenth of a cent: 2.5 cents gives 25 units, while 0.04 cents gives 0.4
    // and rounds to 0.
    return int(std::lround(amount_cents * MONEY_UNITS_PER_CENT));
}

int StarlingmoorGameController::_get_display_units() const {
    // The floor applies to the sum, not to its parts: 200 starter units, 100 earned and a bonus of
    // -500 show as 0 while the three fields keep their values.
    return std::max(0, _starter_display_units + _earned_units + _display_bonus_units);
}

void StarlingmoorGameController::_sync_legacy_amounts_from_units() {
    // One way only: a value written straight into either dollar field is lost at the next call.
    // The wallet takes the floored display sum, the bank its units as they are.
    _wallet_amount = _units_to_dollars(_get_display_units());
    _bank_amount = _units_to_dollars(_bank_units);
}

std::string StarlingmoorGameController::_format_money_units(int units) {
    // A negative amount reads "$0.00". The text has cents only, so 1234 units read "$1.23" and the
    // last 4 units don't show.
    return _format_money(_units_to_dollars(std::max(0, units)));
}
std::string StarlingmoorGameController::_format_money(double value) { return eng::format("$%.2f", value); }

int StarlingmoorGameController::_reward_batch_units() const {
    return std::max(0, _cents_to_units(reward_per_batch_cents));
}
// Taken straight from the setting, without the rounding and the floor at zero of the unit version:
// 0.04 cents is 0.0004 dollars here and 0 units there.
double StarlingmoorGameController::_reward_batch_dollars() const { return reward_per_batch_cents / 100.0; }
int StarlingmoorGameController::_wrong_penalty_units() const {
    return std::max(0, _cents_to_units(wrong_click_penalty_cents));
}
double StarlingmoorGameController::_wrong_penalty_dollars() const { return _units_to_dollars(_wrong_penalty_units()); }

int StarlingmoorGameController::_puzzles_until_next_reward() const {
    // Keeps the remainder below from dividing by zero when the setting is 0 or negative.
    const int batch = std::max(1, solved_puzzles_per_reward_batch);
    const int rest = _puzzle_completed_total % batch;
    // On a batch boundary a whole new batch lies ahead, so the answer is never 0: with a batch of
    // 5, 10 solved gives 5 and 12 solved gives 3.
    return rest == 0 ? batch : batch - rest;
}

void StarlingmoorGameController::_micro_award_puzzle_points() {
    if (!micro_economy_enabled) return;
    const int points = std::max(0, micro_points_per_puzzle);
    if (points == 0) return;
    _micro_reward_points_total += points;
    _micro_reward_points_available += points;
    // Records the solved count at this award. It isn't compared with anything here, so two calls
    // for one puzzle award twice.
    _micro_last_checkpoint_puzzle_total = _puzzle_completed_total;
}

// Wrong actions cost nothing; the hook exists for the board and the server
// client, which recognise the controller by it.
void StarlingmoorGameController::aaa_register_wrong_action(bool) {}

void StarlingmoorGameController::_on_wrong_puzzle_click() { aaa_register_wrong_action(false); }

void StarlingmoorGameController::_aaa_show_red_alert(const std::string& message) {
    set_status(message);
    eng::log::print_if(debug_prints, "[AAA ECON] " + message);
}

std::string StarlingmoorGameController::activity_line(const std::string& stamp_utc, const std::string& message) {
    return stamp_utc + " | " + message;
}

void StarlingmoorGameController::_add_activity_entry(const std::string& message) {
    const eng::clock::DateTime now = eng::clock::utc_datetime();
    // Zero-padded from year to second, so the stamps sort as text in time order.
    const std::string stamp = eng::format("%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                                          now.minute, now.second);
    _activity_log.push_back(activity_line(stamp, message));
    // The oldest lines go first. The size test must come before the erase: in a shorter log, end
    // minus the maximum would point before the beginning.
    if (_activity_log.size() > ACTIVITY_LOG_MAX_LINES) {
        _activity_log.erase(_activity_log.begin(), _activity_log.end() - std::ptrdiff_t(ACTIVITY_LOG_MAX_LINES));
    }
}

}  // namespace game::hub
