// The controller's dictionary bridge: every word from the board, the hub,
// the guide or the review screen becomes a word key and a dictionary locale
// and goes to the drawer (else to the word card); the drawer opened as a
// page returns home when it closes; the engine is created on demand and
// warmed once shortly after the home hub first shows.
#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "engine/os/system.h"
#include "engine/scene/class_registry.h"
#include "engine/scene/engine_signals.h"
#include "game/board/board_contract.h"
#include "game/dictionary/dictionary_contract.h"
#include "game/hub/country_rows.h"
#include "game/hub/hub_contract.h"
#include "game/hub/later_shares.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/review/review_contract.h"
#include "game/wordhelp/drawer_layout.h"
#include "game/wordhelp/drawer_rules.h"
#include "game/wordhelp/drawer_texts.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::hub {

namespace {

namespace own {
// The visibility signal is connected through this name and not through a function pointer, so it
// has to be the same name that bind_word_help registers; otherwise the signal would find no method
// to call.
inline constexpr eng::MethodName on_visual_visibility_changed{"_qbk_on_dictionary_visual_visibility_changed_aaa"};
}  // namespace own

namespace help = wordhelp::contract;
constexpr std::string_view kLog = "[StarlingmoorDictionary] ";
// Counted in frames, not time: at 60 frames a second this is about half a second.
constexpr int kHomeWarmupFrames = 30;

// Compares exactly, so callers trim and lower the code first; " Auto " counts as unset only after
// that.
bool empty_or_auto(const std::string& code) { return code.empty() || code == "auto"; }

void dictionary_log(bool enabled, const std::string& line) { eng::log::print_if(enabled, std::string(kLog) + line); }

}  // namespace

// Publishes the word-help members under their contract names, which is how code that knows only a
// name can reach them through has_method and call. The names in braces belong to the arguments and
// have to follow the order of the method's parameters.
void StarlingmoorGameController::bind_word_help(eng::ClassInfo& c) {
    using Self = StarlingmoorGameController;
    c.property("dictionary_en_json_path", &Self::dictionary_en_json_path);
    c.property("dictionary_localized_json_path", &Self::dictionary_localized_json_path);
    c.property("dictionary_translation_bank_json_path", &Self::dictionary_translation_bank_json_path);
    c.property("dictionary_final_merged_json_path", &Self::dictionary_final_merged_json_path);
    c.property("dictionary_legacy_616_json_path", &Self::dictionary_legacy_616_json_path);
    c.method(help::show_dictionary_entry, &Self::_show_dictionary_entry, {"raw_word"});
    c.method(help::show_dictionary_panel, &Self::_show_dictionary_panel);
    c.method(help::hide_dictionary_panel, &Self::_hide_dictionary_panel);
    c.method(help::on_dictionary_word_long_pressed, &Self::_on_dictionary_word_long_pressed, {"word"});
    c.method(help::on_dictionary_word_press_started, &Self::_on_dictionary_word_press_started, {"word"});
    c.method(help::bind_active_puzzle_board, &Self::_bind_active_puzzle_board, {"board"});
    c.method(help::dictionary_effective_locale_code, &Self::_dictionary_effective_locale_code);
    c.method(help::schedule_dictionary_home_warmup, &Self::_qbk_schedule_dictionary_home_warmup_aaa);
    c.method(help::get_global_visual_dictionary_engine, &Self::_qbk_get_global_visual_dictionary_engine_aaa);
    // The escaping function takes no controller, so a small lambda accepts the instance and
    // ignores it to fit the binding.
    c.method(help::escape_bbcode, [](Self&, const std::string& raw) { return _qbk_escape_bbcode(raw); }, {"raw_text"});
    c.method(later::dictionary_boot_skip_heavy_merge, &Self::_qbk_dictionary_boot_skip_heavy_merge_aaa);
    c.method(own::on_visual_visibility_changed, &Self::_qbk_on_dictionary_visual_visibility_changed_aaa);
    c.method(help::normalize_dictionary_word, &Self::_normalize_dictionary_word, {"raw_word"});
    c.method(help::dictionary_lookup_base_key, &Self::_dictionary_lookup_base_key, {"word_key"});
    c.method(help::fallback_dictionary_meaning, &Self::_fallback_dictionary_meaning, {"word_key"});
    c.method(help::build_first_dictionary_example, &Self::_build_first_dictionary_example, {"word_key"});
    c.method(help::build_idiom_dictionary_example, &Self::_build_canadian_idiom_dictionary_example_aaa, {"word_key"});
    c.method(help::load_dictionary_json_files, &Self::_load_dictionary_json_files);
    c.method(help::on_player_action, &Self::qbk_on_player_action);
    c.method(help::on_wrong_drop, &Self::qbk_on_wrong_drop);
    c.method(help::trigger_soft_hint, &Self::_trigger_soft_hint);
    c.method(help::trigger_strong_hint, &Self::_trigger_strong_hint);
    c.method(help::trigger_auto_guide, &Self::_trigger_auto_guide);
}

