// StarlingmoorGameController: the home-hub controller at
// MainGame/StarlingmoorRoot of the runtime scene. It stays hidden and idle
// until the intro hands over, then builds its overlay (top bar, HUD, status
// line), the home hub and the two puzzle setup pages on its own drawing
// layer. Its C++ is split by concern over the files of game/hub/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/core/variant.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/renderer.h"
#include "engine/render/style_box_flat.h"
#include "engine/render/texture.h"
#include "engine/scene/coroutine.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/control.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "engine/video/video_decoder.h"
#include "game/hub/packaged_puzzle_pictures.h"
#include "game/hub/review_link.h"
#include "game/review/review_practice.h"
#include "game/wordhelp/controller_word_help.h"

namespace eng {
class InputEvent;
class Timer;
class Tween;
}

namespace game::hub {

class StarlingmoorGameController : public eng::Control {
    ENG_CLASS(StarlingmoorGameController, eng::Control)

public:
    template <class T>
    using Ref = eng::WeakRef<T>;

    // ---- settings ----
    bool debug_prints = true;
    std::string background_page_path;
    std::string intro_root_search_from = "/root/qbk_root_master";
    std::string title_text = "STARLING MOOR PLAY";
    std::string initial_score_text = "0";
    std::string initial_wallet_text = "$0.00";
    std::string initial_bank_text = "$0.00";
    std::string initial_progress_text = "0%";
    std::string puzzle_image_path = "res://assets/backgrounds/puzzle/puzzle01.jpg";
    int puzzle_image_count = kPackagedPuzzlePictureCount;
    double puzzle_auto_advance_delay = 1.1;
    int solved_puzzles_per_reward_batch = 10;
    double reward_per_batch_cents = 0.1;
    double wrong_click_penalty_cents = 0.1;
    int score_reward_per_puzzle = 1;
    bool micro_economy_enabled = true;
    int micro_points_per_puzzle = 10;
    double qbk_reward_cinematic_video_show_seconds = 3.2;
    int qbk_selected_piece_count = 24;
    std::string qbk_selected_piece_style = "classic";
    std::string qbk_selected_background_theme = "mint";
    std::string qbk_selected_puzzle_size_mode = "auto_fullscreen";
    std::string qbk_visual_panel_side = "left";
    bool qbk_visual_panel_auto_hide_on_puzzle_start = true;
    std::string kids_visual_card_system_script_path = "scripts/KidsVisualCardSystem";
    std::string pronunciation_audio_manager_script_path = "scripts/PronunciationAudioManager";
    std::string dictionary_visual_panel_script_path = "scripts/DictionaryVisualPanel";
    std::string reward_feedback_system_script_path = "scripts/RewardFeedbackSystem";
    std::string mobile_ux_polish_manager_script_path = "scripts/MobileUXPolishManager";
    std::string daily_loop_manager_script_path = "scripts/DailyLoopManager";
    std::string onboarding_cinematic_director_script_path = "scripts/OnboardingCinematicDirector";
    std::string global_visual_dictionary_engine_script_path = "scripts/GlobalVisualDictionaryEngine";
    bool qbk_global_music_enabled = true;
    bool qbk_global_music_initially_on = true;
    double qbk_global_music_volume_db = -24.0;
    std::string qbk_global_music_file_path = "res://assets/audio/voice/happy_adveture.mp3";
    bool qbk_global_music_button_visible = true;
    eng::Vector2 qbk_global_music_button_size{74, 58};
    eng::Vector2 qbk_global_music_button_margin{18, 18};
    std::string qbk_global_music_bus = "Master";
    std::string save_file_path = "user://quillbrook_profile.cfg";
    std::string qbk_api_prefix = "/wp-json/quillbrook/v1";
    double qbk_request_timeout_sec = 15.0;
    std::string dictionary_auto_scan_folder_path = "res://data/dictionary/";
    bool dictionary_enable_folder_scan = false;
    bool dictionary_server_translate_enabled = true;
    std::string dictionary_server_translate_route = "/dictionary/translate";
    std::string dictionary_server_cache_file_path = "user://quillbrook_dictionary_server_cache.json";
    double dictionary_server_request_timeout_sec = 8.0;

    // The request-signing secret has no value in code or packaged files: it
    // is read at run time from this setting (or its QBK_SETTING_ environment
    // variable) and never logged. The administrator's credential lives only
    // on the server.
    static constexpr std::string_view kHmacSecretSetting = "quillbrook/security/hmac_secret";
    std::string qbk_hmac_secret() const;
    std::string qbk_api_base_url() const;

    // ---- constants ----
    static constexpr int QBK_PAGE_ACTION_LOCK_MS_AAA = 1200;
    static constexpr int QBK_START_LOCK_STALE_MS = 5000;
    static constexpr std::string_view QBK_LANGUAGE_ROUTE_LAW_ID_AAA = "LANGUAGE_ROUTE_13A_520_AZ_ROUNDS_V2";
    static const std::vector<int>& QBK_PUZZLE_VISUAL_COUNTS();
    static const std::vector<std::string>& QBK_PUZZLE_VISUAL_STYLES();
    static const std::vector<std::string>& QBK_PUZZLE_VISUAL_THEMES();
    static const std::vector<std::string>& QBK_PUZZLE_SIZE_MODES();
    static const eng::Color QBK_GLOBAL_RELEASE_PANEL_AAA;
    static const eng::Color QBK_GLOBAL_RELEASE_GOLD_AAA;

    // ---- state read by name ----
    std::string _qbk_selected_puzzle_mode = "language";
    int _puzzle_completed_total = 0;
    int _current_question_index = 0;
    int _qbk_active_index_authority_aaa = -1;
    int _daily_seconds_used = 0;
    int _puzzle_cycle_index = 0;
    int _puzzle_in_play_number = 0;  // the start index handed to the session: the puzzle's place on its route
    int route_puzzle_number() const;
    int _score_amount = 0;
    double _wallet_amount = 0.0, _bank_amount = 0.0;
    int _qbk_language_route_position_aaa = 0;
    std::string _selected_country_code = "CA";
    std::string _selected_locale_code = "en";
    // The country last saved on the LANGUAGE screen: the account's country
    // (above) may be another one, and does not choose the language.
    std::string _language_country_code;
    // The country the language controls show: one whose language the game speaks.
    std::string language_country_code() const;
    std::string account_key, device_id, global_user_id;

