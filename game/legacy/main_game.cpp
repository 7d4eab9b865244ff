/*
 * Holds one LegacyState and moves it through the player's flows: load, register, play, stop, claim
 * and timed ticks. Rule functions such as complete_puzzle and choose_offer change that state and
 * return events, which show_events turns into notices, flashes and log lines; on_puzzle_completed
 * and offer_choose then save. _ready must run first, because the flows use the controls and
 * dialogs it builds without checking for them. Play begins in begin_play and ends through
 * show_welcome, be it by Stop, by the tick's limit or by the intro handoff.
 */
#include "game/legacy/main_game.h"

#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/engine_signals.h"
#include "engine/render/viewport.h"
#include "engine/scene/timer.h"
#include "game/legacy/legacy_contract.h"
#include "game/legacy/legacy_save_file.h"
#include "game/services/services_contract.h"

namespace game::legacy {
namespace {

constexpr const char* kLanguagesPriority[] = {"English", "Persian", "Chinese", "Hindi",  "Turkish",        "Russian",
                                              "German",  "Japanese", "French", "Arabic", "Mexican Spanish"};
constexpr double kNoticeShare = 0.6;
constexpr double kOfferShare = 0.75;
constexpr double kAccountShare = 0.75;
constexpr double kRegisterShare = 0.7;
constexpr std::size_t kAccountHistoryLines = 20;

constexpr const char* kWelcomeNotice =
    "Welcome! This is not a simple recreational game. This game builds a healthy life destiny for you. "
    "Every click adds knowledge, and you invest in yourself while you play. "
    "You can earn real dollars daily by playing.";

// The owner gets the timer as a child and is also the target of the callback. No start call
// follows, so the ticking relies on autostart.
eng::Timer* repeating_timer(eng::Node& owner, double seconds, std::function<void()> on_tick) {
    auto* timer = new eng::Timer();
    timer->set_wait_time(seconds);
    timer->set_one_shot(false);
    timer->set_autostart(true);
    timer->connect(eng::signals::timeout, eng::Callable::from(&owner, [on_tick = std::move(on_tick)] { on_tick(); }));
    owner.add_child(timer);
    return timer;
}

// Typed text is trimmed, a list gives the caption of its selected item. A null field or another
// kind of control gives an empty string, as both casts then fail.
std::string field_text(eng::Control* field) {
    if (auto* line = dynamic_cast<eng::LineEdit*>(field)) return eng::trim(line->get_text());
    if (auto* choice = dynamic_cast<eng::OptionButton*>(field)) return choice->get_item_text(choice->get_selected());
    return "";
}

}  // namespace

void MainGame::bind_members(eng::ClassInfo& c) {
    c.method(contract::release_after_intro_handoff, &MainGame::release_after_intro_handoff);
    c.property("debug_prints", &MainGame::debug_prints);
    c.property("boot_wait_for_intro_handoff", &MainGame::boot_wait_for_intro_handoff);
    c.property("starling_moor_image_path", &MainGame::starling_moor_image_path);
    c.property("vancouver_seasons_image_path", &MainGame::vancouver_seasons_image_path);
    c.property("puzzle_image_path", &MainGame::puzzle_image_path);
    c.property("coin_sound_path", &MainGame::coin_sound_path);
    c.property("click_sound_path", &MainGame::click_sound_path);
    c.property("save_path", &MainGame::save_path);
}

// The clock's microsecond count varies the seed between launches. The generator feeds the piece
// scattering and the welcome and flash colours; set_rng_seed makes them repeatable.
MainGame::MainGame() : rng_(eng::Rng(std::uint64_t(eng::clock::ticks_usec()) ^ 0x9e3779b97f4a7c15ULL)) {}

std::vector<std::string> MainGame::language_names() {
    std::vector<std::string> names(std::begin(kLanguagesPriority), std::end(kLanguagesPriority));
    // The eleven fixed names come first, so the fillers run from "Other Language 12" to "Other
    // Language 120".
    for (int position = int(names.size()) + 1; position <= kLanguageListLength; ++position) {
        names.push_back("Other Language " + std::to_string(position));
    }
    return names;
}

void MainGame::_ready() {
    // Settled before load_progress, which opens the file at this path.
    if (save_path.empty()) save_path = default_legacy_save_path();
    resolve_or_create_backgrounds();
    // build_dialogs hangs its dialogs on the ui_layer_ made here, and position_ui places controls
    // made here, so this order must stay.
    build_interface();
    build_dialogs();
    apply_fullscreen_layout();
    position_ui();
    if (eng::Viewport* viewport = eng::viewport_of(this)) {
        viewport->connect(eng::signals::size_changed, eng::Callable::from(this, [this] {
                              apply_fullscreen_layout();
                              position_ui();
                          }));
    }
    repeating_timer(*this, kWelcomeAnimationSeconds, [this] { animate_welcome(); });
    repeating_timer(*this, kGameTickSeconds, [this] { game_tick(); });
    // May be null; popup_info checks before it speaks.
    speech_child_ = get_node_or_null("TTSManager");
    load_progress();
    questions_ = QuestionLists::load();
    // A loaded state must not count as playing: no puzzle has been cut yet, and refresh_all_ui
    // writes READY only while this flag is off.
    state_.is_playing = false;
    refresh_all_ui();
    eng::log::print("[MainGame] ready.");
    // With the intro still on screen everything is built but hidden, and show_welcome is left to
    // release_after_intro_handoff. This has to follow apply_fullscreen_layout, which turns the
    // backgrounds visible.
    if (boot_wait_for_intro_handoff && intro_is_visible()) {
        ui_layer_->set_visible(false);
        for (eng::CanvasItem* background : {welcome_bg_.get(), city_bg_.get()}) {
            if (background) background->set_visible(false);
        }
        puzzle_container_->set_visible(false);
        eng::log::print("[MainGame] boot locked: intro still active, waiting for handoff.");
        return;
    }
    show_welcome();
}

// Only the layer is shown here; show_welcome brings back the two backgrounds that the boot lock
// hid.
void MainGame::release_after_intro_handoff() {
    ui_layer_->set_visible(true);
    show_welcome();
    eng::log::print("[MainGame] intro handoff received -> MainGame welcome released.");
}

// Reopens when save_path has changed since the last use. The reference points into save_file_, so
// a later call with another path ends its life.
LegacySaveFile& MainGame::save_file() {
    if (!save_file_ || save_file_->path() != save_path) save_file_.emplace(save_path);
    return *save_file_;
}

// When nothing can be read the state in memory stays as it is, not reset. The daily stamp is
// brought up to date in both cases.
void MainGame::load_progress() {
    if (std::optional<LegacyState> loaded = save_file().read()) state_ = std::move(*loaded);
    state_.update_daily_stamp(eng::clock::local_datetime());
}

void MainGame::save_progress() { save_file().write(state_); }

void MainGame::log(const std::string& message) { state_.log(message, eng::clock::local_datetime()); }

void MainGame::refresh_question_line() {
    const eng::Array& list = state_.is_kid() ? questions_.kid : questions_.adult;
    if (eng::Label* status = status_value("STATUS")) status->set_text(question_line(list, state_.current_question_index));
}

// Each notice is a new dialog that frees itself once confirmed, so several can be open together.
// The speech call is deferred and made by name, and is left out if the node is gone or lacks the
// method.
void MainGame::popup_info(const std::string& title, const std::string& body) {
    auto* notice = new eng::AcceptDialog();
    notice->set_title(title);
    notice->set_text(body);
    notice->connect(eng::signals::confirmed, eng::Callable::from(notice, [notice] { notice->queue_free(); }));
    ui_layer_->add_child(notice);
    notice->popup_centered_ratio(kNoticeShare);
    log(title + ": " + body);
    if (eng::Node* speech = speech_child_.get(); speech && speech->has_method(services::contract::speak)) {
        speech->call_deferred(services::contract::speak, body);
    }
}

std::vector<eng::AcceptDialog*> MainGame::open_notices() const {
    std::vector<eng::AcceptDialog*> open;
    for (eng::Node* child : ui_layer_->get_children()) {
        auto* dialog = dynamic_cast<eng::AcceptDialog*>(child);
        // The three lasting dialogs share the layer with the notices and are told apart by
        // pointer. A confirmed notice can still be a child until its queued deletion runs, hence
        // the last check.
        if (dialog && dialog != register_dialog_ && dialog != account_dialog_ && dialog != offer_dialog_ &&
            dialog->is_open() && !dialog->is_queued_for_deletion()) {
            open.push_back(dialog);
        }
    }
    return open;
}

void MainGame::show_events(const std::vector<RuleEvent>& events) {
    for (const RuleEvent& event : events) {
        switch (event.kind) {
            // A celebration flashes the frame and then also pops up as a notice. popup_info writes
            // the log itself, so just LogLine logs here.
            case RuleEvent::Kind::Celebration: flash_frame(); [[fallthrough]];
            case RuleEvent::Kind::Notice: popup_info(event.title, event.body); break;
            case RuleEvent::Kind::LogLine: log(event.body); break;
        }
    }
}

void MainGame::begin_play(const std::string& log_line) {
    // Set before refresh_all_ui, which would otherwise overwrite the question line from
    // setup_puzzle with READY.
    state_.is_playing = true;
    hide_welcome();
    puzzle_container_->set_visible(true);
    setup_puzzle();
    refresh_all_ui();
    log(log_line);
}

// Registering does not resume the start: on_register_submit ends with a notice, and the player
// presses Start again.
void MainGame::on_start_pressed() {
    if (!state_.is_registered()) {
        register_dialog_->popup_centered_ratio(kRegisterShare);
        return;
    }
    begin_play("Game started");
}

void MainGame::on_continue_pressed() {
    // Reads the file before the registration check, so a saved registration counts and a readable
    // save replaces the progress in memory.
    load_progress();
    if (!state_.is_registered()) {
        register_dialog_->popup_centered_ratio(kRegisterShare);
        return;
    }
    begin_play("Game continued");
}

// The half-solved jigsaw is not kept; the next begin_play cuts and scatters a new one.
void MainGame::on_stop_pressed() {
    state_.is_playing = false;
    show_welcome();
    save_progress();
    log("Game stopped");
}

void MainGame::on_account_pressed() {
    if (!state_.is_registered()) {
        register_dialog_->popup_centered_ratio(kRegisterShare);
        return;
    }
    const auto text_of = [this](const char* key) { return state_.user_data.get(key, "").as_string(); };
    std::string text = "Welcome " + text_of("name") + " " + text_of("family") + "\n\n";
    text += "Stage: " + std::to_string(state_.current_question_index) + " / " + std::to_string(kQuestionsTotal) + "\n";
    text += "Correct Solves: " + std::to_string(state_.total_correct_answers) + "\n";
    text += "Unclaimed Wallet: $" + format_money(to_dollars(state_.wallet_millicents)) + "\n";
    text += "Prize in cents: " + format_money(to_cents(state_.wallet_millicents)) + "\n\n";
    text += "History (latest 20):\n";
    const std::vector<std::string>& lines = state_.history_log;
    const std::size_t first = lines.size() > kAccountHistoryLines ? lines.size() - kAccountHistoryLines : 0;
    for (std::size_t i = first; i < lines.size(); ++i) text += " - " + lines[i] + "\n";
    account_dialog_->set_text(text);
    account_dialog_->popup_centered_ratio(kAccountShare);
}

void MainGame::on_language_selected(int index) {
    const std::string name = language_list_->get_item_text(index);
    flag_button_->set_text(name);
    log("Language selected: " + name);
}

void MainGame::on_register_submit() {
    static constexpr const char* kFieldKeys[] = {"name",   "family", "gender",     "birthdate",
                                                 "mobile", "email",  "nationality"};
    eng::Dictionary record;
    // Keys and inputs are paired by position. There are seven keys for eight inputs; the last
    // input, the age range, is read separately below.
    for (std::size_t i = 0; i < std::size(kFieldKeys); ++i) record.set(kFieldKeys[i], field_text(register_fields_[i]));
    record.set("reg_time", date_time_text(eng::clock::local_datetime()));
    auto* age = dynamic_cast<eng::OptionButton*>(register_fields_.back());
    // Index 0 is the "7-17 years" item. Any other choice, or a last field that is no list, makes
    // the player an adult; the group picks the question list and the grid.
    state_.user_group = age && age->get_selected() == 0 ? "kid" : "adult";
    state_.user_data = record;
    log("Registered user: " + record.get("name").as_string() + " (" + state_.user_group + ")");
    save_progress();
    popup_info("Welcome", kWelcomeNotice);
}

void MainGame::open_offer(const ClaimOffer& offer) {
    // Kept until the player chooses, because offer_choose works from this copy and not from the
    // amounts stored on the dialog.
    pending_offer_ = offer;
    offer_text_->set_text(claim_offer_text(offer));
    offer_dialog_->set_meta("claim_amount", offer.claim_millicents);
    offer_dialog_->set_meta("payment_due", offer.payment_due_dollars);
    offer_dialog_->popup_centered_ratio(kOfferShare);
}

void MainGame::offer_choose(OfferChoice choice) {
    const std::vector<RuleEvent> events = choose_offer(state_, choice, pending_offer_);
    // Emptied once used, so another press would hand choose_offer a default offer instead of the
    // same claim again.
    pending_offer_ = {};
    offer_dialog_->close();
    show_events(events);
    save_progress();
    refresh_all_ui();
}

// Runs inside the release event of the last piece. The offer opens after the notices, and the next
// puzzle is cut at once behind them.
void MainGame::on_puzzle_completed() {
    const CompletionOutcome outcome = complete_puzzle(state_);
    show_events(outcome.events);
    if (outcome.offer.open) open_offer(outcome.offer);
    save_progress();
    refresh_question_line();
    setup_puzzle();
}

void MainGame::apply_wrong_drop() { show_events(wrong_drop(state_)); }

void MainGame::game_tick() {
    // The qualifier is needed: inside the class the plain name finds this method, not the rule
    // function.
    const TickOutcome outcome = legacy::game_tick(state_, eng::clock::local_datetime());
    // Saved before anything is shown; show_welcome then ends play.
    if (outcome.limit_reached) {
        save_progress();
        show_events(outcome.events);
        show_welcome();
    }
    refresh_all_ui();
}

}  // namespace game::legacy