// ---- routing ----

std::string StarlingmoorGameController::_dictionary_entry_key(const std::string& raw_word) {
    // Settles on a key in a fixed order: the normalised word, the word under review, the current
    // lesson word, then "apple". Each later source is asked only while the key is still empty, so
    // the result is never empty. The review and lesson words are taken as they come, without being
    // normalised here.
    std::string key = _normalize_dictionary_word(raw_word);
    if (key.empty() && has_method(review::contract::review_active_dictionary_word)) {
        key = call(review::contract::review_active_dictionary_word).as_string();
    }
    if (key.empty() && has_method(review::contract::current_lesson_word)) {
        key = call(review::contract::current_lesson_word).as_string();
    }
    return key.empty() ? "apple" : key;
}

// Opens a word in the first display able to take it: the drawer, or else the card fed with a
// record from the engine. If neither can, only a log line is written.
void StarlingmoorGameController::_show_dictionary_entry(const std::string& raw_word) {
    const std::string key = _dictionary_entry_key(raw_word);
    // Recorded before any display is tried, so it names the last word asked for, even when nothing
    // could show it.
    _word_help.last_word_key = key;

    eng::Node* engine = _qbk_get_global_visual_dictionary_engine_aaa();
    eng::Node* card = _qbk_get_kids_visual_card_system_aaa();
    eng::Node* audio = _qbk_get_pronunciation_audio_manager_aaa();
    eng::Node* drawer = _qbk_get_dictionary_visual_panel_aaa();
    const std::string locale = _dictionary_effective_locale_code();
    if (drawer != nullptr) {
        // Configuring comes before show_word so that the drawer holds the current engine, card and
        // audio nodes when it gets the word. It is repeated on each opening, and any of the three
        // may be null.
        if (drawer->has_method(help::configure)) drawer->call(help::configure, engine, card, audio);
        if (drawer->has_method(help::show_word)) {
            drawer->call(help::show_word, key, locale);
            dictionary_log(debug_prints, "13LANG VISUAL OWNER USED AAA -> " + key + " locale=" + locale);
            return;
        }
    }
    // Reached when there is no drawer or it has no show_word. The record must be a dictionary
    // before the card gets it; this checks the type only, not whether the record has content.
    if (engine != nullptr && engine->has_method(dictionary::contract::lookup_visual_word)) {
        const eng::Variant record = engine->call(dictionary::contract::lookup_visual_word, key, locale);
        if (record.is_dictionary() && card != nullptr && card->has_method(help::show_card)) {
            card->call(help::show_card, record);
            dictionary_log(debug_prints, "CARD FALLBACK OWNER USED AAA -> " + key + " locale=" + locale);
            return;
        }
    }
    dictionary_log(debug_prints, "DICTIONARY OWNER MISSING AAA -> " + key);
}

