/*
 * Plays a fixed table of timed events as a coroutine, handing each event's dialogue, actor and
 * effect commands to other scene nodes. A start request first passes a gate that checks whether
 * translated texts are available; if they are not, the request is remembered and a signal from the
 * translation service retries it. Each run gets an id, and the coroutine compares it after each
 * wait, so stopping or restarting makes an older run end quietly. Collaborators are called by
 * method name, with several accepted names per command, so a missing node or method costs only
 * that command and not the run.
 */
#include "game/intro/older_intro_timeline.h"

#include <algorithm>
#include <initializer_list>

#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/scene/scene_tree.h"
#include "game/i18n/i18n_contract.h"
#include "game/intro/intro_contract.h"

namespace game::intro {
namespace {

namespace c = contract;

// One row of the script. The time is in seconds from the start of the run, not from the previous
// row. Text fields use "" for nothing to do and must never be null, because execute_event builds
// strings from them and reads their first character.
struct TimelineEvent {
    double time;
    const char* step;
    const char* dialogue_key;
    const char* actor_key;
    const char* actor_preset;
    const char* fx_bundle;
    bool show_start;
};

// Compared by content in execute_event, where this one bundle is spread into the two preset lists
// below instead of being sent on by name.
constexpr const char* kCelebrationBundle = "celebration_world";
// Not a table row: run() reports this step itself once the total time has passed.
constexpr const char* kFinishStep = "intro_finish";

// Rows must stay in rising time order, because run() waits for the difference between neighbours:
// 1, 5, 15 and 25 give waits of 1, 4, 10 and 10 seconds. A row with an earlier time than the one
// before it would play at once and push the later rows back.
constexpr TimelineEvent kTimelineEvents[] = {
    {1.0, "squirrel_opening", "squirrel_opening", "squirrel", "squirrel_talk_soft", "", false},
    {5.0, "farmer_life_message", "farmer_life_message", "farmer", "farmer_talk_warm", "", false},
    {15.0, "squirrel_game_intro", "squirrel_game_intro", "squirrel", "squirrel_talk_confident", "", false},
    {25.0, "celebration_world", "", "", "", kCelebrationBundle, false},
};

constexpr std::pair<const char*, const char*> kCelebrationActors[] = {
    {"girl", "girl_celebrate_jump"}, {"boy", "boy_clap_spin"}, {"panda", "panda_celebrate_bounce"}};
constexpr std::pair<const char*, const char*> kCelebrationEffects[] = {
    {"robot", "robot_blink_on_off_on"},    {"mobile", "mobile_screen_glow_pulse"}, {"rocket", "rocket_light_move_short"},
    {"stars", "stars_blink_wave"},         {"coins", "coins_spin_wave"},           {"ferris_wheel", "ferris_rotate_slow"},
    {"windmill", "windmill_rotate_loop"}};

// Both piece maps are built from this one table, so a row added here appears in each of them.
constexpr const char* kPieceContents[][2] = {
    {"0101", "coins_sky"},         {"0102", "ferris_wheel"},          {"0103", "boy"},
    {"0104", "rocket_vertical_sky"}, {"0105", "quillbrook_logo_title"}, {"0106", "windmill_coins_sky"},
    {"0107", "girl"},              {"0108", "squirrel_start_now"},    {"0109", "panda_mobile_robot_combo"},
    {"0110", "farmer"},            {"0111", "robot"}};

// Tried from top to bottom after i18n_root_path, and the first node found wins, so the order is
// the priority.
constexpr const char* kI18nServicePaths[] = {
    "/root/QbkI18nService",
    "/root/I18nService",
    "/root/qbk_root_master/I18nService",
    "/root/qbk_root_master/MainGame/I18nService",
    "/root/qbk_root_master/MainGame/GameShell/I18nService",
    "/root/qbk_root_master/MainGame/GameShell/PresentationRoot/I18nService",
    "/root/I18NCore",
    "/root/qbk_root_master/I18NCore",
    "/root/qbk_root_master/MainGame/I18NCore",
    "/root/qbk_root_master/MainGame/GameShell/I18NCore",
    "/root/qbk_root_master/MainGame/GameShell/PresentationRoot/I18NCore",
};

// Sample keys that stand for the whole text set. Both must resolve before the texts count as
// loaded, so a key added here that a locale lacks would make these checks fail for it.
constexpr const char* kReadinessKeys[] = {"squirrel_intro", "piece_0102"};

// Calls the first of the names the collaborator offers; false when none.
template <class... Args>
bool call_first_offered(eng::Node* target, std::initializer_list<eng::MethodName> names, Args&&... args) {
    // A null target counts as offering nothing, so callers can pass the pointer of an expired weak
    // reference directly.
    if (!target) return false;
    for (eng::MethodName name : names) {
        if (target->has_method(name)) {
            // The call's own result is dropped: true means that a method was found and called, not
            // that it succeeded.
            target->call(name, args...);
            return true;
        }
    }
    return false;
}

}  // namespace

// The parameter is not called c here, because that would hide the alias for the contract namespace
// that the lines below use.
void IntroTimeline::bind_members(eng::ClassInfo& b) {
    b.method(c::start_timeline, &IntroTimeline::start_timeline);
    b.method(c::start_intro_timeline, &IntroTimeline::start_intro_timeline);
    b.method(c::stop_intro_timeline, &IntroTimeline::stop_intro_timeline);
    b.method(c::is_intro_timeline_running, &IntroTimeline::is_intro_timeline_running);
    b.method(c::get_elapsed_seconds, &IntroTimeline::get_elapsed_seconds);
    b.method(c::get_piece_to_target_map, &IntroTimeline::get_piece_to_target_map);
    b.method(c::get_piece_content_map, &IntroTimeline::get_piece_content_map);
    b.property("auto_play_on_ready", &IntroTimeline::auto_play_on_ready);
    b.property("total_intro_seconds", &IntroTimeline::total_intro_seconds);
    b.property("debug_prints", &IntroTimeline::debug_prints);
    b.property("qbk_intro_piece_layer_owns_final_start", &IntroTimeline::qbk_intro_piece_layer_owns_final_start);
    b.property("stop_existing_timeline_on_restart", &IntroTimeline::stop_existing_timeline_on_restart);
    b.property("wait_for_i18n_before_start", &IntroTimeline::wait_for_i18n_before_start);
    b.property("i18n_root_path", &IntroTimeline::i18n_root_path);
    b.property("dialogue_system_path", &IntroTimeline::dialogue_system_path);
    b.property("character_animation_controller_path", &IntroTimeline::character_animation_controller_path);
    b.property("fx_controller_path", &IntroTimeline::fx_controller_path);
    b.property("start_sequence_controller_path", &IntroTimeline::start_sequence_controller_path);
    b.property("intro_music_path", &IntroTimeline::intro_music_path);
    b.signal(c::intro_timeline_started);
    b.signal(c::intro_timeline_step_started, {"step_name"});
    b.signal(c::intro_timeline_step_finished, {"step_name"});
    b.signal(c::intro_timeline_finished);
    // The names the older intro director listens for and asks by, so that
    // it follows the steps, hears the end and can skip the script.
    b.method(c::skip_timeline, &IntroTimeline::stop_intro_timeline);
    b.signal(c::step_started, {"step_name"});
    b.signal(c::timeline_finished);
}

void IntroTimeline::log(const std::string& message) const {
    eng::log::print_if(debug_prints, "IntroTimeline: " + message);
}

// Runs in _ready and again before each run, so nodes added or replaced in between are picked up. A
// configured path is tried first; if it is empty or leads nowhere, the node is searched by name
// from the tree root. What is still not found stays null, which call_first_offered accepts.
void IntroTimeline::look_up_collaborators() {
    eng::Node* root = get_tree()->get_root();
    const auto find = [this, root](const std::string& path, const char* name) -> eng::Node* {
        if (!path.empty()) {
            if (eng::Node* at_path = get_node_or_null(path)) return at_path;
        }
        return root->find_child(name, true);
    };
    dialogue_ = find(dialogue_system_path, "DialogueSystem");
    actors_ = find(character_animation_controller_path, "CharacterAnimationController");
    effects_ = find(fx_controller_path, "FXController");
    start_sequence_ = find(start_sequence_controller_path, "StartSequenceController");
    music_ = find(intro_music_path, "IntroMusic");
}

eng::Node* IntroTimeline::find_i18n_service() const {
    if (!i18n_root_path.empty()) {
        if (eng::Node* service = get_node_or_null(i18n_root_path)) return service;
    }
    for (const char* path : kI18nServicePaths) {
        if (eng::Node* service = get_node_or_null(path)) return service;
    }
    return nullptr;
}

// Decides whether a start may go ahead, asking afresh at each call. Without a service there is
// nothing to wait for, so the answer is true. Otherwise a direct lookup, then a trial translation,
// then the remembered signal can each open the gate.
bool IntroTimeline::texts_ready_now() const {
    eng::Node* service = find_i18n_service();
    if (!service) return true;
    if (service->has_method(i18n::contract::has_translation) &&
        std::all_of(std::begin(kReadinessKeys), std::end(kReadinessKeys), [service](const char* key) {
            return service->call(i18n::contract::has_translation, key).to_bool();
        })) {
        return true;
    }
    if (service->has_method(i18n::contract::translate_key) &&
        std::all_of(std::begin(kReadinessKeys), std::end(kReadinessKeys), [service](const char* key) {
            const std::string text = service->call(i18n::contract::translate_key, key, "", "").to_string();
            // Text equal to its key counts as untranslated: getting "piece_0102" back for
            // "piece_0102" means that the texts are not there yet.
            return !text.empty() && text != key;
        })) {
        return true;
    }
    // Lets a service that offers neither method, or lacks a sample key, still open the gate once
    // it has signalled that its translations are loaded.
    return i18n_ready_;
}

void IntroTimeline::_ready() {
    look_up_collaborators();
    // Keeps a repeated _ready from connecting the signals twice, while a service that was not
    // found is looked for again.
    if (!i18n_connected_) {
        eng::Node* service = find_i18n_service();
        if (!service) {
            log("I18n gate not found. Intro will use current behavior.");
        } else {
            i18n_connected_ = true;
            i18n_ready_ = texts_ready_now();
            if (service->has_signal(i18n::contract::translations_loaded)) {
                service->connect(i18n::contract::translations_loaded,
                                 eng::Callable::from(this, [this](const eng::Variant&, const eng::Variant&) {
                                     on_translations_loaded();
                                 }));
            }
            if (service->has_signal(i18n::contract::locale_loaded)) {
                service->connect(i18n::contract::locale_loaded,
                                 eng::Callable::from(this, [this](const eng::Variant&) { on_locale_loaded(); }));
            }
            log("I18n gate connected -> " + service->get_path());
        }
    }
    // Comes after the connections, so that a start held back by the gate already has a signal that
    // can release it.
    if (auto_play_on_ready) start_intro_timeline();
}

// Acts only on a start that was asked for and held back. The running check keeps a late load
// signal from restarting an intro that is already playing.
void IntroTimeline::start_if_waiting(const char* reason) {
    if (!start_requested_ || running_) return;
    log(reason);
    start_intro_timeline();
}

void IntroTimeline::on_translations_loaded() {
    // Must be set before the retry, since start_intro_timeline asks texts_ready_now again and this
    // flag is what guarantees a yes.
    i18n_ready_ = true;
    start_if_waiting("I18n translations loaded. Starting intro timeline safely.");
}

void IntroTimeline::on_locale_loaded() {
    // A loaded locale alone is no proof that the texts are usable, so unlike
    // on_translations_loaded this checks them before opening the gate.
    if (!texts_ready_now()) return;
    i18n_ready_ = true;
    start_if_waiting("I18n locale loaded. Starting intro timeline safely.");
}

void IntroTimeline::end_run() {
    // The coroutine is not destroyed here. It may still be suspended, and on waking it finds its
    // id outdated and returns without playing or emitting anything.
    runs_.end_all();
    running_ = false;
}

void IntroTimeline::start_intro_timeline() {
    // Noted before the gate, so that a request turned away there can be taken up by
    // start_if_waiting; it is cleared as soon as the gate lets it through.
    start_requested_ = true;
    if (wait_for_i18n_before_start && !texts_ready_now()) {
        log("Waiting for I18n before starting intro timeline.");
        return;
    }
    start_requested_ = false;
    if (running_) {
        if (!stop_existing_timeline_on_restart) {
            log("Timeline already running. Ignored restart request.");
            return;
        }
        // The old run has to be ended before a new id is drawn, or two coroutines would play the
        // script over each other.
        end_run();
    }
    look_up_collaborators();
    const std::uint64_t run_id = runs_.begin();
    running_ = true;
    started_msec_ = eng::clock::ticks_msec();
    // Sent after the running flag and start time are set, so a listener that asks gets the state
    // of the new run. If a listener stops the intro here, the resets below still happen, but run()
    // sees an outdated id and plays nothing.
    emit_signal(c::intro_timeline_started);
    log("Intro timeline started.");
    call_first_offered(start_sequence_.get(), {c::hide_start, c::hide_start_button});
    call_first_offered(music_.get(), {c::duck_for_intro_voice, c::duck_music, c::duck});
    call_first_offered(effects_.get(), {c::reset_intro_fx, c::reset_all_fx});
    call_first_offered(actors_.get(), {c::reset_intro_characters, c::reset_all_actors});
    run(run_id);
}

void IntroTimeline::stop_intro_timeline() {
    if (!running_) return;
    end_run();
    log("Intro timeline stopped.");
}

// Gives 0 when no run is active, also after a complete one. The comparison guards the unsigned
// subtraction, which would wrap to a huge number if the clock were not past the start; a start at
// 1000 ms read at 3500 ms gives 2.5.
double IntroTimeline::get_elapsed_seconds() const {
    if (!running_) return 0.0;
    const std::uint64_t now = eng::clock::ticks_msec();
    return now > started_msec_ ? double(now - started_msec_) / 1000.0 : 0.0;
}

eng::Task IntroTimeline::run(std::uint64_t run_id) {
    co_await eng::next_frame(this);  // the run begins after the start frame
    double previous = 0.0;
    for (std::size_t i = 0; i < std::size(kTimelineEvents); ++i) {
        // The id is checked after each suspension, because a stop or restart may have happened
        // meanwhile. Any co_await added to this function needs the same check behind it.
        if (!runs_.is_current(run_id)) co_return;
        const double wait = std::max(0.0, kTimelineEvents[i].time - previous);
        previous = kTimelineEvents[i].time;
        if (wait > 0.0) {
            co_await eng::seconds(this, wait);
            if (!runs_.is_current(run_id)) co_return;
        }
        execute_event(i);
    }
    // The total only adds time after the last event and never cuts events off: 45 leaves 20
    // seconds after the event at 25, while a total of 25 or less finishes right after it.
    const double remaining = std::max(0.0, total_intro_seconds - previous);
    if (remaining > 0.0 && runs_.is_current(run_id)) {
        co_await eng::seconds(this, remaining);
    }
    if (!runs_.is_current(run_id)) co_return;
    // Cleared before the signals, so listeners see a finished timeline and can start it again
    // without it counting as a restart.
    running_ = false;
    emit_signal(c::intro_timeline_step_started, std::string(kFinishStep));
    // The closing step starts and finishes back to back and goes out only under the intro_timeline
    // names; listeners of step_started learn of the end from timeline_finished.
    emit_signal(c::intro_timeline_step_finished, std::string(kFinishStep));
    emit_signal(c::intro_timeline_finished);
    emit_signal(c::timeline_finished);
    log("Intro timeline finished.");
}

// Carries out one row without waiting, so its step-finished signal means that the commands were
// handed out, not that the line or animation has ended. A command that nobody accepts is logged
// and the rest of the row goes on. The index must lie inside the table.
void IntroTimeline::execute_event(std::size_t index) {
    const TimelineEvent& event = kTimelineEvents[index];
    const std::string step = event.step;
    if (!step.empty()) {
        // The same step goes out under two signal names for two sets of listeners, so one
        // connected to both would hear it twice.
        emit_signal(c::intro_timeline_step_started, step);
        emit_signal(c::step_started, step);
        log("Step started: " + step);
    }
    const std::string dialogue_key = event.dialogue_key;
    if (!dialogue_key.empty() &&
        !call_first_offered(dialogue_.get(),
                            {c::show_dialogue_text, c::show_text_only, c::show_subtitle_key, c::play_dialogue,
                             c::play_line, c::play_intro_dialogue},
                            dialogue_key)) {
        log("Dialogue system could not show key: " + dialogue_key);
    }
    const auto actor_preset = [this](const std::string& actor, const std::string& preset) {
        if (!call_first_offered(actors_.get(), {c::play_actor_preset, c::play_preset, c::play_intro_actor_preset},
                                actor, preset)) {
            log("Animation controller could not play actor=" + actor + " preset=" + preset);
        }
    };
    // Reads the first character to test for "", so a row needs both an actor and a preset before
    // anything is played.
    if (*event.actor_key && *event.actor_preset) actor_preset(event.actor_key, event.actor_preset);
    const std::string bundle = event.fx_bundle;
    if (bundle == kCelebrationBundle) {
        // The celebration becomes three actor calls and seven effect calls, each tried separately,
        // so one unknown preset does not hold back the others.
        for (const auto& [actor, preset] : kCelebrationActors) actor_preset(actor, preset);
        for (const auto& [key, preset] : kCelebrationEffects) {
            if (!call_first_offered(effects_.get(), {c::play_fx_preset, c::play_preset, c::play_intro_fx_preset},
                                    std::string(key), std::string(preset))) {
                log(std::string("FX controller could not play fx=") + key + " preset=" + preset);
            }
        }
    } else if (!bundle.empty() &&
               !call_first_offered(effects_.get(), {c::play_fx_bundle, c::play_bundle, c::play_intro_fx_bundle},
                                   bundle)) {
        log("FX controller could not play bundle: " + bundle);
    }
    // Showing the start button and restoring the music belong together: while the piece layer owns
    // the final start, neither is done here.
    if (event.show_start && !qbk_intro_piece_layer_owns_final_start) {
        call_first_offered(start_sequence_.get(), {c::show_start, c::show_start_button});
        call_first_offered(music_.get(), {c::restore_after_intro_voice, c::restore_music, c::restore});
    }
    if (!step.empty()) {
        emit_signal(c::intro_timeline_step_finished, step);
        log("Step finished: " + step);
    }
}

// Target names derive from the piece id, so "0101" maps to "Target_0101". The dictionary is built
// anew at each call, so a caller may change its copy.
eng::Dictionary IntroTimeline::get_piece_to_target_map() const {
    eng::Dictionary map;
    for (const auto& row : kPieceContents) map.set(row[0], std::string("Target_") + row[0]);
    return map;
}

eng::Dictionary IntroTimeline::get_piece_content_map() const {
    eng::Dictionary map;
    for (const auto& row : kPieceContents) map.set(row[0], row[1]);
    return map;
}

}  // namespace game::intro