    // ---- start-up ----
    void _ready() override;
    void _connect_intro_handoff_sources();
    eng::Task _on_intro_handoff_requested(eng::Node* source_node);
    eng::Task _qbk_initialize_after_intro_handoff_aaa();
    void _build_country_indexes();
    void _qbk_enter_home_first_page_aaa();
    eng::Task _qbk_finish_post_home_deferred_boot_aaa();
    // The setup panel's world page, the first page PUZZLE shows, is laid out
    // and its pixels made over the hub's quiet frames, a little a frame, so
    // the first PUZZLE costs what a later one does.
    eng::Task ready_world_page_pixels();
    // PUZZLE before that is done: the page's missing pixels, laid out as it
    // will show, are painted on the paint threads while the hub's frames go
    // on, and the page opens once they are all in (a few frames later), so
    // no frame paints the whole page.
    static constexpr std::chrono::milliseconds kWorldPagePaintSlice{2};  // a frame's share of the main thread's texts
    static constexpr int kWorldPagePaintRounds = 3;
    eng::PixelsAhead world_page_pixels_left();
    eng::Task open_world_page_once_painted(eng::PixelsAhead pixels);
    bool world_page_opening() const { return _world_page_opening; }
    bool handoff_seen() const { return _handoff_seen; }
    bool boot_complete() const { return _qbk_post_intro_boot_complete_aaa; }
    bool deferred_boot_complete() const { return _qbk_post_home_deferred_boot_complete_aaa; }
    const std::vector<Ref<eng::Node>>& intro_sources() const { return _intro_sources; }

    // ---- overlay and HUD ----
    void _build_runtime_overlay();
    void _qbk_build_back_home_button_aaa();
    void _qbk_finalize_stage2_asset_hud_aaa();
    void _qbk_apply_asset_hud_labels_aaa() { _qbk_finalize_stage2_asset_hud_aaa(); }
    void _qbk_force_home_gold_white_strip_final_aaa();
    void _qbk_force_home_gold_white_tree_aaa(eng::Node* node, const eng::Color& gold, const eng::Color& dark_outline);

    // ---- widget kit and public panel operations ----
    static eng::Color _qbk_rainbow_color_for_text(const std::string& caption);
    static eng::Ref<eng::StyleBoxFlat> _qbk_make_glossy_button_style(const eng::Color& color, bool pressed = false);
    eng::Button* _make_top_button(const std::string& caption);
    eng::Button* _make_button(const std::string& caption, eng::Vector2 minimum_size);
    eng::Label* _make_caption(const std::string& text);
    eng::Label* _make_value_label(const std::string& text);
    void _qbk_force_requested_ui_final_corrected_aaa();
    eng::Task _qbk_force_requested_ui_final_corrected_deferred_aaa();
    void _auto_apply_device_defaults();
    void show_panel();
    void hide_panel();
    void update_hud(const std::string& score, const std::string& wallet, const std::string& bank,
                    const std::string& progress);
    bool has_profile() const;
    void set_account_first_name_input(eng::Control* input) { _first_name_input = input; }
    static std::string _qbk_normalize_email_text(const std::string& raw);
    void set_status(const std::string& text);
    std::string status_text() const;
    // A save that did not reach the disk: the notice leads the status line,
    // whatever else it says, until a save succeeds (empty then).
    void set_save_failure_notice(const std::string& notice);

    // ---- home hub ----
    void _qbk_build_home_hub_panel_aaa();
    eng::Task _qbk_open_home_hub_one_frame_aaa();
    void _qbk_open_home_hub_aaa();
    void _qbk_close_home_hub_aaa();
    void _qbk_home_open_review_aaa();
    void _qbk_home_rewards_status_aaa();
    void _qbk_hide_home_panels_before_runtime_action_aaa();
    void _on_dictionary_button_pressed();
    void _on_language_button_pressed();
    void _on_account_pressed();

    // ---- icons and big buttons ----
    static std::string _qbk_export_safe_icon_svg_aaa(const std::string& icon_key);
    eng::Ref<eng::Texture2D> _qbk_export_safe_icon_texture_aaa(const std::string& icon_key);
    eng::Control* _qbk_create_export_safe_icon_node_aaa(const std::string& icon_key, eng::Vector2 icon_size);
    void _qbk_attach_export_safe_icon_to_home_button_aaa(eng::Button* button, const std::string& icon_key);
    eng::Button* _qbk_make_home_big_button_aaa(const std::string& text, const eng::Color& color);
    eng::Button* _qbk_make_world_card_button_aaa(const std::string& icon_key, const std::string& title,
                                                 const std::string& subtitle, const eng::Color& color);
    static void _qbk_world_card_readability_release_polish_aaa(eng::Control* card);
    static std::string _qbk_wrap_button_text_for_square_aaa(const std::string& text, int line_limit = 28);
    static eng::Vector2 _qbk_text_fit_button_size_aaa(const std::string& = "", double = 1.0) { return {420, 150}; }
    static void _qbk_apply_text_fit_button_size_aaa(eng::Button* button, double scale_factor = 1.0);
    int icon_cache_size() const { return int(_qbk_export_safe_icon_cache_aaa.size()); }

    // ---- page lock, START acknowledgement, home panel style ----
    bool _qbk_try_page_action_lock_aaa(const std::string& reason, int hold_ms = QBK_PAGE_ACTION_LOCK_MS_AAA);
    void _qbk_release_page_action_lock_aaa(const std::string& reason = "");
    void _qbk_release_page_action_lock_deferred_aaa(const std::string& reason);
    void _qbk_ensure_start_confirm_overlay_aaa();
    void _qbk_show_start_confirm_overlay_aaa();
    void _qbk_hide_start_confirm_overlay_aaa();
    eng::Task _qbk_ready_start_confirm_overlay_aaa();
    void _qbk_show_start_touch_ack_aaa();
    void _qbk_restore_start_touch_ack_aaa();
    static eng::Ref<eng::StyleBoxFlat> _qbk_make_start_ack_style_aaa(const eng::Color& bg, const eng::Color& border,
                                                                     bool pressed_depth = false);
    static void _qbk_lock_button_group_mouse_aaa(const std::vector<eng::Node*>& buttons, bool locked);
    void _qbk_lock_home_and_setup_buttons_aaa(bool locked);
    static eng::Ref<eng::StyleBoxFlat> _qbk_make_home_panel_style_aaa();
    bool page_lock_held() const { return _qbk_page_action_lock_aaa; }
    const std::string& page_lock_reason() const { return _qbk_page_action_lock_reason_aaa; }
    bool start_ack_active() const { return _qbk_start_touch_ack_active_aaa; }

    // ---- puzzle setup pages ----
    void _qbk_build_puzzle_select_panel_aaa();
    void _qbk_open_puzzle_select_panel_aaa();
    void show_puzzle_select_panel();
    void _qbk_show_puzzle_world_page_aaa();
    void _qbk_show_puzzle_options_page_aaa();
    void _qbk_close_puzzle_select_panel_aaa();
    void _qbk_select_piece_count_aaa(int count_value);
    void _qbk_select_piece_style_aaa(const std::string& style_key);
    void _qbk_select_background_theme_aaa(const std::string& theme_key);
    void _qbk_select_puzzle_size_mode_aaa(const std::string& size_key);
    void _qbk_select_puzzle_mode_custom_aaa(const std::string& mode_key, const std::string& mode_title);
    void _qbk_apply_selected_puzzle_mode_label_aaa(const std::string& mode_title = "");
    void _qbk_refresh_puzzle_visual_side_panel_aaa();
    std::string _qbk_puzzle_setup_status_text_aaa() const;
    static std::string setup_status_text(const std::string& world, int piece_count, const std::string& piece_style,
                                         const std::string& size_mode);
    // The selection line with each world, its other choices the widest at
    // `font`: the room the hub keeps for it whatever is chosen.
    static std::vector<std::string> widest_setup_status_texts(int font);
    static std::string _qbk_puzzle_mode_title_aaa(const std::string& mode_key);
    eng::Dictionary puzzle_visual_config() const;
    void _qbk_apply_puzzle_visual_preferences_aaa(eng::Node* board, bool rebuild_now = false);
    eng::Button* _qbk_make_visual_chip_aaa(const std::string& label_text);
    eng::Label* _qbk_make_setup_section_title_aaa(const std::string& title_text_value);
    void _qbk_apply_setup_font_32_white_shadow_aaa(eng::Node* node);
    void _qbk_force_only_2_3_red_aaa(eng::Node* node);
    void _qbk_hide_puzzle_visual_panel_for_gameplay_aaa();
    void _qbk_show_puzzle_visual_panel_before_gameplay_aaa();
    static void _qbk_apply_a22_big_touch_button_aaa(eng::Button* button, eng::Vector2 size_value, int font_size);