// While a review word is set, it replaces the pressed word: with "apple" under review, a long
// press on "garden" opens "apple". The pressed word then appears only in the log.
void StarlingmoorGameController::_on_dictionary_word_long_pressed(const std::string& word) {
    const std::string review_word = has_method(review::contract::review_active_dictionary_word)
                                        ? call(review::contract::review_active_dictionary_word).as_string()
                                        : std::string();
    if (!review_word.empty()) {
        dictionary_log(debug_prints, "review snapshot lock -> " + review_word + " ignored_raw=" + word);
        _show_dictionary_entry(review_word);
        return;
    }
    dictionary_log(debug_prints, "received -> " + word);
    _show_dictionary_entry(word);
}

// A finger on a board word: the drawer gets the word ready during the hold,
// so the long press that may follow opens it at once. Only with the engine
// already there: a press alone creates nothing.
void StarlingmoorGameController::_on_dictionary_word_press_started(const std::string& word) {
    // Reads the stored engine directly, because the getter would create and warm one up when none
    // exists.
    eng::Node* engine = _word_help.engine.get();
    if (engine == nullptr) return;
    const std::string review_word = has_method(review::contract::review_active_dictionary_word)
                                        ? call(review::contract::review_active_dictionary_word).as_string()
                                        : std::string();
    eng::Node* drawer = _qbk_get_dictionary_visual_panel_aaa();
    if (drawer == nullptr || !drawer->has_method(help::prepare_word)) return;
    if (drawer->has_method(help::configure)) {
        drawer->call(help::configure, engine, _qbk_get_kids_visual_card_system_aaa(), _qbk_get_pronunciation_audio_manager_aaa());
    }
    // Key and locale are worked out the same way as for the long press, review word first, so the
    // word prepared is the one that will open.
    drawer->call(help::prepare_word, _dictionary_entry_key(review_word.empty() ? word : review_word),
                 _dictionary_effective_locale_code());
}

// ---- the drawer as a page ----

void StarlingmoorGameController::_show_dictionary_panel() {
    _qbk_hide_puzzle_visual_panel_for_gameplay_aaa();
    // Kept apart from the word finally chosen, because the loop below must know whether the word
    // came from the review and not from the lesson or the default.
    const std::string review_word = has_method(review::contract::review_active_dictionary_word)
                                        ? call(review::contract::review_active_dictionary_word).as_string()
                                        : std::string();
    std::string word = review_word;
    if (word.empty() && has_method(review::contract::current_lesson_word)) {
        word = call(review::contract::current_lesson_word).as_string();
    }
    if (word.empty()) word = "apple";
    _show_dictionary_entry(word);
    // The drawer takes the page: the account and language screens go, and the
    // review too unless it shows the word, in which case it stays beneath.
    for (const eng::KeyName& screen : {contract::account_panel, contract::language_panel, contract::lesson_panel}) {
        if (screen == contract::lesson_panel && !review_word.empty()) continue;
        if (!has_property(screen)) continue;
        if (auto* panel = get(screen).as<eng::Control>()) panel->hide();
    }
    _qbk_bind_dictionary_home_return_signal_aaa(_qbk_get_dictionary_visual_panel_aaa());
    // Raised only here, after the drawer was asked to open. _show_dictionary_entry alone does not
    // raise it, so closing a drawer opened for a single word does not by itself lead home.
    _qbk_dictionary_home_return_armed_aaa = true;
    if (_qbk_back_home_button) {
        _qbk_back_home_button->show();
        _qbk_back_home_button->set_mouse_filter(MOUSE_FILTER_STOP);
        _qbk_back_home_button->move_to_front();
    }
    dictionary_log(debug_prints, "NEW 13LANG PANEL REQUESTED AAA -> " + word);
}

void StarlingmoorGameController::_hide_dictionary_panel() {
    // Must be lowered before the drawer is hidden: hiding fires the visibility signal, and with
    // the flag still up the handler would take the player home.
    _qbk_dictionary_home_return_armed_aaa = false;
    // A drawer not made yet has nothing to hide: the hub's opening does not build it.
    if (!_dictionary_visual_panel) return;
    eng::Node* drawer = _qbk_get_dictionary_visual_panel_aaa();
    if (drawer != nullptr && drawer->has_method(help::hide_panel)) drawer->call(help::hide_panel);
}

