// QBKGameKernel: the game's top-level mode (welcome, playing, stopped,
// celebration), a question counter, a picture counter and the current
// locale. At boot it finds its collaborators by path setting or by name,
// and then turns start, stop and continue into mode changes, debounced
// puzzle requests and event-bus events, runs a 2.6 s celebration after each
// solved puzzle, saves through a save service and checks a daily limit.
// Every collaborator but the event bus is optional and probed before use.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace eng {
class Button;
class Label;
class Timer;
}  // namespace eng

namespace game::app {

class QBKGameKernel : public eng::Node {
    ENG_CLASS(QBKGameKernel, eng::Node)

    enum GameMode : int { WELCOME = 0, PLAYING = 1, STOPPED = 2, CELEBRATION = 3 };

    static constexpr const char* kDefaultLocale = "en";
    static constexpr int kPuzzleImageCount = 30;
    static constexpr double kPuzzleRequestDebounce = 0.08;
    static constexpr std::uint64_t kPuzzleRequestSpacingMs = 80;
    static constexpr double kCelebrationSeconds = 2.6;
    static constexpr double kDailyLimitPollSec = 30.0;
    static constexpr std::int64_t kDailyLimitStartIndex = 501000;
    static constexpr double kDailyLimitHours = 3.0;
    static constexpr const char* kSaveFileName = "quillbrook_save.json";
    static constexpr const char* kMetaFileName = "quillbrook_meta.cfg";
    static constexpr const char* kBootError = "[Kernel] Required services missing or broken.";

    // ---- settings ----
    std::string event_bus_path, i18n_service_path, ui_state_coordinator_path, puzzle_flow_path,
        ai_message_engine_path, sentence_builder_path, save_service_path, network_gateway_path, reward_service_path;
    std::string path_start_button, path_stop_button, path_continue_button, path_question_label;
    bool strict_boot_required = true;
    bool debug_print = true;

    // ---- operations ----
    void start_game();
    void stop_game();
    void continue_game();
    void request_locale_change(const std::string& new_locale);
    void set_game_mode(int new_mode);

    int get_game_mode() const { return current_game_mode_; }
    std::string get_current_locale() const { return current_locale_; }
    std::int64_t get_question_index() const { return current_question_index_; }
    int get_puzzle_image_index() const { return puzzle_image_index_; }
    bool has_game_started() const { return game_has_started_; }
    bool is_boot_ok() const { return boot_ok_; }
    bool is_celebrating() const { return celebration_in_progress_; }
    eng::Dictionary get_queued_puzzle_request() const { return queued_puzzle_payload_; }
    // The network service found at boot ("NetworkGateway", else "QBKGate"), or nullptr.
    eng::Node* network_gateway() const { return network_gateway_.get(); }

    void _ready() override;

private:
    static void bind_members(eng::ClassInfo& c);

    eng::Node* find_anywhere(const std::string& name) const;
    eng::Node* resolve(const std::string& path_setting, std::initializer_list<const char*> names) const;
    void boot();
    void load_initial_state();
    void connect_collaborator_signals();
    void refresh_ui_texts();
    void queue_puzzle_request(const std::string& reason);
    void send_queued_puzzle_request();
    void save_current_progress();
    void check_daily_limit();
    void on_puzzle_completed(bool success);
    void on_celebration_finished();
    void on_service_locale_changed(const eng::VariantList& args);
    void on_progress_saved();
    eng::Dictionary progress_record() const;
    // Locale, question and picture: what boot, start and continue announce.
    eng::Dictionary position_payload() const;
    // Start and continue: playing from the current position, a puzzle asked for.
    void begin_play(const char* event_name, const char* request_reason);
    void publish(const std::string& event_name, const eng::Dictionary& payload);
    void sync_ui_coordinator();

    int current_game_mode_ = WELCOME;
    std::string current_locale_ = kDefaultLocale;
    std::int64_t current_question_index_ = 1;
    int puzzle_image_index_ = 0;
    bool game_has_started_ = false;
    bool boot_ok_ = false;
    bool booted_ = false;
    int locale_request_serial_ = 0;
    int puzzle_request_serial_ = 0;
    std::int64_t last_puzzle_request_msec_ = -1;
    bool celebration_in_progress_ = false;
    eng::Dictionary queued_puzzle_payload_;

    eng::WeakRef<eng::Node> event_bus_, i18n_, ui_coordinator_, puzzle_flow_, message_engine_, sentence_builder_,
        save_service_, network_gateway_, reward_service_;
    eng::WeakRef<eng::Button> start_button_, stop_button_, continue_button_;
    eng::WeakRef<eng::Label> question_label_;
    eng::Timer* daily_limit_timer_ = nullptr;
    eng::Timer* puzzle_request_timer_ = nullptr;
};

}  // namespace game::app