    // ---- interface texts, flags and language ----
    std::string _qbk_ui_text(const std::string& key, const std::string& locale_code);
    static std::string _qbk_locale_base(const std::string& locale_code);
    void _qbk_request_remote_i18n(const std::string& locale_code);
    eng::Ref<eng::Texture2D> _qbk_get_flag_texture(const std::string& country_code);
    void _qbk_request_flag_texture(const std::string& country_code);
    static std::string _qbk_flag_from_country_code(const std::string& country_code);
    void _refresh_language_ui();
    // A key's text in the player's locale; whether that locale reads right to left.
    std::string ui_text(const std::string& key);
    bool reads_right_to_left() const;
    void relabel_home_screens();
    // START, STOP, RESUME, MY ACCOUNT, LEARN ENGLISH, DICTIONARY and LANGUAGE in the player's language.
    void label_top_bar_buttons();
    void _apply_locale_from_country(const std::string& country_code);
    // The interface locale set, its texts fetched and shown, language_changed told.
    void _qbk_apply_locale_code(const std::string& locale);
    void _save_language_selection();
    std::string _get_country_name(const std::string& code) const;
    std::string _get_country_label(const std::string& code) const;

    // ---- word help: dictionary bridge, word keys and piece hints (game/wordhelp) ----
    std::string dictionary_en_json_path = "data/dictionary/quillbrook_dictionary_en.json";
    std::string dictionary_localized_json_path = "data/dictionary/quillbrook_dictionary_localized.json";
    std::string dictionary_translation_bank_json_path = "data/dictionary/quillbrook_dictionary_translation_bank.json";
    std::string dictionary_final_merged_json_path =
        "data/dictionary/quillbrook_dictionary_final_merged_13lang_v3_min.json";
    std::string dictionary_legacy_616_json_path = "data/dictionary/quillbrook_dictionary_13lang_616_merged_full_v1.json";
    static constexpr double HINT_IDLE_TRIGGER = 3.0;
    static constexpr int HINT_ERROR_TRIGGER = 3;
    std::string _normalize_dictionary_word(const std::string& raw_word) const;
    std::string _dictionary_lookup_base_key(const std::string& word_key) const;
    bool _dictionary_word_is_known(const std::string& word_key) const;
    std::string _fallback_dictionary_meaning(const std::string& word_key) const;
    std::string _build_first_dictionary_example(const std::string& word_key) const;
    std::string _build_canadian_idiom_dictionary_example_aaa(const std::string& word_key) const;
    void _load_dictionary_json_files();
    const eng::Dictionary& dictionary_entries_runtime() const { return _word_help.entries_runtime; }
    const eng::Dictionary& dictionary_localized_runtime() const { return _word_help.localized_runtime; }
    void _show_dictionary_entry(const std::string& raw_word);
    void _show_dictionary_panel();
    void _hide_dictionary_panel();
    void _on_dictionary_word_long_pressed(const std::string& word);
    void _on_dictionary_word_press_started(const std::string& word);
    // The word key the drawer opens for a word from the board (or the review's word).
    std::string _dictionary_entry_key(const std::string& raw_word);
    void _bind_active_puzzle_board(eng::Node* board);
    std::string _dictionary_effective_locale_code() const;
    static std::string _dictionary_language_display_name(const std::string& locale_code);
    static std::string _qbk_escape_bbcode(const std::string& raw_text);
    void _qbk_bind_dictionary_home_return_signal_aaa(eng::Node* visual_panel);
    void _qbk_on_dictionary_visual_visibility_changed_aaa();
    void _qbk_schedule_dictionary_home_warmup_aaa();
    eng::Task _qbk_run_dictionary_home_warmup_aaa();
    eng::Node* _qbk_get_global_visual_dictionary_engine_aaa();
    eng::Node* _qbk_get_dictionary_visual_panel_aaa();
    void _qbk_dictionary_boot_skip_heavy_merge_aaa();
    // The server word translation child, made on first use; none when its
    // component is missing. It is given the dictionary locale and the
    // player's country before every question.
    eng::Node* _qbk_get_server_word_translation_aaa();
    std::string _get_localized_dictionary_meaning(const std::string& word_key,
                                                  const std::string& fallback_english_meaning);
    void _dictionary_load_server_translation_cache();
    void _on_server_word_translation_cached(const std::string& word_key, const std::string& language,
                                            const std::string& translation);
    void _show_dictionary_panel_placeholder();
    const std::string& dictionary_last_word_key() const { return _word_help.last_word_key; }
    bool dictionary_home_return_armed() const { return _qbk_dictionary_home_return_armed_aaa; }
    bool dictionary_home_warmup_complete() const { return _word_help.home_warmup_complete; }

    // ---- world choice and the START road ----
    void _qbk_select_puzzle_mode_psychology_aaa();
    void _qbk_select_puzzle_mode_english_aaa();
    void _qbk_select_puzzle_mode_simple_aaa();
    void _qbk_select_puzzle_mode_nature_aaa();
    void _qbk_start_from_puzzle_setup_aaa();
    eng::Task _qbk_start_after_feedback_frame_aaa();
    void _qbk_start_from_puzzle_setup_impl_aaa();
    void _qbk_enter_exclusive_puzzle_runtime_start_aaa();

    // ---- activation pipeline ----
    static constexpr int QBK_FAST_START_FIT_REUSE_MS_AAA = 1500;
    static constexpr int QBK_START_VISIBLE_TARGET_MS_AAA = 1000;
    void _activate_puzzle_gameplay();
    void _qbk_refresh_fast_start_runtime_cache_aaa();
    void _qbk_apply_universal_puzzle_viewport_fit_once_aaa();
    std::string _qbk_fast_start_fit_signature_now_aaa() const;
    bool _qbk_start_session_manager_final(eng::Node* session, eng::Node* board);
    eng::Node* _qbk_ensure_runtime_session_manager_final(eng::Node* session, eng::Node* board);
    void _qbk_apply_home_setup_to_mode_owner_aaa(eng::Node* session, eng::Node* board);
    eng::Node* _qbk_find_puzzle_session_manager_final() const;
    eng::Node* _qbk_find_puzzle_generator_mode_owner_aaa(eng::Node* session = nullptr) const;
    static eng::Node* _qbk_find_node_by_name_recursive_aaa(eng::Node* start, const std::string& name);
    int _get_profile_age_safe();
    void _qbk_apply_5sec_boot_warmup_budget_aaa(const std::string& reason = "unknown");
    eng::Task _qbk_run_warmup_after_start_up_aaa(Ref<eng::Node> target);
    static void _qbk_set_generator_property_if_exists_aaa(eng::Node* generator, std::string_view property,
                                                          const eng::Variant& value);
    static bool _object_has_property(const eng::Object* object, std::string_view name);
    bool language_world_selected() const;
    // The guide and the screens other subsystems hang on the controller
    // (account, language, lesson), each that exists.
    std::vector<eng::Control*> side_screens() const;

