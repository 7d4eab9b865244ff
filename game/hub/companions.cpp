// The companion systems the controller creates on first use as children
// from their component paths, the five runtime owners under the holder at
// the tree root, and the small services built on them: the touch-size pass,
// the daily home status, the throttled local save, the review data import
// and the weak-word memory.
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/render/viewport.h"
#include "engine/scene/class_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/account/account_contract.h"
#include "game/app/app_contract.h"
#include "game/board/board_contract.h"
#include "game/hub/hub_contract.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/services/services_contract.h"
#include "game/wordhelp/wordhelp_contract.h"
#include "engine/ui/line_edit.h"

namespace game::hub {

namespace {

// Turns component paths into nodes on demand and builds small services on top of them. Companions
// become children of the controller and are cached in its members, so later requests return the
// same node; the runtime owners hang under a holder at the tree root instead. Booting walks
// through the companions in slices of frame time and then applies the polish once they exist. The
// services check for a method before calling it on a companion. The weak-word memory is one
// dictionary, keyed by trimmed lower-case word, that both the import and the dictionary lookups
// update.
constexpr const char* kOwnerHolder = "QBK_RuntimeOwners_AAA";

struct RuntimeOwner {
    const char* name;
    const char* path;
};
// The name is both the node's name and the test for whether the owner is already there, so the
// names must differ from one another.
constexpr RuntimeOwner kRuntimeOwners[] = {
    {"RuntimeWarmupManager", "runtime/startup/RuntimeWarmupManager"},
    {"WorldRuntimeManager", "runtime/worlds/WorldRuntimeManager"},
    {"ReviewRuntime", "runtime/review/ReviewRuntime"},
    {"MobileRuntimeOptimizer", "runtime/mobile/MobileRuntimeOptimizer"},
    {"ExportReleaseManager", "runtime/release/ExportReleaseManager"},
};

// Keys of the daily home payload and of review items and weak-word entries.
constexpr eng::KeyName kWelcome{"welcome"}, kStreakText{"streak_text"};
constexpr eng::KeyName kWord{"word"}, kSentence{"sentence"};
constexpr eng::KeyName kSeen{"seen"}, kReviewed{"reviewed"}, kLastSentence{"last_sentence"}, kLastSeenMs{"last_seen_ms"};

}  // namespace

// Looks in the cached member, then among the children by name, and only then creates a node. A
// failure returns null and is not remembered, so the next request tries again and logs again.
eng::Node* StarlingmoorGameController::_qbk_load_external_engine_node_aaa(eng::Node* current_node,
                                                                         const std::string& script_path,
                                                                         const std::string& node_name) {
    if (current_node != nullptr) return current_node;
    if (eng::Node* child = get_node_or_null(eng::NodePath(node_name))) return child;
    const std::string path = eng::trim(script_path);
    if (path.empty()) return nullptr;
    eng::Node* node = eng::class_registry::create_node(path);
    if (node == nullptr) {
        log_line("AAA SYSTEM SCRIPT MISSING -> " + node_name + " path=" + path);
        return nullptr;
    }
    node->set_name(node_name);
    add_child(node);
    // Runs after add_child, so the node already has its name and parent when it warms up. Nodes
    // that were found rather than created are not warmed up here.
    if (node->has_method(services::contract::warmup)) node->call(services::contract::warmup);
    log_line("AAA SYSTEM CONNECTED -> " + node_name + " path=" + path);
    return node;
}

eng::Node* StarlingmoorGameController::companion(Companion which) {
    // Holds pointers to members, not to one controller's data, so the static table can serve any
    // instance; this is applied to them at the call.
    struct Row {
        Ref<eng::Node> StarlingmoorGameController::*member;
        std::string StarlingmoorGameController::*path;
        const char* name;
    };
    static const Row rows[] = {
        {&Self::_kids_visual_card_system, &Self::kids_visual_card_system_script_path, "KidsVisualCardSystem"},
        {&Self::_pronunciation_audio_manager, &Self::pronunciation_audio_manager_script_path, "PronunciationAudioManager"},
        {&Self::_dictionary_visual_panel, &Self::dictionary_visual_panel_script_path, "DictionaryVisualPanel"},
        {&Self::_reward_feedback_system, &Self::reward_feedback_system_script_path, "RewardFeedbackSystem"},
        {&Self::_mobile_ux_polish_manager, &Self::mobile_ux_polish_manager_script_path, "MobileUXPolishManager"},
        {&Self::_daily_loop_manager, &Self::daily_loop_manager_script_path, "DailyLoopManager"},
        {&Self::_onboarding_cinematic_director, &Self::onboarding_cinematic_director_script_path,
         "OnboardingCinematicDirector"},
    };
    // The enum value is used directly as the index, so the rows must keep the order of Companion,
    // and a new value needs its row at the same position.
    const Row& row = rows[int(which)];
    Ref<eng::Node>& member = this->*row.member;
    // Written back so that a child found by name is cached too, and the next call ends at the
    // first check.
    member = _qbk_load_external_engine_node_aaa(member.get(), this->*row.path, row.name);
    return member.get();
}

// The companions, made while the frame has room (each builds its own
// screens, a few milliseconds apiece), then in a frame of its own the polish
// over every screen.
eng::Task StarlingmoorGameController::_qbk_boot_aaa_experience_systems() {
    // The 4 ms are checked between companions and do not interrupt one. If two take 2.5 ms each,
    // the second still starts at 2.5, and the wait comes before the third, at 5.
    constexpr std::uint64_t kFrameRoomUsec = 4000;
    std::uint64_t started = eng::clock::ticks_usec();
    for (int i = 0; i < kCompanionCount; ++i) {
        if (eng::clock::ticks_usec() - started > kFrameRoomUsec) {
            co_await eng::next_frame(this);
            // The controller may have left the tree during the wait, and adding further companions
            // would then be pointless, so the task ends.
            if (!is_inside_tree()) co_return;
            started = eng::clock::ticks_usec();
        }
        companion(Companion(i));
    }
    co_await eng::next_frame(this);
    if (!is_inside_tree()) co_return;
    _qbk_apply_mobile_polish_external_aaa();
    log_line("AAA 9 SYSTEMS BRIDGE BOOTED -> dictionary/cards/audio/reward/mobile/daily/onboarding");
}

void StarlingmoorGameController::_qbk_apply_mobile_polish_external_aaa() {
    eng::Node* manager = companion(Companion::mobile_ux_polish);
    if (manager == nullptr || !manager->has_method(app::contract::apply_to_tree)) return;
    manager->call(app::contract::apply_to_tree, static_cast<eng::Node*>(this), get_viewport_rect().size);
    // The touch-size rule gives every button one size; the screens' fits then
    // size them for the window again, the drawer's too when it is made.
    fit_screens_to_viewport();
    // Reads the member instead of calling companion(), so polishing does not create a drawer that
    // has not been asked for yet.
    if (eng::Node* drawer = _dictionary_visual_panel.get(); drawer && drawer->has_method(wordhelp::contract::refit_panel)) {
        drawer->call(wordhelp::contract::refit_panel);
    }
    _qbk_update_global_music_button_layout_aaa();
}

// The account form's first name; before the form is built (the first
// greeting after a start) the saved profile's.
std::string StarlingmoorGameController::_qbk_get_player_display_name_aaa() {
    std::string name;
    if (auto* field = dynamic_cast<eng::LineEdit*>(_first_name_input.get())) {
        name = eng::trim(field->get_text());
    } else if (has_method(account::contract::current_first_name)) {
        name = call(account::contract::current_first_name).to_string();
    }
    // An empty field in a built form leads here directly, without a look at the saved profile.
    return name.empty() ? "Pim" : name;
}

// Gives plain "Home" when the companion, its method or a dictionary result is lacking. A
// dictionary with only one of the keys still gives both halves, the other from its default.
std::string StarlingmoorGameController::_qbk_daily_home_status_text_aaa() {
    eng::Node* daily = companion(Companion::daily_loop);
    if (daily == nullptr || !daily->has_method(services::contract::get_daily_home_payload)) return "Home";
    const eng::Variant payload = daily->call(services::contract::get_daily_home_payload, _qbk_get_player_display_name_aaa());
    if (!payload.is_dictionary()) return "Home";
    // Refers into payload, which therefore has to stay alive until the text is put together.
    const eng::Dictionary& home = payload.as_dictionary();
    return home.get(kWelcome, "Welcome back 🌱").to_string() + "  |  " + home.get(kStreakText, "🔥 Day 1").to_string();
}

// The holder is looked up by name first, so a repeated call reuses it and adds only owners that
// are not there. Being a child of the root, it is not removed together with the controller.
void StarlingmoorGameController::_qbk_attach_runtime_owner_bridge_aaa() {
    eng::Node* root = get_tree() ? get_tree()->get_root() : nullptr;
    if (root == nullptr) return;
    eng::Node* holder = root->get_node_or_null(eng::NodePath(kOwnerHolder));
    if (holder == nullptr) {
        holder = new eng::Node();
        holder->set_name(kOwnerHolder);
        root->add_child(holder);
    }
    for (const RuntimeOwner& owner : kRuntimeOwners) _qbk_attach_runtime_owner_if_missing_aaa(holder, owner.name, owner.path);
    log_line("FINAL RUNTIME OWNER BRIDGE AAA");
}

void StarlingmoorGameController::_qbk_attach_runtime_owner_if_missing_aaa(eng::Node* parent_node,
                                                                         const std::string& owner_name,
                                                                         const std::string& script_path) {
    if (parent_node == nullptr || parent_node->get_node_or_null(eng::NodePath(owner_name)) != nullptr) return;
    // Checked separately so the log tells an unregistered path from a registered one whose node
    // could not be created. Either way the remaining owners are still attached.
    if (!eng::class_registry::has(script_path)) {
        eng::log::warning("[Starlingmoor] RUNTIME OWNER SCRIPT MISSING AAA -> " + script_path);
        return;
    }
    eng::Node* owner = eng::class_registry::create_node(script_path);
    if (owner == nullptr) {
        eng::log::warning("[Starlingmoor] RUNTIME OWNER LOAD FAILED AAA -> " + script_path);
        return;
    }
    owner->set_name(owner_name);
    parent_node->add_child(owner);
    log_line("RUNTIME OWNER ATTACHED AAA -> " + owner_name);
}

void StarlingmoorGameController::_qbk_maybe_push_runtime_state_aaa(const std::string& reason) {
    const auto now = std::int64_t(eng::clock::ticks_msec());
    // A call inside the gap is dropped, not postponed, so its changes wait for a later call. With
    // a gap of 5000 and a save at 10000, a call at 14999 returns and one at 15000 saves.
    if (now - _qbk_last_live_runtime_sync_ms_aaa < _qbk_runtime_sync_min_gap_ms_aaa) return;
    _qbk_last_live_runtime_sync_ms_aaa = now;
    if (has_method(account::contract::save_local_profile)) {
        call(account::contract::save_local_profile, eng::Dictionary(), false);
    }
    log_line("LIVE RUNTIME LOCAL ONLY AAA -> " + reason);
}

// The controller's own pass runs with or without a board; the board's pass needs one to be bound
// already.
void StarlingmoorGameController::_qbk_mobile_tablet_runtime_polish_aaa() {
    const eng::Vector2 view = get_viewport_rect().size;
    const eng::Dictionary profile = device_profile_now();
    _qbk_apply_mobile_tablet_touch_polish_controller_aaa(view, profile.get(contract::profile_phone).to_bool(),
                                                         profile.get(contract::profile_tablet).to_bool());
    if (eng::Node* board = _active_puzzle_board.get();
        board != nullptr && board->has_method(board::contract::qbk_apply_mobile_tablet_touch_polish_aaa)) {
        board->call(board::contract::qbk_apply_mobile_tablet_touch_polish_aaa);
    }
}

// The review owns the history; a profile load hands the saved list to it.
void StarlingmoorGameController::_qbk_import_review_completed_snapshots_aaa(const eng::Array& items,
                                                                            bool replace_existing) {
    review_practice()->import_snapshots(items, replace_existing);
}

// The whole list goes to the review first, then each item with a word raises that word's count.
// Items "River" and " river " share the entry "river" and add 2 to it. Importing the same list
// again counts it again.
void StarlingmoorGameController::_qbk_import_review_memory_tail_aaa(const eng::Array& items) {
    if (items.empty()) return;
    _qbk_import_review_completed_snapshots_aaa(items, false);
    for (const eng::Variant& item : items) {
        if (!item.is_dictionary()) continue;
        const eng::Dictionary& entry = item.as_dictionary();
        const std::string word = eng::to_lower(eng::trim(entry.get(kWord, "").to_string()));
        if (word.empty()) continue;
        const std::string sentence = entry.get(kSentence, "").to_string();
        eng::Dictionary memory = _qbk_weak_word_memory_aaa.get(word, eng::Dictionary{{kSeen, 0}, {kReviewed, 0}, {kLastSentence, sentence}}).as_dictionary();
        memory.set(kSeen, memory.get(kSeen, 0).to_int() + 1);
        // An item without a sentence key keeps the remembered sentence, while one with an empty
        // sentence replaces it.
        if (entry.has(kSentence)) memory.set(kLastSentence, sentence);
        _qbk_weak_word_memory_aaa.set(word, memory);
    }
}

void StarlingmoorGameController::_qbk_note_dictionary_word_seen_aaa(const std::string& word_key) {
    const std::string word = eng::to_lower(eng::trim(word_key));
    if (word.empty()) return;
    // A word first met here starts from an empty entry, without reviewed or last_sentence, so
    // readers of the memory need defaults for those keys.
    eng::Dictionary memory = _qbk_weak_word_memory_aaa.get(word, eng::Dictionary()).as_dictionary();
    memory.set(kSeen, memory.get(kSeen, 0).to_int() + 1);
    memory.set(kLastSeenMs, std::int64_t(eng::clock::ticks_msec()));
    _qbk_weak_word_memory_aaa.set(word, memory);
}

}  // namespace game::hub
