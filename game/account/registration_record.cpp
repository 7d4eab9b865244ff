/*
 * Builds the flat dictionary that describes one player at one moment, from the account form, the
 * controller's counters and the account state kept beside the controller. The form is read first
 * through read_form_fields, which never fails on missing controls but leaves defaults in their
 * place. Building also changes state: the registration time is stamped once, the legacy amounts
 * are synced before they are read, and the ids are asked for last, from the e-mail as the form
 * normalized it.
 */
#include "game/account/registration_record.h"

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "game/account/account_screens.h"
#include "game/account/controller_account.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::account {

namespace {

using Controller = hub::StarlingmoorGameController;

// A missing control reads as empty text, so callers cannot tell it from a field left blank.
std::string trimmed_text(const WidgetRef<eng::LineEdit>& input) { return input ? eng::trim(input->get_text()) : ""; }

// Copies from the front in the given order and stops at the shorter of the two lengths: a count of
// 5 on a list of 3 gives all 3.
eng::Array newest(const eng::Array& snapshots, std::size_t count) {
    eng::Array tail;
    for (std::size_t i = 0; i < snapshots.size() && i < count; ++i) tail.push_back(snapshots[i]);
    return tail;
}

}  // namespace

// The zero-padded fields give every stamp the same width for four-digit years, so comparing two
// stamps as text also orders them by time.
std::string utc_stamp_now() {
    const eng::clock::DateTime now = eng::clock::utc_datetime();
    return eng::format("%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour, now.minute,
                       now.second);
}

// Starts from the defaults of FormFields and overwrites only what a control supplies. Text fields
// become empty without their control, while gender and age keep their defaults.
FormFields read_form_fields(const AccountForm* form) {
    FormFields fields;
    if (form == nullptr) return fields;
    fields.first_name = trimmed_text(form->first_name_input);
    fields.last_name = trimmed_text(form->last_name_input);
    fields.phone = trimmed_text(form->phone_input);
    fields.birth_date = trimmed_text(form->birth_date_input);
    // The e-mail goes through the controller's normalizer instead of a plain trim, because the
    // account ids are later derived from this same text.
    if (form->email_input) fields.email = Controller::_qbk_normalize_email_text(form->email_input->get_text());
    // A negative index means that nothing is selected; it must not reach get_item_text, and the
    // default gender stays.
    if (eng::OptionButton* gender = form->gender_select.get(); gender != nullptr && gender->get_selected() >= 0) {
        fields.gender = gender->get_item_text(gender->get_selected());
    }
    if (eng::OptionButton* ages = form->age_input.get(); ages != nullptr && ages->get_selected() >= 0) {
        const std::string text = eng::trim(ages->get_item_text(ages->get_selected()));
        // An item whose text is not a whole number leaves the age at kYoungestAge, so "12" gives
        // 12 and a caption such as "Age" gives 7.
        if (eng::is_valid_int(text)) fields.age = int(std::stoll(text));
    }
    return fields;
}

eng::Dictionary build_registration_record(Controller& self, const AccountForm* form) {
    const FormFields fields = read_form_fields(form);
    ControllerAccountState& state = ControllerAccountState::of(self);
    // Only the first build sets the time; later builds find it filled and repeat the same
    // registered_at.
    if (state.registration_timestamp.empty()) state.registration_timestamp = utc_stamp_now();
    // Has to run before the wallet, bank and score amounts are read below, or the record could
    // carry amounts that lag behind the units.
    self._sync_legacy_amounts_from_units();
    const eng::Array snapshots = self.review_practice()->export_snapshots();
    const std::string country = self._selected_country_code;
    eng::Dictionary record;
    record.set("first_name", fields.first_name);
    record.set("last_name", fields.last_name);
    record.set("email", fields.email);
    record.set("phone", fields.phone);
    record.set("gender", fields.gender);
    record.set("birth_date", fields.birth_date);
    record.set("country_code", country);
    record.set("country_name", self._get_country_name(country));
    record.set("age", fields.age);
    record.set("locale", self._selected_locale_code);
    record.set("registered_at", state.registration_timestamp);
    record.set("question_index", self._current_question_index);
    record.set("puzzle_cycle_index", self._puzzle_cycle_index);
    record.set("wallet_amount", self._wallet_amount);
    record.set("bank_amount", self._bank_amount);
    record.set("score_amount", self._score_amount);
    record.set("starter_display_units", self._starter_display_units);
    record.set("earned_units", self._earned_units);
    record.set("display_bonus_units", self._display_bonus_units);
    record.set("bank_units", self._bank_units);
    record.set("tiny_coin_units_buffer", self._tiny_coin_units_buffer);
    record.set("micro_reward_points_total", self._micro_reward_points_total);
    record.set("micro_reward_points_available", self._micro_reward_points_available);
    record.set("micro_unlock_count", state.progress.micro_unlock_count);
    record.set("micro_next_unlock_points", state.progress.micro_next_unlock_points);
    record.set("micro_reward_access_ready", state.progress.micro_reward_access_ready);
    record.set("micro_last_checkpoint_puzzle_total", self._micro_last_checkpoint_puzzle_total);
    record.set("puzzle_completed_total", self._puzzle_completed_total);
    record.set("qbk_language_route_position_aaa", self._qbk_language_route_position_aaa);
    record.set("qbk_language_route_law_id_aaa", std::string(Controller::QBK_LANGUAGE_ROUTE_LAW_ID_AAA));
    record.set("daily_seconds_used", self._daily_seconds_used);
    // The unfinished-puzzle keys repeat the current index and solved total, and the board state is
    // written as an empty dictionary so that the key is still present.
    record.set("qbk_unfinished_puzzle_index", self._current_question_index);
    record.set("qbk_unfinished_completed_total", self._puzzle_completed_total);
    record.set("qbk_unfinished_board_state_aaa", eng::Dictionary{});
    record.set("qbk_review_memory_tail_aaa", newest(snapshots, kReviewMemoryTailSize));
    record.set("qbk_review_completed_snapshots_aaa", snapshots);
    record.set("review_completed_snapshots", self.review_practice()->export_snapshots());
    record.set("qbk_weak_word_memory_aaa", self.weak_word_memory());
    // Uses the normalized e-mail of the form, so the ids and the "email" entry of one record rest
    // on the same text.
    const ControllerIds ids = controller_ids(self, fields.email);
    record.set("account_key", ids.account_key);
    record.set("device_id", ids.device_id);
    record.set("global_user_id", ids.global_user_id);
    return record;
}

}  // namespace game::account