    // ---- live board mount ----
    eng::Control* _ensure_live_puzzle_foreground_host_final(eng::Node* base = nullptr);
    eng::Control* _resolve_live_mount_parent_final(eng::Node* board = nullptr);
    void _qbk_mount_board_to_live_surface_final(eng::Node* board, eng::Node* desired_parent);
    static void _qbk_force_canvas_subtree_visible_final(eng::Node* node, int minimum_z);
    static void _qbk_force_foreground_layer(eng::Node* node, int z_value);
    static void _qbk_reveal_branch(eng::Node* node);
    void _qbk_prepare_puzzle_board_paths(eng::Node* board);
    static void _qbk_apply_soft_puzzle_motion_request_aaa(eng::Node* board);
    static void _qbk_nudge_runtime_preview_sample_aaa(eng::Node* board);
    static eng::Node* _qbk_find_child_by_name_contains_aaa(eng::Node* node, const std::string& key, int depth);
    void _qbk_force_kill_intro();
    static void _qbk_disable_tree_recursive(eng::Node* node);
    void _qbk_prepare_puzzle_board_texture(eng::Node* board);
    eng::Ref<eng::Texture2D> _qbk_find_fallback_puzzle_texture() const;
    static bool _qbk_can_build_puzzle_board(eng::Node* board);
    eng::Task _qbk_wake_board_final(eng::Node* board);
    static eng::Node* _find_node_by_name(eng::Node* root, const std::string& name);
    void _qbk_update_wallet_ui();
    void _qbk_apply_centered_puzzle_layout(eng::Node* board);
    void _qbk_recenter_existing_puzzle(eng::Node* board);
    // How far the centred layout moved the picture and the tray.
    struct CentredBoardMove {
        eng::Vector2 picture, tray;
    };
    std::optional<CentredBoardMove> centre_board_layout(eng::Node* board) const;
    eng::Node* active_board() const { return _active_puzzle_board.get(); }
    eng::Node* active_session() const { return _active_puzzle_session.get(); }

    // ---- START, game loop and completion ----
    static constexpr double QBK_START_VERIFY_INTERVAL_SECONDS_AAA = 0.016;
    static constexpr int QBK_START_VERIFY_MAX_PASSES_AAA = 120;
    static constexpr double QBK_DEVICE_POLISH_VIEWPORT_DELTA_AAA = 12.0;
    static constexpr std::int64_t QBK_DEVICE_POLISH_REFRESH_MS_AAA = 3600000;
    static constexpr double PROGRESS_POLL_SECONDS = 0.12;
    void _on_start_pressed();
    void _qbk_finish_noncritical_start_ui_aaa();
    eng::Task finish_noncritical_start_ui_later();
    eng::Task _qbk_universal_start_verify(int pass = 0);
    bool _qbk_live_puzzle_has_visible_pieces() const;
    void _process(double delta) override;
    void _on_active_puzzle_completed();
    // The bound board's celebration began: the completion is taken in the
    // frames after its parts, a step a frame, instead of at the next poll.
    void on_board_celebration_started();
    eng::Task complete_after_celebration(std::uint64_t bind_serial);
    bool begin_completion();
    void run_completion_step(int step);
    eng::Task _qbk_return_to_home_after_completion_aaa(std::uint64_t bind_serial, int home_return_serial);
    void qbk_on_player_action();
    void qbk_on_wrong_drop();
    void _trigger_soft_hint();
    void _trigger_strong_hint();
    void _trigger_auto_guide();
    eng::Node* _find_random_unlocked_piece();
    void _highlight_piece(eng::Node* piece, bool strong = false);
    double hint_idle_time() const { return _word_help.hint_idle_time; }
    int hint_error_count() const { return _word_help.hint_error_count; }
    void set_hint_seed(std::uint64_t seed) { _word_help.hint_rng.set_seed(seed); }
    bool _aaa_track_daily_play_time(double delta);
    static std::string _aaa_today_key();
    void _aaa_refresh_daily_window();
    static bool _aaa_economy_rules_active() { return false; }
    void _force_stop_daily_limit();
    void _update_runtime_hud_state(double progress_ratio);
    bool activation_running() const { return _puzzle_activation_started; }
    std::int64_t activation_started_ms() const { return _puzzle_activation_started_ms; }

    // ---- play controls ----
    static constexpr double RESET_RESTORE_SECONDS = 0.55;
    void _set_live_puzzle_learning_pause(bool should_hide_puzzle);
    void _on_stop_pressed();
    void _on_resume_pressed();
    eng::Task _on_reset_current_puzzle_pressed();
    void _on_cycle_timer_timeout();
    bool learning_pause_active() const { return _puzzle_hidden_for_learning_pause; }

    // ---- return home and world reset ----
    static constexpr int SWEEP_MAX_DEPTH = 90;
    void _qbk_return_to_home_from_anywhere_aaa();
    void _qbk_finish_home_return_cleanup_aaa(int cleanup_serial_aaa);
    void _qbk_hard_world_session_reset_aaa(const std::string& reason = "unknown");
    void _qbk_hard_clean_home_orphan_overlays_aaa();
    void _qbk_hard_clean_home_orphan_overlays_scan_aaa(eng::Node* node, int depth);
    void _qbk_show_bottom_back_home_button_aaa(bool should_show);
    eng::Button* back_home_button() const { return _qbk_back_home_button.get(); }
    eng::Button* top_home_button() const { return _qbk_home_button.get(); }
    eng::TextureRect* language_flag_icon() const { return _language_flag_icon.get(); }
    // The top of BACK HOME and of the MUSIC button for a viewport: pages
    // that share the screen with them end above it.
    double bottom_controls_top(eng::Vector2 view) const;