// Called each time the drawer is fetched, but connects only once. With no drawer, or no root
// control with the signal inside it, the bound flag stays down and the next fetch tries again.
void StarlingmoorGameController::_qbk_bind_dictionary_home_return_signal_aaa(eng::Node* visual_panel) {
    if (_word_help.home_signal_bound || visual_panel == nullptr) return;
    auto* root = dynamic_cast<eng::Control*>(visual_panel->find_child(help::drawer_root_name, true));
    if (root == nullptr || !root->has_signal(eng::signals::visibility_changed)) return;
    _word_help.visual_root = root;
    const eng::Callable hook(this, std::string(own::on_visual_visibility_changed));
    if (!root->is_connected(eng::signals::visibility_changed, hook)) root->connect(eng::signals::visibility_changed, hook);
    _word_help.home_signal_bound = true;
}

// Runs on showing as well as hiding. It first settles the status line, then treats a hidden root
// as a closed page if the return is armed.
void StarlingmoorGameController::_qbk_on_dictionary_visual_visibility_changed_aaa() {
    eng::Control* root = _word_help.visual_root.get();
    // A phone's drawer is a sheet whose bottom edge lies over the status line:
    // the line goes while the sheet shows rather than peek out cut in half.
    if (root != nullptr && _status_label) {
        const bool sheet =
            wordhelp::place_drawer(get_viewport_rect().size, 0.0).shape == wordhelp::DrawerShape::BottomSheet;
        // The line is hidden only when both hold: the layout is a bottom sheet and the root is
        // visible. Closing the sheet, or using another drawer shape, shows it again.
        _status_label->set_visible(!(sheet && root->is_visible()));
    }
    if (!_qbk_dictionary_home_return_armed_aaa || root == nullptr || root->is_visible()) return;
    // Lowered before the return is queued, so one closing gives one return even if visibility
    // changes again before the queued step runs.
    _qbk_dictionary_home_return_armed_aaa = false;
    defer([this] {
        // The return method is preferred when it is offered; opening the hub directly is the
        // fallback.
        if (!run_own_if_offered(contract::return_to_home_from_anywhere)) _qbk_open_home_hub_aaa();
    });
}

// ---- locale and texts ----

std::string StarlingmoorGameController::_dictionary_effective_locale_code() const {
    // Takes the first usable code from the dictionary's own choice, the general choice, the locale
    // of the selected country, the system locale and finally "en". An empty value or "auto" passes
    // the decision on. A choice of " fr-CA " becomes "fr-ca" and is returned as "fr_ca".
    std::string code = eng::to_lower(eng::trim(_word_help.selected_locale_code));
    if (empty_or_auto(code)) code = eng::to_lower(eng::trim(_selected_locale_code));
    if (empty_or_auto(code)) {
        const std::string country = eng::to_upper(eng::trim(_selected_country_code));
        if (!country.empty()) code = eng::to_lower(eng::trim(locale_for_country(country)));
    }
    if (empty_or_auto(code)) code = eng::to_lower(eng::trim(eng::system::translation_locale()));
    if (empty_or_auto(code)) code = "en";
    return eng::replace(code, "-", "_");
}

std::string StarlingmoorGameController::_dictionary_language_display_name(const std::string& locale_code) {
    std::string code = eng::to_lower(eng::trim(locale_code));
    // Cuts the region off at the underscore: "en_us" becomes "en" and is named "English". Without
    // an underscore the whole code is kept, so a hyphenated "en-us" is not shortened.
    code = code.substr(0, code.find('_'));
    return code == "en" ? "English" : wordhelp::drawer_language_name(code);
}

std::string StarlingmoorGameController::_qbk_escape_bbcode(const std::string& raw_text) {
    return wordhelp::escape_rich_text(raw_text);
}

void StarlingmoorGameController::_show_dictionary_panel_placeholder() {
    dictionary_log(debug_prints, "OLD PLACEHOLDER REMOVED AAA");
}

// ---- components ----

