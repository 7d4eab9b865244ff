/*
 * Boots once from _ready: it finds the collaborators, restores saved state and announces itself.
 * If the event bus is unusable, boot_ok_ stays false, which turns start, stop, continue and locale
 * requests into no-ops. Play then runs in a loop: a queued request is debounced and handed to the
 * puzzle flow, whose completion signal moves the counters, works out a reward and opens the
 * celebration, and the end of the celebration queues the next request. Collaborators are held by
 * weak reference, so each use fetches the pointer again and tests it.
 */
#include "game/app/qbk_game_kernel.h"

#include <algorithm>

#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/app/app_contract.h"
#include "game/hub/hub_contract.h"
#include "game/i18n/i18n_contract.h"
#include "game/i18n/locale_code.h"
#include "game/lessons/lessons_contract.h"
#include "game/server/server_contract.h"
#include "game/services/services_contract.h"
#include "game/session/session_contract.h"

namespace game::app {

namespace {

// Callbacks this component binds and reaches only itself.
namespace own {
// bind_members registers each of these names; the signal connections made during boot find their
// targets through them.
constexpr eng::MethodName check_daily_limit{"_check_daily_limit"};
constexpr eng::MethodName on_i18n_locale_changed{"_on_i18n_locale_changed"};
constexpr eng::MethodName on_progress_saved{"_on_progress_saved"};
constexpr eng::MethodName on_puzzle_completed{"_on_puzzle_completed"};
constexpr eng::MethodName on_reward_synced{"_on_reward_synced"};
constexpr eng::MethodName send_queued_puzzle_request{"_send_queued_puzzle_request"};
}  // namespace own

// Tests life and method together, since a weakly held node can be gone by the time it is used.
bool offers(const eng::WeakRef<eng::Node>& node, eng::MethodName method) {
    eng::Node* n = node.get();
    return n != nullptr && n->has_method(method);
}

}  // namespace

void QBKGameKernel::bind_members(eng::ClassInfo& c) {
    // The path settings are all std::string members, so one table of member pointers gives each
    // the same getter and setter. The lambdas copy the pointer because they outlive the loop
    // variable.
    for (auto [name, field] : std::initializer_list<std::pair<const char*, std::string QBKGameKernel::*>>{
             {"event_bus_path", &QBKGameKernel::event_bus_path},
             {"i18n_service_path", &QBKGameKernel::i18n_service_path},
             {"ui_state_coordinator_path", &QBKGameKernel::ui_state_coordinator_path},
             {"puzzle_flow_path", &QBKGameKernel::puzzle_flow_path},
             {"ai_message_engine_path", &QBKGameKernel::ai_message_engine_path},
             {"sentence_builder_path", &QBKGameKernel::sentence_builder_path},
             {"save_service_path", &QBKGameKernel::save_service_path},
             {"network_gateway_path", &QBKGameKernel::network_gateway_path},
             {"reward_service_path", &QBKGameKernel::reward_service_path},
             {"path_start_button", &QBKGameKernel::path_start_button},
             {"path_stop_button", &QBKGameKernel::path_stop_button},
             {"path_continue_button", &QBKGameKernel::path_continue_button},
             {"path_question_label", &QBKGameKernel::path_question_label}}) {
        c.property(name, [field](const QBKGameKernel& k) { return k.*field; },
                   [field](QBKGameKernel& k, std::string value) { k.*field = std::move(value); });
    }
    c.property("strict_boot_required", &QBKGameKernel::strict_boot_required);
    c.property("debug_print", &QBKGameKernel::debug_print);
    // These four are bound to getters with no setter. Mode and locale change through set_game_mode
    // and request_locale_change, which also tell the listeners.
    c.property("current_game_mode", &QBKGameKernel::get_game_mode);
    c.property("current_locale", &QBKGameKernel::get_current_locale);
    c.property("current_question_index", &QBKGameKernel::get_question_index);
    c.property("puzzle_image_index", &QBKGameKernel::get_puzzle_image_index);
    c.method(contract::start_game, &QBKGameKernel::start_game);
    c.method(contract::stop_game, &QBKGameKernel::stop_game);
    c.method(contract::continue_game, &QBKGameKernel::continue_game);
    c.method(contract::request_locale_change, &QBKGameKernel::request_locale_change, {"new_locale"});
    c.method(contract::set_game_mode, &QBKGameKernel::set_game_mode, {"new_mode"});
    c.method(own::on_puzzle_completed, &QBKGameKernel::on_puzzle_completed, {"success"});
    c.method(own::on_progress_saved, &QBKGameKernel::on_progress_saved);
    c.method(own::on_reward_synced, [](QBKGameKernel&, eng::Variant) {}, {"amount"});
    // Bound with a variable argument list because the handler accepts an empty one and reads no
    // more than the first entry.
    c.method_vararg<QBKGameKernel>(own::on_i18n_locale_changed, [](QBKGameKernel& k, const eng::VariantList& args) {
        k.on_service_locale_changed(args);
        return eng::Variant();
    });
    c.method(own::send_queued_puzzle_request, &QBKGameKernel::send_queued_puzzle_request);
    c.method(own::check_daily_limit, &QBKGameKernel::check_daily_limit);
    c.signal(contract::kernel_boot_completed);
    c.signal(contract::kernel_boot_failed, {"reason"});
    c.signal(contract::game_mode_changed, {"new_mode"});
    c.signal(contract::locale_changed, {"new_locale"});
    c.signal(contract::puzzle_completed, {"success"});
    c.signal(contract::reward_earned_local, {"amount_millicents"});
    c.signal(contract::puzzle_request_queued, {"payload"});
    c.signal(contract::progress_saved_local, {"payload"});
}

// ---- boot ----

eng::Node* QBKGameKernel::find_anywhere(const std::string& name) const {
    // The nearest match wins: a node at that path, then a descendant, then the whole tree from its
    // root. A local node therefore hides one of the same name elsewhere.
    if (eng::Node* child = get_node_or_null(eng::NodePath(name))) return child;
    if (eng::Node* below = find_child(name, true)) return below;
    eng::SceneTree* tree = get_tree();
    return tree != nullptr && tree->get_root() != nullptr ? tree->get_root()->find_child(name, true) : nullptr;
}

eng::Node* QBKGameKernel::resolve(const std::string& path_setting, std::initializer_list<const char*> names) const {
    // A path that is blank or leads nowhere falls through to the names. Each name gets the full
    // search before the next is tried, so a "NetworkGateway" far away in the tree beats a direct
    // child called "QBKGate".
    if (!eng::trim(path_setting).empty()) {
        if (eng::Node* node = get_node_or_null(eng::NodePath(eng::trim(path_setting)))) return node;
    }
    for (const char* name : names) {
        if (eng::Node* node = find_anywhere(name)) return node;
    }
    return nullptr;
}

void QBKGameKernel::_ready() {
    // A repeated _ready must not add the timers and connect the signals a second time.
    if (booted_) return;
    booted_ = true;
    boot();
}

void QBKGameKernel::boot() {
    // The timers are only set up here. The daily one starts near the end of a successful boot, the
    // request one when a puzzle request is queued.
    daily_limit_timer_ = new eng::Timer();
    daily_limit_timer_->set_name("DailyLimitTimer");
    daily_limit_timer_->set_wait_time(kDailyLimitPollSec);
    add_child(daily_limit_timer_);
    daily_limit_timer_->connect(eng::signals::timeout, this, own::check_daily_limit);
    puzzle_request_timer_ = new eng::Timer();
    puzzle_request_timer_->set_name("PuzzleRequestTimer");
    puzzle_request_timer_->set_wait_time(kPuzzleRequestDebounce);
    // One start gives one send; send_queued_puzzle_request starts the timer again itself when it
    // has to wait longer.
    puzzle_request_timer_->set_one_shot(true);
    add_child(puzzle_request_timer_);
    puzzle_request_timer_->connect(eng::signals::timeout, this, own::send_queued_puzzle_request);

    eng::Node* bus = nullptr;
    // The bus has its own order: the path setting, then the tree's global of that name, then the
    // search by name. The other collaborators have no global step.
    if (!eng::trim(event_bus_path).empty()) bus = get_node_or_null(eng::NodePath(eng::trim(event_bus_path)));
    if (bus == nullptr && get_tree() != nullptr) bus = get_tree()->get_global("EventBus");
    if (bus == nullptr) bus = find_anywhere("EventBus");
    event_bus_ = bus;
    i18n_ = resolve(i18n_service_path, {"I18nService", "I18NService", "QBK_Language"});
    ui_coordinator_ = resolve(ui_state_coordinator_path, {"UIStateCoordinator"});
    puzzle_flow_ = resolve(puzzle_flow_path, {"PuzzleFlowController", "PuzzleSessionManager", "PuzzleModule"});
    message_engine_ = resolve(ai_message_engine_path, {"AIMessageEngine", "QuestionManager", "ContentManager"});
    sentence_builder_ = resolve(sentence_builder_path, {"SentenceBuilder"});
    save_service_ = resolve(save_service_path, {"SaveStateService", "SaveManager"});
    network_gateway_ = resolve(network_gateway_path, {"NetworkGateway", "QBKGate"});
    reward_service_ = resolve(reward_service_path, {"RewardService", "RewardManager"});

    // Buttons and label are found by path alone. A blank path, an absent node and a node of the
    // wrong type all end as null, and that control is then left out.
    auto node_at = [this](const std::string& path) {
        return eng::trim(path).empty() ? nullptr : get_node_or_null(eng::NodePath(eng::trim(path)));
    };
    start_button_ = dynamic_cast<eng::Button*>(node_at(path_start_button));
    stop_button_ = dynamic_cast<eng::Button*>(node_at(path_stop_button));
    continue_button_ = dynamic_cast<eng::Button*>(node_at(path_continue_button));
    question_label_ = dynamic_cast<eng::Label*>(node_at(path_question_label));
    if (auto* b = start_button_.get()) b->connect(eng::signals::pressed, this, contract::start_game);
    if (auto* b = stop_button_.get()) b->connect(eng::signals::pressed, this, contract::stop_game);
    if (auto* b = continue_button_.get()) b->connect(eng::signals::pressed, this, contract::continue_game);

    // The bus is the one collaborator boot insists on. Without a publish method on it, boot ends
    // here whatever strict_boot_required says; that setting only decides whether processing is
    // switched off too.
    if (!offers(event_bus_, contract::publish)) {
        eng::log::error(kBootError);
        emit_signal(contract::kernel_boot_failed, kBootError);
        if (strict_boot_required) {
            set_process(false);
            set_process_input(false);
        }
        return;
    }
    // These four are dropped if they lack their key method, so later code can call that method
    // after a null test alone. The message engine, sentence builder, gateway and reward service
    // are kept as found and probed at each call.
    if (!offers(i18n_, i18n::contract::set_locale)) i18n_.reset();
    if (!offers(ui_coordinator_, hub::contract::apply_mode)) ui_coordinator_.reset();
    if (!offers(puzzle_flow_, session::contract::request_start)) puzzle_flow_.reset();
    if (!offers(save_service_, services::contract::load_meta)) save_service_.reset();

    // Must come before the locale is sent to the i18n service and announced, or both would get the
    // default instead of the saved one.
    load_initial_state();
    connect_collaborator_signals();
    if (eng::Node* i18n = i18n_.get()) i18n->call(i18n::contract::set_locale, current_locale_);
    emit_signal(contract::locale_changed, current_locale_);
    if (eng::Node* ui = ui_coordinator_.get()) {
        // Told directly, because set_game_mode returns early when the mode does not change and the
        // mode starts out as WELCOME.
        ui->call(hub::contract::apply_mode, int(WELCOME));
        if (ui->has_method(hub::contract::sync_visibility)) ui->call(hub::contract::sync_visibility, false);
    }
    refresh_ui_texts();
    daily_limit_timer_->start();
    emit_signal(contract::kernel_boot_completed);
    publish("KERNEL_BOOT_COMPLETED", position_payload());
    eng::log::print_if(debug_print, "[QBKGameKernel] boot completed");
    // Set last, so a start, stop, continue or locale request made by a handler of the boot signals
    // above is still ignored.
    boot_ok_ = true;
}

// Each early return leaves the remaining fields at their defaults: locale "en", question 1,
// picture 0, not started.
void QBKGameKernel::load_initial_state() {
    eng::Node* save = save_service_.get();
    if (save == nullptr) return;
    const eng::Variant meta = save->call(services::contract::load_meta, std::string(kMetaFileName));
    // The locale is taken from the meta file. The progress record carries one as well, but it is
    // not read here.
    if (meta.is_dictionary()) current_locale_ = i18n::locale_key(meta.as_dictionary().get(contract::locale, "en").to_string());
    if (!save->has_method(services::contract::load_progress)) return;
    const eng::Variant progress = save->call(services::contract::load_progress, std::string(kSaveFileName));
    if (!progress.is_dictionary()) return;
    const eng::Dictionary& p = progress.as_dictionary();
    // Raises low values to the first valid one: a saved question index of 0 or -4 becomes 1, and a
    // picture index of -1 becomes 0 on the next line.
    current_question_index_ = std::max<std::int64_t>(1, p.get(contract::question_index, 1).to_int());
    puzzle_image_index_ = int(std::max<std::int64_t>(0, p.get(contract::puzzle_index, 0).to_int()));
    game_has_started_ = p.get(contract::started, false).to_bool();
}

void QBKGameKernel::connect_collaborator_signals() {
    if (eng::Node* flow = puzzle_flow_.get(); flow && flow->has_signal(contract::puzzle_completed)) {
        flow->connect(session::contract::puzzle_completed, this, own::on_puzzle_completed);
    }
    if (eng::Node* save = save_service_.get(); save && save->has_signal(services::contract::progress_saved)) {
        save->connect(services::contract::progress_saved, this, own::on_progress_saved);
    }
    if (eng::Node* gate = network_gateway_.get(); gate && gate->has_signal(server::contract::reward_synced)) {
        gate->connect(server::contract::reward_synced, this, own::on_reward_synced);
    }
    if (eng::Node* i18n = i18n_.get(); i18n && i18n->has_signal(contract::locale_changed)) {
        i18n->connect(i18n::contract::locale_changed, this, own::on_i18n_locale_changed);
    }
}

// ---- modes and operations ----

void QBKGameKernel::publish(const std::string& event_name, const eng::Dictionary& payload) {
    if (eng::Node* bus = event_bus_.get()) bus->call(contract::publish, event_name, payload);
}

void QBKGameKernel::sync_ui_coordinator() {
    eng::Node* ui = ui_coordinator_.get();
    if (ui == nullptr) return;
    ui->call(hub::contract::apply_mode, current_game_mode_);
    if (ui->has_method(hub::contract::sync_visibility)) {
        // True in PLAYING alone, so a celebration sends false just as a stop does.
        ui->call(hub::contract::sync_visibility, current_game_mode_ == PLAYING);
    }
}

void QBKGameKernel::set_game_mode(int new_mode) {
    // Setting the current mode again is silent, so neither the signal nor the coordinator sees a
    // repeat.
    if (new_mode == current_game_mode_) return;
    // Stored before the signal, so handlers read the new mode. If a handler sets yet another mode,
    // the coordinator call below still passes the latest one, as it reads the field and not
    // new_mode.
    current_game_mode_ = new_mode;
    emit_signal(contract::game_mode_changed, new_mode);
    sync_ui_coordinator();
}

// Leaves the counters alone; it differs from continue only in the event name and the reason sent
// with the request.
void QBKGameKernel::start_game() { begin_play("GAME_STARTED", "user_start"); }

void QBKGameKernel::continue_game() { begin_play("GAME_CONTINUED", "user_continue"); }

void QBKGameKernel::begin_play(const char* event_name, const char* request_reason) {
    if (!boot_ok_) return;
    game_has_started_ = true;
    // Comes before the event, so bus subscribers already find the kernel in PLAYING. When it is in
    // PLAYING already, this does nothing, but the event and the request still go out.
    set_game_mode(PLAYING);
    publish(event_name, position_payload());
    queue_puzzle_request(request_reason);
}

eng::Dictionary QBKGameKernel::position_payload() const {
    return eng::Dictionary{{contract::locale, current_locale_},
                           {contract::question_index, current_question_index_},
                           {contract::puzzle_index, puzzle_image_index_}};
}

void QBKGameKernel::stop_game() {
    if (!boot_ok_) return;
    set_game_mode(STOPPED);
    publish("GAME_STOPPED", {{contract::locale, current_locale_}});
    save_current_progress();
}

void QBKGameKernel::request_locale_change(const std::string& new_locale) {
    if (!boot_ok_) return;
    // current_locale_ holds a value in locale_key form, so the request is converted before the two
    // are compared.
    const std::string code = i18n::locale_key(new_locale);
    if (code == current_locale_) return;
    // Stored first because everything below reads it: the service call, the signal, the event, the
    // texts, the queued request and the save.
    current_locale_ = code;
    // Counts accepted changes only, so the first real change publishes serial 1 and a request for
    // the current locale uses up no number.
    ++locale_request_serial_;
    if (eng::Node* i18n = i18n_.get()) i18n->call(i18n::contract::set_locale, current_locale_);
    emit_signal(contract::locale_changed, current_locale_);
    publish("LOCALE_CHANGED", {{contract::locale, current_locale_}, {contract::serial, locale_request_serial_}});
    refresh_ui_texts();
    queue_puzzle_request("locale_changed");
    save_current_progress();
}

// ---- puzzle requests ----

void QBKGameKernel::queue_puzzle_request(const std::string& reason) {
    // Without a usable flow the request leaves no trace: the serial stays, the signal is not
    // emitted and the timer is not started.
    if (!offers(puzzle_flow_, session::contract::request_start)) return;
    ++puzzle_request_serial_;
    // Only one payload is held, so a newer request replaces one still waiting, and the timer start
    // below puts the send off again. Two requests 50 ms apart give one send, carrying the second
    // payload, about 80 ms after the second.
    queued_puzzle_payload_ = eng::Dictionary{{contract::reason, reason},
                                             {contract::question_index, current_question_index_},
                                             {contract::puzzle_index, puzzle_image_index_},
                                             {contract::locale, current_locale_},
                                             {contract::request_serial, puzzle_request_serial_}};
    emit_signal(contract::puzzle_request_queued, queued_puzzle_payload_);
    puzzle_request_timer_->start(kPuzzleRequestDebounce);
}

void QBKGameKernel::send_queued_puzzle_request() {
    eng::Node* flow = puzzle_flow_.get();
    if (flow == nullptr || !flow->has_method(session::contract::request_start)) return;
    // The payload is not cleared after a send, so empty means that nothing has been queued yet,
    // and get_queued_puzzle_request goes on returning the last one.
    if (queued_puzzle_payload_.empty()) return;
    const std::int64_t now = std::int64_t(eng::clock::ticks_msec());
    // -1 means nothing has been sent, so the first request passes. After a send at tick 1000, a
    // try at 1050 waits for another debounce, while one at 1080 goes out. The cast keeps the
    // comparison signed.
    if (last_puzzle_request_msec_ >= 0 && now - last_puzzle_request_msec_ < std::int64_t(kPuzzleRequestSpacingMs)) {
        puzzle_request_timer_->start(kPuzzleRequestDebounce);
        return;
    }
    last_puzzle_request_msec_ = now;
    flow->call(session::contract::request_start, queued_puzzle_payload_);
}

// ---- completion ----

void QBKGameKernel::on_puzzle_completed(bool success) {
    emit_signal(contract::puzzle_completed, success);
    // A failed puzzle keeps its question and picture, saves at once, and brings neither reward nor
    // celebration.
    if (!success) {
        save_current_progress();
        return;
    }
    // Advanced before the reward is worked out, so both the service and the fallback rule see the
    // index of the next question.
    ++current_question_index_;
    // Keeps the picture in 0..29: after 29 comes (29 + 1) % 30 = 0.
    puzzle_image_index_ = (puzzle_image_index_ + 1) % kPuzzleImageCount;
    std::int64_t reward = 0;
    eng::Node* rewards = reward_service_.get();
    if (rewards != nullptr && rewards->has_method(services::contract::calculate_puzzle_reward)) {
        const eng::Dictionary context{
            {contract::question_index, current_question_index_}, {contract::mode, current_game_mode_}, {contract::locale, current_locale_}};
        reward = rewards->call(services::contract::calculate_puzzle_reward, context).to_int();
    } else {
        // The rule when no service can calculate: solving question 4 moves the index to 5 and
        // gives 10, while solving question 5 moves it to 6 and gives 0.
        reward = current_question_index_ % 5 == 0 ? 10 : 0;
    }
    // Emitted for a reward of 0 too, so listeners hear of every solved puzzle.
    emit_signal(contract::reward_earned_local, reward);
    if (reward > 0 && rewards != nullptr) {
        // The method that takes the amount is preferred; give_puzzle_reward is called without one,
        // so the figure worked out above does not reach it.
        if (rewards->has_method(services::contract::grant_kernel_reward)) {
            rewards->call(services::contract::grant_kernel_reward, reward);
        } else if (rewards->has_method(services::contract::give_puzzle_reward)) {
            rewards->call(services::contract::give_puzzle_reward);
        }
    }
    // A puzzle solved during a celebration has by now moved the counters and had its reward
    // handled. It starts no second timer, so the celebration still ends 2.6 s after it began.
    if (celebration_in_progress_) return;
    celebration_in_progress_ = true;
    set_game_mode(CELEBRATION);
    if (eng::SceneTree* tree = get_tree()) {
        tree->create_timer(kCelebrationSeconds)
            ->connect(eng::signals::timeout, eng::Callable::from(this, [this] { on_celebration_finished(); }));
    }
}

void QBKGameKernel::on_celebration_finished() {
    celebration_in_progress_ = false;
    set_game_mode(PLAYING);
    // The counters moved on when the puzzle was solved, so this asks for the next one. The success
    // path leaves its saving to the line below, whereas a failure saves immediately.
    queue_puzzle_request("puzzle_complete");
    save_current_progress();
}

// ---- daily limit, saving, texts ----

void QBKGameKernel::check_daily_limit() {
    eng::Node* save = save_service_.get();
    // The timer polls this every 30 seconds, but the save service is asked only in PLAYING and
    // from index 501000 on; at 500999 the check ends here.
    if (save == nullptr || current_game_mode_ != PLAYING || current_question_index_ < kDailyLimitStartIndex) return;
    if (!save->has_method(services::contract::is_daily_limit_reached)) return;
    if (!save->call(services::contract::is_daily_limit_reached, kDailyLimitHours).to_bool()) return;
    // Leaving PLAYING makes the following polls return at the first test, so the event is
    // published once for each stop and not every 30 seconds.
    set_game_mode(STOPPED);
    publish("DAILY_LIMIT_REACHED", {{contract::question_index, current_question_index_}, {contract::locale, current_locale_}});
    save_current_progress();
}

eng::Dictionary QBKGameKernel::progress_record() const {
    return eng::Dictionary{{contract::started, game_has_started_},
                           {contract::question_index, current_question_index_},
                           {contract::puzzle_index, puzzle_image_index_},
                           {contract::locale, current_locale_}};
}

void QBKGameKernel::save_current_progress() {
    eng::Node* save = save_service_.get();
    if (save == nullptr) return;
    // Built once, so the save file and the gateway receive the same values.
    const eng::Dictionary record = progress_record();
    if (save->has_method(services::contract::save_progress)) {
        save->call(services::contract::save_progress, std::string(kSaveFileName), record);
    }
    // The locale goes to the meta file as well, because that is where load_initial_state looks for
    // it.
    if (save->has_method(services::contract::save_meta)) {
        save->call(services::contract::save_meta, std::string(kMetaFileName),
                   eng::Dictionary{{contract::locale, current_locale_}});
    }
    if (eng::Node* gate = network_gateway_.get(); gate && gate->has_method(server::contract::push_save)) {
        gate->call(server::contract::push_save, record);
    }
}

void QBKGameKernel::on_progress_saved() {
    // Reports the counters as they stand when the service's signal arrives, since that signal
    // hands over no record.
    emit_signal(contract::progress_saved_local, eng::Dictionary{{contract::question_index, current_question_index_},
                                                                {contract::puzzle_index, puzzle_image_index_},
                                                                {contract::locale, current_locale_}});
}

// Follows a change made by the i18n service. It does not call set_locale back, so the two cannot
// pass a change to and fro, and unlike request_locale_change it publishes, queues and saves
// nothing.
void QBKGameKernel::on_service_locale_changed(const eng::VariantList& args) {
    current_locale_ = i18n::locale_key(args.empty() ? std::string() : args[0].to_string());
    emit_signal(contract::locale_changed, current_locale_);
    refresh_ui_texts();
}

void QBKGameKernel::refresh_ui_texts() {
    eng::Node* i18n = i18n_.get();
    // This return comes before the label code too, so without the service both the buttons and the
    // question label keep the text they have.
    if (i18n == nullptr) return;
    // The service's own lookup stands in for the platform's message catalogue;
    // a key it does not know reads as the key itself.
    auto translate = [i18n](const char* key) {
        // Boot checked the service for set_locale only, so this method is probed here. Without it
        // a button shows the bare key, such as UI_START.
        return i18n->has_method(i18n::contract::translate_key)
                   ? i18n->call(i18n::contract::translate_key, key, "", key).to_string()
                   : std::string(key);
    };
    if (auto* b = start_button_.get()) b->set_text(translate("UI_START"));
    if (auto* b = stop_button_.get()) b->set_text(translate("UI_STOP"));
    if (auto* b = continue_button_.get()) b->set_text(translate("UI_CONTINUE"));
    eng::Label* label = question_label_.get();
    if (label == nullptr) return;
    // Stays on the label when no message engine can generate a text.
    std::string text = "Welcome back";
    eng::Node* messages = message_engine_.get();
    if (messages != nullptr && messages->has_method(services::contract::generate_message)) {
        text = messages->call(services::contract::generate_message, current_locale_, current_question_index_)
                   .to_string();
        // Asked only to rework a text the engine produced; the default above never passes through
        // it.
        eng::Node* builder = sentence_builder_.get();
        if (builder != nullptr && builder->has_method(lessons::contract::build)) {
            text = builder->call(lessons::contract::build, text, current_locale_).to_string();
        }
    }
    label->set_text(text);
}

}  // namespace game::app