    // ---- persistent game music ----
    std::vector<std::string> qbk_global_music_fallback_file_paths{
        "res://assets/audio/voice/happy_adveture.mp3",        "res://assets/audio/music/happy_adveture.mp3",
        "res://assets/audio/happy_adveture.mp3",              "res://assets/audio/music/quillbrook_background.ogg",
        "res://assets/audio/music/background_music.ogg",      "res://assets/audio/music/game_music.ogg",
        "res://assets/audio/music/quillbrook_music.ogg",      "res://assets/audio/music/music.ogg",
        "res://assets/audio/background_music.ogg",            "res://assets/audio/game_music.ogg",
        "res://assets/audio/music/quillbrook_background.mp3", "res://assets/audio/music/background_music.mp3",
        "res://assets/audio/music/game_music.mp3"};
    void _qbk_ensure_global_music_runtime_aaa();
    void _qbk_finish_global_music_runtime_aaa();
    eng::Node* _qbk_global_music_persistent_parent_aaa();
    void _qbk_attach_global_music_player_to_persistent_root_aaa();
    std::shared_ptr<eng::AudioStream> _qbk_load_global_music_stream_direct_aaa() const;
    void _qbk_bind_global_music_stream_aaa();
    // The packaged track decodes on a worker from the cold boot on, while the
    // intro plays; the hand-over then only takes the finished stream.
    static void prefetch_global_music();
    eng::Task bind_global_music_once_decoded();
    bool _global_music_decode_awaited = false;
    void _qbk_adopt_working_intro_music_stream_aaa(const std::string& reason = "");
    static bool _qbk_audio_stream_is_playable_aaa(const std::shared_ptr<eng::AudioStream>& stream);
    // How much a player in the tree looks like the intro's background music.
    static int music_adoption_score(const std::string& node_path, const std::string& node_name,
                                    const std::string& stream_path, bool playing);
    void _qbk_keep_global_music_alive_aaa(const std::string& reason = "");
    void _qbk_apply_global_music_state_aaa(bool from_user = false);
    void _qbk_toggle_global_music_user_intent_aaa(const std::string& source = "button");
    void _qbk_on_global_music_button_gui_input_aaa(eng::InputEvent& event);
    void _qbk_on_global_music_button_pressed_aaa();
    void _qbk_build_global_music_button_aaa();
    void _qbk_update_global_music_button_layout_aaa();
    void _qbk_refresh_global_music_button_text_aaa();
    eng::AudioStreamPlayer* global_music_player() const { return _qbk_global_music_player.get(); }
    eng::Button* global_music_button() const { return _qbk_global_music_button.get(); }
    bool global_music_user_on() const { return _qbk_global_music_user_on; }
    const std::string& global_music_source() const { return _qbk_global_music_stream_source_path; }

    // ---- companion systems and runtime owners ----
    enum class Companion : int {
        kids_visual_card,
        pronunciation,
        dictionary_visual_panel,
        reward_feedback,
        mobile_ux_polish,
        daily_loop,
        onboarding,
    };
    static constexpr int kCompanionCount = 7;
    eng::Node* _qbk_load_external_engine_node_aaa(eng::Node* current_node, const std::string& script_path,
                                                  const std::string& node_name);
    // The companion's node, created on first use; none when its component is missing.
    eng::Node* companion(Companion which);
    eng::Node* _qbk_get_kids_visual_card_system_aaa() { return companion(Companion::kids_visual_card); }
    eng::Node* _qbk_get_pronunciation_audio_manager_aaa() { return companion(Companion::pronunciation); }
    eng::Node* _qbk_get_reward_feedback_system_aaa() { return companion(Companion::reward_feedback); }
    eng::Node* _qbk_get_mobile_ux_polish_manager_aaa() { return companion(Companion::mobile_ux_polish); }
    eng::Node* _qbk_get_daily_loop_manager_aaa() { return companion(Companion::daily_loop); }
    eng::Node* _qbk_get_onboarding_cinematic_director_aaa() { return companion(Companion::onboarding); }
    eng::Task _qbk_boot_aaa_experience_systems();
    void _qbk_apply_mobile_polish_external_aaa();
    std::string _qbk_daily_home_status_text_aaa();
    std::string _qbk_get_player_display_name_aaa();
    void _qbk_attach_runtime_owner_bridge_aaa();
    void _qbk_attach_runtime_owner_if_missing_aaa(eng::Node* parent_node, const std::string& owner_name,
                                                  const std::string& script_path);
    void _qbk_maybe_push_runtime_state_aaa(const std::string& reason = "runtime");
    void _qbk_mobile_tablet_runtime_polish_aaa();
    void _qbk_import_review_completed_snapshots_aaa(const eng::Array& items, bool replace_existing = false);
    void _qbk_import_review_memory_tail_aaa(const eng::Array& items);
    void _qbk_note_dictionary_word_seen_aaa(const std::string& word_key);
    const eng::Array& review_snapshots() { return review_practice()->snapshot_list(); }

    // ---- the review screen, a child the controller owns and hosts ----
    review::ReviewPractice* review_practice();
    // The review screen's panel once it is built; nullptr before.
    eng::Panel* review_panel() const;
    void _on_learn_button_pressed();
    std::string _qbk_review_active_dictionary_word_aaa();
    std::string _get_current_lesson_word();
    // The age from the account screen's AGE entry; 12 when unknown.
    int player_age() const;
    // The board of the fixed puzzle tree, once play has looked it up.
    eng::Node* fixed_board() const { return _fast_start.board.get(); }
    // The word the drawer shows again on a language change.
    void note_drawer_word(const std::string& word) { _word_help.last_word_key = word; }
    const eng::Dictionary& weak_word_memory() const { return _qbk_weak_word_memory_aaa; }
    void restore_weak_word_memory(eng::Dictionary memory) { _qbk_weak_word_memory_aaa = std::move(memory); }

    // ---- country selection, picture cycle and current sentence ----
    void _select_age_option(int age_value);
    void _select_country_everywhere(const std::string& country_code);
    void _init_puzzle_cycle_data();
    std::string _get_current_puzzle_path();
    std::string _get_current_sentence_text() const;
    std::string _qbk_get_primary_email() const;
    static eng::PackedStringArray _build_current_sentence_words(int piece_count);
    int _get_live_piece_target_count() const;
    void _qbk_apply_sentence_payload_to_board(eng::Node* board);
    std::vector<std::string> _puzzle_paths;

    // ---- device profile and responsive layout passes ----
    static constexpr std::int64_t QBK_TOUCH_POLISH_MIN_REPEAT_MS_AAA = 60000;
    static eng::Dictionary _qbk_device_profile_aaa(eng::Vector2 viewport_size, bool mobile_os);
    eng::Dictionary device_profile_now() const;
    void _qbk_apply_universal_puzzle_viewport_fit_aaa();
    // Tells the board in play what the live screen keeps for itself.
    void _qbk_push_live_screen_aaa();
    void _apply_hud_clean_mobile_polish();
    void _qbk_apply_mobile_tablet_touch_polish_controller_aaa(eng::Vector2 view, bool phone, bool tablet);
    void _apply_mobile_ui_final_polish(eng::Vector2 view, bool phone, bool tablet);

    // ---- touch pass and page background ----
    static const eng::Color QBK_GLOBAL_RELEASE_BG_PISTACHIO_AAA;
    static eng::Color _qbk_visual_background_color_aaa(const std::string& theme_key);
    void _qbk_build_puzzle_visual_side_panel_aaa();
    void _qbk_android_touch_controls_rescue_aaa();