eng::Node* StarlingmoorGameController::_qbk_get_global_visual_dictionary_engine_aaa() {
    // Looks in three places: the stored engine, a direct child with the engine's name, then a
    // newly created node. Only a node created here is warmed up here; a child that is already
    // there is adopted as it is.
    if (eng::Node* engine = _word_help.engine.get()) return engine;
    if (eng::Node* child = find_child(dictionary::contract::engine_node_name, false)) {
        _word_help.engine = child;
        return child;
    }
    // The setting is used as a class name for the registry; when it is blank, the engine's node
    // name serves as the class name too.
    std::string type = eng::trim(global_visual_dictionary_engine_script_path);
    if (type.empty()) type = std::string(dictionary::contract::engine_node_name);
    eng::Node* engine = eng::class_registry::create_node(type);
    if (engine == nullptr) {
        dictionary_log(debug_prints, "GLOBAL VISUAL ENGINE MISSING AAA -> " + global_visual_dictionary_engine_script_path);
        return nullptr;
    }
    // Gives the node the name that the child search above looks for.
    engine->set_name(std::string(dictionary::contract::engine_node_name));
    add_child(engine);
    // Stored before the warm-up call, so a request for the engine made during warm-up gets this
    // node and not a second one.
    _word_help.engine = engine;
    if (engine->has_method(dictionary::contract::warmup)) engine->call(dictionary::contract::warmup);
    dictionary_log(debug_prints, "GLOBAL VISUAL ENGINE CONNECTED AAA -> " + global_visual_dictionary_engine_script_path);
    return engine;
}

// The drawer, made on first use among the controller's companions, with its
// close bound to the return home.
eng::Node* StarlingmoorGameController::_qbk_get_dictionary_visual_panel_aaa() {
    eng::Node* drawer = companion(Companion::dictionary_visual_panel);
    _qbk_bind_dictionary_home_return_signal_aaa(drawer);
    return drawer;
}

// ---- warm-up and boot ----

void StarlingmoorGameController::_qbk_schedule_dictionary_home_warmup_aaa() {
    if (_word_help.home_warmup_complete || _word_help.home_warmup_requested) return;
    // Set before the work is queued, so further calls during the wait are dropped.
    _word_help.home_warmup_requested = true;
    defer([this] { _qbk_run_dictionary_home_warmup_aaa(); });
}

eng::Task StarlingmoorGameController::_qbk_run_dictionary_home_warmup_aaa() {
    if (_word_help.home_warmup_complete) co_return;
    // Frames are awaited only inside the scene tree; outside it the warm-up goes straight on.
    if (is_inside_tree()) co_await eng::frames(this, kHomeWarmupFrames);
    eng::Node* engine = _qbk_get_global_visual_dictionary_engine_aaa();
    if (engine == nullptr) {
        // Clearing the request lets a later schedule call try again; otherwise one failure would
        // block the warm-up for good.
        _word_help.home_warmup_requested = false;
        dictionary_log(debug_prints, "HOME WARMUP RETRY AVAILABLE AAA -> engine_missing");
        co_return;
    }
    eng::Node* card = _qbk_get_kids_visual_card_system_aaa();
    eng::Node* audio = _qbk_get_pronunciation_audio_manager_aaa();
    eng::Node* drawer = _qbk_get_dictionary_visual_panel_aaa();
    if (drawer != nullptr && drawer->has_method(help::configure)) drawer->call(help::configure, engine, card, audio);
    // Depends on the engine alone: a null drawer, or one without configure, does not keep the
    // warm-up from counting as done.
    _word_help.home_warmup_complete = true;
    dictionary_log(debug_prints, "INDEPENDENT HOME WARMUP COMPLETE AAA -> engine_ready=true click_load=false");
}

void StarlingmoorGameController::_qbk_dictionary_boot_skip_heavy_merge_aaa() {
    // Both maps are emptied before the cache loader runs; the reverse order would wipe anything
    // the loader had put in them.
    _word_help.entries_runtime = {};
    _word_help.localized_runtime = {};
    run_own_if_offered(help::load_server_translation_cache);
    dictionary_log(debug_prints,
                   "BOOT DICTIONARY MERGE SKIPPED AAA -> instant_intro=true heavy_merge=false visual_panel_lazy=true");
}

}  // namespace game::hub
