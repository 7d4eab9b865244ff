// Country selection on the account and language screens, the puzzle
// picture cycle with its start amounts, the current lesson sentence and the
// player's e-mail address: small operations other parts call by name.
#include <algorithm>

#include "engine/core/string_utils.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "game/account/account_contract.h"
#include "game/account/profile_file.h"
#include "game/account/profile_text_caps.h"
#include "game/board/board_contract.h"
#include "game/hub/hub_contract.h"
#include "game/hub/packaged_puzzle_pictures.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/review/review_contract.h"
#include "game/review/review_lesson_variation.h"

namespace game::hub {

namespace {

constexpr std::string_view kEmailKey{"email"};
// Board properties that both receive the same sentence in _qbk_apply_sentence_payload_to_board; a
// board may have either, both or neither.
constexpr eng::KeyName kEducationalSentence{"educational_sentence"}, kGeneratedSentence{"generated_sentence_text"};
// The board's piece grid.
constexpr eng::KeyName kBoardCols{"cols"}, kBoardRows{"rows"};
// Payload keys in order of preference: _get_current_sentence_text takes the first one whose text
// isn't blank, so reordering them changes which sentence is shown.
constexpr const char* kSentenceKeys[] = {"generated_sentence_text", "sentence", "voice_line", "generated_voice_line",
                                         "message"};

constexpr eng::KeyName kAgeKey{"age"};

// Looks a control up by property name on the controller. The result is null when the controller
// has no such property, so callers test it before use.
template <class T>
T* widget(const eng::Object* controller, const eng::KeyName& property) {
    return controller->has_property(property) ? controller->get(property).as<T>() : nullptr;
}

}  // namespace

// Selects the entry whose trimmed text is exactly the clamped age. An age of 3 looks for "7" and
// 130 looks for "120"; when no entry matches, the first one is selected. A missing or empty list
// is left alone.
void StarlingmoorGameController::_select_age_option(int age_value) {
    auto* ages = widget<eng::OptionButton>(this, account::contract::age_input);
    if (ages == nullptr || ages->get_item_count() == 0) return;
    const int age = std::clamp(age_value, 7, 120);
    int chosen = 0;
    for (int i = 0; i < ages->get_item_count(); ++i) {
        if (eng::trim(ages->get_item_text(i)) == std::to_string(age)) {
            chosen = i;
            break;
        }
    }
    ages->select(chosen);
}

// Stores the code in upper case, then brings both country pickers into line. The code is stored
// before the screen table is built, because the account row copies it from the member. The
// language row takes language_country_code() instead, so the two screens can show different
// countries.
void StarlingmoorGameController::_select_country_everywhere(const std::string& country_code) {
    _selected_country_code = eng::to_upper(country_code);
    struct Screen {
        eng::KeyName search, select, filtered;
        eng::MethodName rebuild;
        std::string shown;  // the account shows its country, LANGUAGE the game's language's
    };
    for (const Screen& screen : {Screen{account::contract::country_search_input, account::contract::country_select, account::contract::filtered_account_indexes, contract::rebuild_account_country_options, _selected_country_code},
                                 Screen{account::contract::language_search_input, account::contract::language_country_select, account::contract::filtered_language_indexes, contract::rebuild_language_options, language_country_code()}}) {
        auto* search = widget<eng::LineEdit>(this, screen.search);
        // The rebuild gets the text still in the search box, so it must run before the next line
        // replaces that text with the country's name.
        if (has_method(screen.rebuild)) call(screen.rebuild, search != nullptr ? search->get_text() : std::string());
        if (search != nullptr) search->set_text(_get_country_name(screen.shown));
        auto* select = widget<eng::OptionButton>(this, screen.select);
        if (select != nullptr && has_method(contract::select_option_by_country_code) && has_property(screen.filtered)) {
            // The filtered indexes are read here, after the rebuild call, so that the selection
            // works on the list as it stands now rather than on an earlier copy.
            call(contract::select_option_by_country_code, select, get(screen.filtered), screen.shown);
        }
    }
}

// Puts the picture cycle and every amount back to their starting values. The single configured
// picture stands in only when no packaged ones are found. The unit fields are reset before the
// legacy sync and the HUD update, so neither works from amounts of an earlier run.
void StarlingmoorGameController::_init_puzzle_cycle_data() {
    _puzzle_paths = packaged_puzzle_pictures(puzzle_image_count);
    if (_puzzle_paths.empty() && !puzzle_image_path.empty()) _puzzle_paths.push_back(puzzle_image_path);
    _puzzle_cycle_index = 0;
    // Needs the list filled and the index at 0. With an empty list the path keeps its present
    // value.
    puzzle_image_path = _get_current_puzzle_path();
    _starter_display_units = STARTER_DISPLAY_UNITS_DEFAULT;
    _earned_units = _display_bonus_units = _bank_units = _tiny_coin_units_buffer = 0;
    _micro_reward_points_total = _micro_reward_points_available = _micro_last_checkpoint_puzzle_total = 0;
    _sync_legacy_amounts_from_units();
    _score_amount = 0;
    _puzzle_completed_total = 0;
    _board_completion_seen = false;
    _update_runtime_hud_state(0.0);
}

// Not const, because an index outside the list is written back as 0: with five pictures, index 5
// returns the first picture and leaves the cycle there. An empty list gives puzzle_image_path and
// doesn't touch the index.
std::string StarlingmoorGameController::_get_current_puzzle_path() {
    if (_puzzle_paths.empty()) return puzzle_image_path;
    if (_puzzle_cycle_index < 0 || _puzzle_cycle_index >= int(_puzzle_paths.size())) _puzzle_cycle_index = 0;
    return _puzzle_paths[std::size_t(_puzzle_cycle_index)];
}

// The active puzzle's payload comes first; the last completed sentence is used only when the
// payload is empty or all its sentence keys are nil or blank. The result is trimmed and may be
// empty.
std::string StarlingmoorGameController::_get_current_sentence_text() const {
    if (!_qbk_active_puzzle_payload_lock_aaa.empty()) {
        for (const char* key : kSentenceKeys) {
            const eng::Variant value = _qbk_active_puzzle_payload_lock_aaa.get(key);
            const std::string text = value.is_nil() ? std::string() : eng::trim(value.to_string());
            if (!text.empty()) return text;
        }
    }
    if (has_property(review::contract::last_completed_sentence)) return eng::trim(get(review::contract::last_completed_sentence).to_string());
    return "";
}

// With no list or no selection, an empty text goes to review_player_age, which settles the age.
// _get_profile_age_safe differs: it reads the first entry when nothing is selected.
int StarlingmoorGameController::player_age() const {
    const auto* ages = widget<eng::OptionButton>(this, account::contract::age_input);
    if (ages == nullptr || ages->get_selected() < 0) return review::review_player_age("");
    return review::review_player_age(ages->get_item_text(ages->get_selected()));
}

int StarlingmoorGameController::_get_profile_age_safe() {
    // The account form's age list names the age (its first entry when none is
    // chosen); without a number there, the registration record does.
    if (const auto* ages = widget<eng::OptionButton>(this, account::contract::age_input);
        ages != nullptr && ages->get_item_count() > 0) {
        const std::string text = eng::trim(ages->get_item_text(std::max(0, ages->get_selected())));
        // A number from the form is returned as it stands; the minimum of 1 below applies only to
        // the registration record.
        if (eng::is_valid_int(text)) return int(std::stoll(text));
    }
    // 8 is the age used when the record can't be asked for or holds no age.
    if (!has_method(account::contract::get_registration_payload)) return 8;
    const eng::Dictionary payload = call(account::contract::get_registration_payload).as_dictionary();
    if (!payload.has(kAgeKey)) return 8;
    return std::max<int>(1, int(payload.get(kAgeKey).to_int()));
}

// An address typed in the form wins over the saved one. Text that normalizes to nothing counts as
// not typed, and the profile file is read instead.
std::string StarlingmoorGameController::_qbk_get_primary_email() const {
    if (auto* email = widget<eng::LineEdit>(this, account::contract::email_input)) {
        const std::string typed = _qbk_normalize_email_text(email->get_text());
        if (!typed.empty()) return typed;
    }
    // The profile as the game keeps it, not parsed again.
    const std::string saved = account::ProfileFile(save_file_path).value(account::kProfileSection, kEmailKey, "").to_string();
    // The saved text is capped before it is normalized, and the result may be empty.
    return _qbk_normalize_email_text(account::capped_profile_text(kEmailKey, saved));
}

eng::PackedStringArray StarlingmoorGameController::_build_current_sentence_words(int) { return {}; }

// Columns times rows of the active board, or 24 when there is no board or it lacks either
// property.
int StarlingmoorGameController::_get_live_piece_target_count() const {
    eng::Node* board = _active_puzzle_board.get();
    if (board == nullptr || !board->has_property(kBoardCols) || !board->has_property(kBoardRows)) {
        return 24;
    }
    // Each side counts as at least 1, so a board reporting 0 columns and 6 rows gives 6 and the
    // result is never 0.
    return std::max<int>(1, int(board->get(kBoardCols).to_int())) *
           std::max<int>(1, int(board->get(kBoardRows).to_int()));
}

// Writes the sentence even when it is empty, which replaces the text of an earlier puzzle.
void StarlingmoorGameController::_qbk_apply_sentence_payload_to_board(eng::Node* board) {
    if (board == nullptr) return;
    const std::string sentence = _get_current_sentence_text();
    for (const eng::KeyName& property : {kEducationalSentence, kGeneratedSentence}) {
        if (_object_has_property(board, property)) board->set(property, sentence);
    }
    // Comes after both properties are set, so the refresh finds the new sentence in place.
    if (board->has_method(board::contract::_refresh_sentence_box)) board->call(board::contract::_refresh_sentence_box);
}

}  // namespace game::hub