    // ---- release theme, readability and high-contrast passes ----
    static constexpr bool QBK_GLOBAL_RELEASE_POLISH_FINAL_AAA = true;
    // HOME's height (the touch pass's least, lower on a short window) and what HOME takes at the top.
    static double top_home_height(eng::Vector2 view);
    static double top_bar_height(eng::Vector2 view) { return 6 + top_home_height(view) + 6; }
    static const eng::Color QBK_GLOBAL_RELEASE_BLUE_AAA, QBK_GLOBAL_RELEASE_WHITE_TEXT_AAA, QBK_GLOBAL_RELEASE_TEXT_AAA,
        QBK_GLOBAL_RELEASE_OUTLINE_AAA;
    static eng::Ref<eng::StyleBoxFlat> _qbk_global_release_button_style_aaa(const eng::Color& base_color,
                                                                            bool pressed = false);
    // The release look on a button, filled with `fill` (the release blue
    // unless a button has a colour of its own, as a world card does).
    static void _qbk_global_release_apply_button_aaa(eng::Button* btn, double min_w, double min_h, int font_size,
                                                     const eng::Color& fill = QBK_GLOBAL_RELEASE_BLUE_AAA);
    static void _qbk_global_release_apply_label_aaa(eng::Label* lbl, int font_size, bool title = false);
    void _qbk_global_release_polish_tree_aaa(eng::Node* node);
    void _qbk_global_release_apply_final_publish_polish_aaa();
    void _qbk_apply_final_text_readability_polish_aaa();
    // Runs the readability pass at this frame's deferred step; until then a
    // pass asked for directly is left to it (see the pass).
    void queue_readability_pass();
    void run_readability_pass(bool with_hub_screens);
    void restyle_hub_screens();
    bool hub_screens_hidden() const;
    eng::Task restyle_hidden_hub_screens_later();
    // Without the hub screens: the HUD, the status line and the mode label only.
    void _qbk_apply_high_contrast_text_surface_polish_aaa(bool with_hub_screens = true);
    void _qbk_polish_text_contrast_tree_only_aaa(eng::Node* node, const eng::Color& strong_text,
                                                 const eng::Color& strong_outline, const eng::Color& title_text_color,
                                                 const eng::Color& title_outline);

    // ---- how-to-use guide ----
    void _qbk_show_how_to_use_panel_aaa();
    void _qbk_close_how_to_use_panel_aaa();
    void _qbk_how_to_use_dictionary_meta_clicked_aaa(const eng::Variant& meta);
    void _qbk_apply_how_to_use_zoom_aaa();
    void _qbk_cycle_how_to_use_zoom_aaa();
    void _qbk_how_to_use_touch_zoom_gui_input_aaa(eng::InputEvent& event);
    // `receiver` is the control whose input this is; a handled event goes no further.
    void _qbk_how_to_use_scroll_gui_input_aaa(eng::InputEvent& event, eng::Control* receiver);
    eng::Control* how_to_use_panel() const { return _qbk_how_to_use_panel.get(); }
    eng::RichTextLabel* how_to_use_text() const { return _qbk_how_to_use_text_ref_aaa.get(); }
    double how_to_use_zoom() const { return _qbk_how_to_use_font_scale_aaa; }

    // ---- reward celebration ----
    void _build_reward_cinematic_overlay();
    void _show_reward_cinematic_overlay();
    void _end_reward_feedback();
    // Gets the reward overlay's video ready, unseen, for the completion to come.
    void _prepare_reward_cinematic_overlay();
    static constexpr double kRewardVideoAfterStartSeconds = 1.0;
    eng::Task _prepare_reward_video_after_start(std::uint64_t bind_serial);
    void _prepare_reward_video();
    void _ready_reward_cinematic_overlay();
    void _ready_reward_once_per_completion();
    void _hide_reward_cinematic_overlay();
    void _hide_reward_cinematic_overlay_now();
    // Panel box and fonts for a phone or a larger screen.
    void fit_reward_cinematic_overlay(bool phone);
    eng::Control* reward_cinematic_panel() const { return _reward_cinematic_panel.get(); }

    // ---- money units, learning points and the activity log ----
    static constexpr int MONEY_UNITS_PER_DOLLAR = 1000;
    static constexpr int MONEY_UNITS_PER_CENT = 10;
    static constexpr int STARTER_DISPLAY_UNITS_DEFAULT = 5000;
    static constexpr std::size_t ACTIVITY_LOG_MAX_LINES = 120;
    static double _units_to_dollars(int units);
    static int _dollars_to_units(double amount);
    static int _cents_to_units(double amount_cents);
    int _get_display_units() const;
    void _sync_legacy_amounts_from_units();
    static std::string _format_money_units(int units);
    static std::string _format_money(double value);
    int _reward_batch_units() const;
    double _reward_batch_dollars() const;
    int _wrong_penalty_units() const;
    double _wrong_penalty_dollars() const;
    int _puzzles_until_next_reward() const;
    void _micro_award_puzzle_points();
    void aaa_register_wrong_action(bool is_critical = false);
    void _on_wrong_puzzle_click();
    void _aaa_show_red_alert(const std::string& message);
    void _add_activity_entry(const std::string& message);
    static std::string activity_line(const std::string& stamp_utc, const std::string& message);
    const std::vector<std::string>& activity_log() const { return _activity_log; }
    void restore_activity_log(std::vector<std::string> log) { _activity_log = std::move(log); }

    // Play state.
    int _starter_display_units = STARTER_DISPLAY_UNITS_DEFAULT, _earned_units = 0, _display_bonus_units = 0,
        _bank_units = 0, _tiny_coin_units_buffer = 0;
    int _micro_reward_points_total = 0, _micro_reward_points_available = 0, _micro_last_checkpoint_puzzle_total = 0;
    int _qbk_start_request_serial_aaa = 0;
    bool _board_completion_seen = false;
    bool _completion_follows_celebration = false;  // the poll leaves the completion to it meanwhile
    eng::Callable _board_celebration_receiver;
    std::string _aaa_daily_limit_date;
    bool _aaa_daily_limit_reached = false;
    eng::Dictionary _qbk_saved_unfinished_board_state_aaa;
    eng::Dictionary _qbk_active_puzzle_payload_lock_aaa;
    int _qbk_active_puzzle_index_lock_aaa = -1;
    bool _qbk_active_puzzle_is_completed_aaa = false;

