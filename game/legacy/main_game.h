// MainGame: the self-contained legacy single-screen game. The player
// registers once, then solves one grid jigsaw after another; a tiny wallet
// grows every tenth solve and can be claimed (simulated) at 30 dollars.
// Its rules are in legacy_rules.h, its state and save file in
// legacy_state.h and legacy_save_file.h; this node builds the screen
// (main_game_screen.cpp), runs the flows and the jigsaw (main_game_jigsaw.cpp).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/node_2d.h"
#include "engine/scene/object.h"
#include "engine/ui/accept_dialog.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_button.h"
#include "engine/ui/texture_rect.h"
#include "game/legacy/grid_jigsaw_layout.h"
#include "game/legacy/legacy_money.h"
#include "game/legacy/legacy_questions.h"
#include "game/legacy/legacy_rules.h"
#include "game/legacy/legacy_save_file.h"
#include "game/legacy/legacy_state.h"

namespace game::legacy {

class MainGame : public eng::Node2D {
    ENG_CLASS(MainGame, eng::Node2D)

public:
    static constexpr double kWelcomeAnimationSeconds = 0.08;
    static constexpr double kFlashSeconds = 0.25;
    static constexpr int kLanguageListLength = 120;

    bool debug_prints = true;
    bool boot_wait_for_intro_handoff = true;
    std::string starling_moor_image_path = "assets/backgrounds/starling_moor_game.png";
    std::string vancouver_seasons_image_path = "assets/backgrounds/vancouver_seasons.png";
    std::string puzzle_image_path = "assets/backgrounds/vancouver_puzzle.png";
    std::string coin_sound_path = "sounds/jering.mp3";
    std::string click_sound_path = "sounds/click.mp3";
    // Where the save goes; empty: the per-user default.
    std::string save_path;

    MainGame();

    void _ready() override;
    void _process(double delta) override;

    void release_after_intro_handoff();

    // The flows behind the buttons, dialogs and timers.
    void on_start_pressed();
    void on_stop_pressed();
    void on_continue_pressed();
    void on_account_pressed();
    void on_language_selected(int index);
    void on_register_submit();
    void offer_choose(OfferChoice choice);
    void game_tick();
    void animate_welcome();

    // The jigsaw's input on one piece and the rules it reports to.
    void on_piece_gui_input(const eng::Ref<eng::InputEvent>& event, eng::TextureButton* piece);
    void on_puzzle_completed();
    void apply_wrong_drop();

    const LegacyState& state() const { return state_; }
    LegacyState& state_for_tests() { return state_; }
    const std::vector<eng::TextureButton*>& pieces() const { return pieces_; }
    eng::Panel* puzzle_frame() const { return frame_; }
    eng::CanvasLayer* ui_layer() const { return ui_layer_; }
    eng::AcceptDialog* register_dialog() const { return register_dialog_; }
    eng::AcceptDialog* account_dialog() const { return account_dialog_; }
    eng::AcceptDialog* offer_dialog() const { return offer_dialog_; }
    eng::Button* flag_button() const { return flag_button_; }
    eng::OptionButton* language_list() const { return language_list_; }
    eng::Label* status_value(const std::string& title) const;
    std::vector<eng::AcceptDialog*> open_notices() const;
    const GridLayout& grid() const { return grid_; }
    eng::CanvasItem* welcome_background() const { return welcome_bg_.get(); }
    eng::CanvasItem* city_background() const { return city_bg_.get(); }
    void set_rng_seed(std::uint64_t seed) { rng_.set_seed(seed); }

    // The 120 names of the language list.
    static std::vector<std::string> language_names();

private:
    static void bind_members(eng::ClassInfo& c);

    // Screen (main_game_screen.cpp).
    void resolve_or_create_backgrounds();
    void build_interface();
    void build_dialogs();
    void apply_fullscreen_layout();
    void position_ui();
    void position_puzzle_frame();
    bool intro_is_visible() const;
    void show_welcome();
    void hide_welcome();
    void refresh_all_ui();
    void flash_frame();
    eng::Vector2 viewport_size() const;

    // Flows and rules (main_game.cpp).
    void load_progress();
    void save_progress();
    void log(const std::string& message);
    void refresh_question_line();
    void popup_info(const std::string& title, const std::string& body);
    void show_events(const std::vector<RuleEvent>& events);
    void begin_play(const std::string& log_line);
    void open_offer(const ClaimOffer& offer);

    // Jigsaw (main_game_jigsaw.cpp).
    void setup_puzzle();
    void try_snap_piece(eng::TextureButton* piece);
    void on_piece_locked(eng::TextureButton* piece);
    bool is_puzzle_complete() const;

    LegacyState state_;
    // The save file at save_path, opened at the first load or save.
    std::optional<LegacySaveFile> save_file_;
    LegacySaveFile& save_file();
    QuestionLists questions_;
    eng::Rng rng_;

    eng::WeakRef<eng::CanvasItem> welcome_bg_;
    eng::WeakRef<eng::CanvasItem> city_bg_;
    eng::CanvasLayer* ui_layer_ = nullptr;
    eng::Control* ui_root_ = nullptr;
    eng::Control* top_buttons_ = nullptr;
    eng::Control* bottom_locale_ = nullptr;
    eng::Control* left_status_ = nullptr;
    eng::Label* welcome_label_ = nullptr;
    eng::Label* subtitle_label_ = nullptr;
    eng::Control* puzzle_container_ = nullptr;
    eng::Panel* frame_ = nullptr;
    eng::Control* pieces_layer_ = nullptr;
    eng::OptionButton* language_list_ = nullptr;
    eng::Button* flag_button_ = nullptr;
    std::vector<std::pair<std::string, eng::Label*>> status_values_;
    eng::AcceptDialog* register_dialog_ = nullptr;
    std::vector<eng::Control*> register_fields_;  // the eight inputs in order
    eng::AcceptDialog* account_dialog_ = nullptr;
    eng::AcceptDialog* offer_dialog_ = nullptr;
    eng::RichTextLabel* offer_text_ = nullptr;
    ClaimOffer pending_offer_;
    eng::WeakRef<eng::Node> speech_child_;
    double welcome_time_ = 0.0;

    GridLayout grid_;
    std::vector<eng::TextureButton*> pieces_;
    bool dragging_ = false;
    eng::WeakRef<eng::TextureButton> drag_piece_;
    eng::Vector2 drag_offset_;
};

}  // namespace game::legacy