    // Widgets that tests and later screens reach.
    eng::Control* runtime_root() const { return _root.get(); }
    eng::Control* home_hub_panel() const { return _qbk_home_hub_panel.get(); }
    eng::Button* private_button() const { return _qbk_home_private_button.get(); }
    eng::Control* puzzle_select_panel() const { return _qbk_puzzle_select_panel.get(); }
    eng::Control* world_page() const { return _qbk_puzzle_world_page_aaa.get(); }
    eng::Control* options_page() const { return _qbk_puzzle_options_page_aaa.get(); }
    eng::Control* hud_strip() const { return _hud_strip.get(); }
    eng::Control* top_bar() const { return _top_bar.get(); }
    eng::Control* live_puzzle_host() const { return _runtime_puzzle_host.get(); }
    eng::Label* selection_line() const { return _qbk_selected_puzzle_mode_label.get(); }
    eng::Label* home_selection_line() const { return _qbk_home_selection_label.get(); }
    eng::Label* status_line() const { return _status_label.get(); }
    eng::Label* home_hub_title() const { return _qbk_home_hub_title.get(); }
    eng::ColorRect* page_background() const { return _bg_rect.get(); }
    std::vector<eng::Button*> home_buttons() const;
    std::vector<eng::Button*> world_cards() const;
    std::vector<eng::Button*> piece_count_chips() const;
    std::vector<eng::Button*> piece_style_chips() const;
    eng::Button* setup_button(std::string_view which) const;
    std::string hud_value(std::string_view which) const;
    eng::Control* start_confirm_panel() const { return _qbk_start_confirm_panel_aaa.get(); }
    eng::CanvasLayer* start_confirm_layer() const { return _qbk_start_confirm_layer_aaa.get(); }

private:
    static void bind_members(eng::ClassInfo& c);
    static void bind_word_help(eng::ClassInfo& c);
    static void bind_server_translation(eng::ClassInfo& c);
    void log_line(const std::string& line) const;
    void defer(std::function<void()> fn);
    bool run_own_if_offered(std::string_view method);
    void size_changed_notify() override;
    void wire_overlay_buttons();
    void add_hud_card(eng::GridContainer* grid, const std::string& caption, Ref<eng::Label>& caption_member,
                              Ref<eng::Label>& value_member);
    void build_world_page(eng::Control* host);
    void build_options_page(eng::Control* host);
    std::vector<eng::Node*> lock_group() const;
    bool open_later_screen(std::string_view method, const std::string& missing_status);
    void apply_start_look(bool acknowledged);
    void make_start_ack_looks();
    void ready_start_ack_look();
    static std::vector<eng::Button*> alive(const std::vector<Ref<eng::Button>>& list);
    std::string economy_line();
    void fit_home_grid();
    // Header fonts and shown lines for the window; returns the header's height.
    double fit_home_header(eng::Vector2 view, double inner_width);
    double fit_selection_line(eng::Label& line, int full_font, double width);
    eng::Rect2 music_button_rect(eng::Vector2 view) const;
    void fit_setup_pages();
    void size_world_cards(eng::Vector2 card);
    // The chosen world's card wears a thick white frame and a tick; the others none.
    void mark_chosen_world_card();
    // A world card's family colour: blue for language, purple for the
    // psychology worlds, green for the simple ones.
    eng::Color world_card_colour(const eng::Control* card) const;
    // The options page's "World: ..." line, and its font fitted to the page's width.
    eng::Label* options_world_line() const;
    void fit_options_world_line();
    // The fits of the top bar, the hub and the setup pages, run last by the readability pass.
    // Without the hub screens: the top HOME, BACK HOME and the guide only.
    void fit_screens_to_viewport(bool with_hub_screens = true);
    void fit_top_home_button();
    bool is_release_title(const eng::Node* node) const;
    bool is_main_screen(const eng::Control* panel) const;
    static void release_rich_text(eng::RichTextLabel* rich, int normal_font, int bold_font);
    void set_hidden(eng::CanvasItem* item, bool pass_pointer);

    // start-up
    std::vector<Ref<eng::Node>> _intro_sources;
    bool _handoff_seen = false;
    Ref<eng::Control> _host_page;
    bool _qbk_post_intro_boot_started_aaa = false, _qbk_post_intro_boot_complete_aaa = false;
    std::int64_t _qbk_post_intro_boot_start_ms_aaa = 0, _qbk_post_intro_boot_complete_ms_aaa = 0;
    bool _qbk_post_home_deferred_boot_started_aaa = false, _qbk_post_home_deferred_boot_complete_aaa = false;
    std::unordered_map<std::string, int> _country_index_by_code, _country_index_by_name;

    // overlay
    Ref<eng::CanvasLayer> _runtime_layer;
    Ref<eng::Control> _root, _runtime_puzzle_host;
    Ref<eng::ColorRect> _bg_rect, _edge_strip;
    Ref<eng::Panel> _top_bar, _hud_strip;
    Ref<eng::HBoxContainer> _button_row;
    Ref<eng::TextureRect> _language_flag_icon;
    Ref<eng::Button> _qbk_home_button, _start_button, _stop_button, _resume_button, _reset_puzzle_button,
        _account_button, _language_button, _dictionary_button, _learn_button, _qbk_back_home_button;
    Ref<eng::Label> _wallet_caption, _bank_caption, _score_caption, _progress_caption;
    Ref<eng::Label> _wallet_value, _bank_value, _score_value, _progress_value;
    Ref<eng::Label> _status_label;
    Ref<eng::Timer> _cycle_timer;

    // hub
    Ref<eng::Panel> _qbk_home_hub_panel;
    Ref<eng::Label> _qbk_home_hub_title, _qbk_home_economy_label, _qbk_home_selection_label, _qbk_home_note;
    Ref<eng::RichTextLabel> _qbk_home_slogan;
    Ref<eng::Panel> _qbk_home_economy_strip;
    Ref<eng::VBoxContainer> _qbk_home_column;
    Ref<eng::MarginContainer> _qbk_home_margins;
    Ref<eng::GridContainer> _qbk_home_hub_grid;
    Ref<eng::Button> _qbk_home_play_puzzle_button, _qbk_home_review_button, _qbk_home_rewards_button,
        _qbk_how_to_use_button, _qbk_home_private_button, _qbk_home_close_button;
    bool _qbk_home_first_reveal_done_aaa = false, _qbk_home_first_reveal_pending_aaa = false;
    bool _qbk_dictionary_home_return_armed_aaa = false;
    wordhelp::ControllerWordHelp _word_help;
    bool _qbk_visual_panel_gameplay_hidden_aaa = false;
    bool _qbk_how_to_use_connected_aaa = false;

    // setup pages
    Ref<eng::Panel> _qbk_puzzle_select_panel;
    bool _world_page_opening = false;  // PUZZLE waits for the page's pixels
    Ref<eng::Control> _qbk_puzzle_visual_panel;
    Ref<eng::VBoxContainer> _qbk_puzzle_world_page_aaa, _qbk_puzzle_options_page_aaa;
    Ref<eng::Label> _qbk_puzzle_select_title, _qbk_selected_puzzle_mode_label;
    Ref<eng::GridContainer> _qbk_puzzle_select_grid, _qbk_piece_count_grid_aaa;
    Ref<eng::MarginContainer> _qbk_puzzle_page_host_aaa;
    Ref<eng::Button> _qbk_puzzle_select_close_button, _qbk_puzzle_world_next_button_aaa,
        _qbk_puzzle_options_back_button_aaa, _qbk_puzzle_setup_start_button_aaa;
    std::vector<Ref<eng::Button>> _qbk_world_card_buttons, _qbk_piece_count_buttons, _qbk_piece_style_buttons,
        _qbk_bg_theme_buttons, _qbk_puzzle_size_buttons;
    Ref<eng::Node> _active_puzzle_board;
    // From a second after START until the way home the reward video's
    // decoding stays loaded, so the celebration's video opens at once; the
    // hub lets it go.
    eng::video::VideoDecodingHold _reward_video_ready;
    Ref<eng::Control> _first_name_input;


    // activation, loop and controls
    Ref<eng::Node> _active_puzzle_session;
    bool _puzzle_activation_started = false;
    std::int64_t _puzzle_activation_started_ms = 0, _qbk_start_pressed_measurement_ms_aaa = 0;
    struct FastStartCache {
        Ref<eng::Node> module, session, flow, board;
        Ref<eng::Control> display_root;
        bool ready = false;
        std::string fit_signature;
        std::int64_t fit_ms = 0;
    } _fast_start;
    double _progress_poll_accum = 0.0, _aaa_daily_seconds_accum = 0.0;
    eng::Vector2 _qbk_last_hud_viewport_size, _qbk_last_touch_polish_viewport_size_aaa;
    std::int64_t _qbk_last_touch_polish_ms_aaa = 0, _qbk_global_music_keepalive_last_ms = 0;
    // Counts completions; a delayed return home and RESET's restore both check it.
    std::uint64_t _completion_serial = 0;
    // Grows at every bind and every world reset; a delayed return home runs
    // only while the board bound at its completion is still bound.
    std::uint64_t _board_bind_serial = 0;
    // The bind and completion count for which the reward video was readied.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> _reward_readied_for;
    bool _puzzle_hidden_for_learning_pause = false, _puzzle_host_visible_before_learning_pause = true,
         _board_visible_before_learning_pause = true, _board_was_control_for_learning_pause = false,
         _board_had_mouse_filter_for_learning_pause = false;
    eng::Node::ProcessMode _board_process_before_learning_pause = eng::Node::ProcessMode::Inherit;
    eng::Control::MouseFilter _board_mouse_filter_before_learning_pause = eng::Control::MOUSE_FILTER_IGNORE;
    int _qbk_home_return_cleanup_serial_aaa = 0;
    std::vector<std::string> _activity_log;
    using Self = StarlingmoorGameController;
    ControllerReviewHost _review_host{*this};
    Ref<review::ReviewPractice> _review_practice;
    Ref<eng::Node> _kids_visual_card_system, _pronunciation_audio_manager, _dictionary_visual_panel,
        _reward_feedback_system, _mobile_ux_polish_manager, _daily_loop_manager, _onboarding_cinematic_director;
    eng::Dictionary _qbk_weak_word_memory_aaa;
    std::int64_t _qbk_last_live_runtime_sync_ms_aaa = 0, _qbk_runtime_sync_min_gap_ms_aaa = 3500;
    Ref<eng::AudioStreamPlayer> _qbk_global_music_player;
    Ref<eng::CanvasLayer> _qbk_global_music_layer;
    Ref<eng::Button> _qbk_global_music_button;
    bool _qbk_global_music_ready = false, _qbk_global_music_user_on = true,
         _qbk_global_music_adopted_working_audio_aaa = false;
    double _qbk_global_music_effective_volume_db_aaa = -24.0;
    std::string _qbk_global_music_stream_source_path;
    std::int64_t _qbk_global_music_last_toggle_ms = 0;
    bool music_runtime_allowed() const;
    void build_how_to_use_panel();
    // The hub visible, taking the pointer and in front; BACK HOME hidden; "Home".
    void show_hub_in_front();
    void select_fixed_world(const char* world_id);
    // DICTIONARY, LANGUAGE and MY ACCOUNT in the player's language: the same
    // name at every window size (a narrow button fits its caption's size).
    void label_shared_buttons();
    std::string touch_signature(const eng::Dictionary& profile, eng::Vector2 view, const std::string& tier,
                                bool compact) const;
    std::string _touch_signature;
    std::int64_t _touch_signature_ms = 0;
    int _readability_passes_queued = 0;
    bool _hub_screens_restyle_owed = false;  // the hidden screens' share of a pass waits a few frames
    std::int64_t _qbk_last_touch_polish_print_ms_aaa = 0;
    Ref<eng::ScrollContainer> _qbk_how_to_use_scroll_aaa;
    Ref<eng::RichTextLabel> _qbk_how_to_use_text_ref_aaa;
    Ref<eng::Button> _qbk_how_to_use_close_button;
    Ref<eng::Label> _qbk_how_to_use_title_aaa;
    void fit_how_to_use_panel();
    // The guide text's least width: its panel's width less the scroll bar and margins.
    double guide_text_width() const;
    // BACK HOME's place at the bottom centre, and its fit to the window.
    eng::Rect2 back_home_rect(eng::Vector2 view) const;
    void fit_back_home_button();
    // Places the status line; its font is sized there too unless a fit waits
    // for this frame's deferred step, which sizes it once for the last text.
    void fit_status_line();
    // Where the status line goes at a window size for its text: the usual
    // strip, or the wide row right of MUSIC where that reads larger.
    eng::Rect2 status_line_place(eng::Vector2 view) const;
    eng::Rect2 usual_status_line_place(eng::Vector2 view) const;
    std::optional<eng::Rect2> wide_status_line_place(eng::Vector2 view) const;
    void queue_status_fit();
    bool _status_fit_queued = false;
    std::string _status_usual_text, _save_failure_notice;
    double _qbk_how_to_use_font_scale_aaa = 1.0;
    double guide_room_scale_ = 1.0;  // below 1 on a short window, so the guide's page shows a few lines
    std::int64_t _qbk_how_to_use_last_tap_ms_aaa = 0;
    bool ensure_music_player_and_layer();
    Ref<eng::CanvasLayer> _reward_cinematic_layer;
    Ref<eng::Panel> _reward_cinematic_panel, _qbk_how_to_use_panel;
    Ref<eng::Label> _reward_cinematic_coins, _reward_cinematic_title, _reward_cinematic_subtitle;
    Ref<eng::Timer> _reward_cinematic_hide_timer;
    std::shared_ptr<eng::Tween> _reward_cinematic_fade;

    // page lock and START acknowledgement
    bool _qbk_page_action_lock_aaa = false;
    std::int64_t _qbk_page_action_lock_ms_aaa = 0;
    std::string _qbk_page_action_lock_reason_aaa;
    bool _qbk_start_touch_ack_active_aaa = false, _qbk_start_feedback_frame_pending_aaa = false;
    Ref<eng::CanvasLayer> _qbk_start_confirm_layer_aaa;
    Ref<eng::Panel> _qbk_start_confirm_panel_aaa;
    Ref<eng::Label> _qbk_start_confirm_label_aaa;
    eng::Ref<eng::StyleBoxFlat> _qbk_start_ack_look_aaa, _qbk_start_ack_pressed_look_aaa;
    std::unordered_map<std::string, eng::Ref<eng::Texture2D>> _qbk_export_safe_icon_cache_aaa;

    // texts and flags
    std::unordered_map<std::string, eng::Dictionary> _i18n_remote_cache;
    std::unordered_map<std::string, bool> _i18n_pending_locales, _flag_pending_codes;
    std::unordered_map<std::string, eng::Ref<eng::Texture2D>> _flag_texture_cache;
};

}  // namespace game::hub
