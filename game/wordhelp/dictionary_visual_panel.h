// DictionaryVisualPanel: the dictionary drawer. A pure consumer of the
// dictionary engine: it asks the engine for a word's record in its selected
// language and shows the word, its meaning in that language and in English,
// a sentence that uses it and related words, on its own drawing layer. What
// to show comes from drawer_rules; this node holds the state, the caches
// and the widgets.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/variant.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/style_box.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/wordhelp/drawer_layout.h"
#include "game/wordhelp/drawer_rules.h"

namespace eng {
class Tween;
}

namespace game::wordhelp {

class DictionaryVisualPanel : public eng::Node {
    ENG_CLASS(DictionaryVisualPanel, eng::Node)

public:
    // ---- settings ----
    bool debug_prints = true;
    bool open_kids_card_with_dictionary = false;
    bool qbk_dictionary_sentence_scan_on_word_press_aaa = true;
    bool qbk_independent_preload_enabled_aaa = true;
    int qbk_independent_preload_delay_frames_aaa = 45;
    double desktop_panel_width = 520.0;

    // ---- offered operations ----
    void configure(eng::Node* engine, eng::Node* cards = nullptr, eng::Node* audio = nullptr);
    void show_word(const std::string& word, const std::string& locale_code = "en");
    // Gets a word ready over the next frames while the drawer is closed: its
    // look-up, its rows' texts, their font fit and their pixels, all as
    // show_word would make them; then the drawer's word, record and language
    // are as they were, and its hidden rows hold the word ready. A show_word
    // of that word soon after finds the work done (drawer_rehearsal.cpp).
    void prepare_word(const std::string& word, const std::string& locale_code = "en");
    void show_text(const std::string& text_value, const std::string& locale_code = "en");
    void show_lesson_payload(const eng::Dictionary& payload, const std::string& locale_code = "en");
    void hide_panel();
    void refit_panel();
    void collapse_panel();
    void expand_panel();
    void notify_gameplay_motion() {}
    void speak_current();
    std::string get_selected_locale_aaa() const { return _selected_locale; }
    void set_selected_locale_aaa(const std::string& locale_code);
    void search_typed_word_13lang_aaa();
    void _on_search_text_submitted_aaa(const std::string& submitted);
    void _on_language_button_pressed(const std::string& code);
    void _qbk_request_dictionary_warmup_aaa() { _dictionary_warmup_requested_aaa = true; }

    // ---- logic shared by the views ----
    void _refresh_payload();
    void _qbk_clear_visible_word_content_aaa(const std::string& next_word);
    void _qbk_schedule_current_word_13lang_prime_aaa();
    void _qbk_render_lookup_failure_aaa(const std::string& word_value, const std::string& reason);
    void _apply_sentence_payload_aaa(const std::string& asked_text);
    std::string _qbk_search_ui_text_aaa(const std::string& key) const;
    void _qbk_set_search_status_aaa(const std::string& value);
    void _qbk_update_search_ui_language_aaa();
    void _qbk_on_dictionary_master_ready_aaa(const eng::Variant& report);

    // ---- sentence context ----
    std::string _qbk_find_live_sentence_context_aaa(const std::string& clicked_word) const;
    eng::Dictionary _qbk_lookup_sentence_cached_aaa(const std::string& sentence, const std::string& locale_code);
    std::string _qbk_clean_sentence_block_aaa(const std::string& clean_word, const std::string& big_word);
    std::string _qbk_sentence_context_lines_aaa(const std::string& word_key);

    // ---- learning texts, in the drawer's language ----
    std::string _build_examples_text(const std::string& clean_word, const std::string& big_word);
    std::string _qbk_global_sentence_block_for_current_word_aaa(const std::string& lower_word);
    std::string _qbk_idiom_13lang_aaa(const std::string& word) const;
    std::string _qbk_sentence_canadian_example_aaa(const std::string& sentence) const;
    std::string _qbk_label_13lang_aaa(const std::string& key) const;
    std::string _qbk_local_word_13lang_aaa(const std::string& word, const std::string& fallback) const;

    // ---- screen ----
    void _build_ui();
    void _apply_panel_layout();
    void _apply_collapsed_visibility();
    void _update_language_buttons();
    void _qbk_bind_pronunciation_manager_aaa();
    void _play_open();
    // Shows a packaged picture with its badge, or the badge alone; the next
    // render's visibility pass hides both again (the drawer shows no picture).
    void _apply_ultra_visual_card_aaa(const std::string& image_path, const std::string& clean_word,
                                      const std::string& emoji_text, const std::string& category_text,
                                      const std::string& visual_priority, const std::string& visual_type);
    eng::Label* visual_badge() const { return _visual_badge.get(); }
    eng::TextureRect* visual_image() const { return _visual_image.get(); }

    // ---- state, for the bridge and tests ----
    eng::Node* bound_engine() const { return dictionary_engine.get(); }
    eng::Node* bound_audio() const { return audio_manager.get(); }
    const std::string& last_word() const { return _last_word; }
    const eng::Dictionary& last_payload() const { return _last_payload; }
    const std::string& sentence_context() const { return _last_sentence_context_aaa; }
    bool user_selected_locale() const { return _user_selected_locale; }
    std::int64_t render_generation() const { return _qbk_word_render_generation_aaa; }
    bool payload_cached(const std::string& key) const { return _payload_cache_aaa.has(key); }
    std::size_t payload_cache_size() const { return _payload_cache_aaa.size(); }
    std::size_t sentence_cache_size() const { return _sentence_payload_cache_aaa.size(); }
    bool prime_running() const { return _qbk_language_prime_running_aaa; }
    eng::Control* root_view() const { return _root.get(); }
    eng::PanelContainer* panel() const { return _panel.get(); }
    eng::Label* word_title() const { return _word.get(); }
    eng::RichTextLabel* meaning_box() const { return _meaning.get(); }
    eng::RichTextLabel* examples_box() const { return _examples.get(); }
    eng::Label* related_line() const { return _related.get(); }
    eng::LineEdit* search_input() const { return _search_input_aaa.get(); }
    eng::Label* search_status() const { return _search_status_aaa.get(); }
    eng::Button* listen_button() const { return _speak_button.get(); }
    eng::Button* close_button() const { return _collapse_button.get(); }
    eng::Button* language_button(const std::string& code) const;
    eng::GridContainer* language_grid() const { return _language_grid.get(); }
    eng::ScrollContainer* rows_scroll() const { return _scroll.get(); }
    bool is_open() const;
    bool rehearsing() const { return _rehearsing; }
    // The last opening found its rows as a finished rehearsal left them and only showed them.
    bool opened_prepared_rows() const { return _opened_prepared_rows; }

protected:
    void _ready() override;

private:
    static void bind_members(eng::ClassInfo& c);
    void log_line(const std::string& line) const;
    eng::Node* live_engine() const;
    eng::Task _qbk_start_independent_dictionary_service_aaa();
    eng::Task _qbk_prime_current_word_13lang_deferred_aaa(std::string word_key, std::int64_t generation);
    // ---- rehearsal (drawer_rehearsal.cpp) ----
    // What a rehearsed show_word changes and the rehearsal puts back (the
    // hidden rows keep the rehearsed word).
    struct ShownState {
        std::string word, locale, sentence_context;
        eng::Dictionary payload;
        std::int64_t render_generation = 0, prime_generation = 0;
        std::string search_text, status;
    };
    eng::Task rehearse_word(std::string word, std::string locale_code, std::int64_t generation);
    bool rehearsal_wanted(std::int64_t generation) const;
    ShownState shown_state() const;
    void restore_shown_state(const ShownState& state);
    // A real render takes over: a rehearsal under way stops.
    void end_rehearsals();
    // What the rows hold and how they are fitted, row by row: their texts,
    // font sizes and minimum heights, the screen and the size fitted to.
    struct RowContents {
        std::vector<std::string> texts;
        std::vector<double> sizes;
        bool operator==(const RowContents&) const = default;
    };
    RowContents read_rows() const;  // as the rows stand now
    // The rows as a finished rehearsal left them, with what they were set for.
    struct PreparedRows {
        std::string request;  // cache key and sentence context
        eng::Dictionary record;
        RowContents rows;
    };
    std::string rows_request(const std::string& safe) const;
    // True (and the drawer shown) when every row still holds what the
    // rehearsal of this word and record set: nothing is set again.
    bool show_prepared_rows(const eng::Dictionary& record, const std::string& safe);
    // The board's sentence that holds `word`: the one found as the finger
    // came down on that word, or found now.
    std::string live_sentence_for(const std::string& word);

    void _qbk_connect_master_ready_signal_aaa();
    // The engine's answer for the current word in a language (sentence or word look-up).
    eng::Variant lookup_current(const std::string& safe, const std::string& locale);
    void show_view(const DrawerView& view, bool fade);
    void render_word_view(const eng::Dictionary& record, const std::string& safe);
    std::string cache_key(const std::string& word) const;
    eng::Button* make_button(const std::string& caption, eng::Vector2 minimum, int font_size);
    void set_font(eng::Control* control, const char* theme_name, int design_size);
    // ---- font fit (drawer_fit.cpp) ----
    struct DrawerFit {
        double factor = 1.0;
        bool lowered = false;  // the touch controls take the lower height
        bool complete = true;  // false: a rehearsal stopped before its end
        int search_font = 0;   // the search field's font, so its placeholder shows whole
        bool search_stacked = false;  // SEARCH under the field rather than beside it
    };
    // smallest_entry_font: the floor of the meaning's, the sentence's and the related words' body text.
    void fit_fonts_to_panel(eng::Vector2 inner_size, int smallest_text_font, int smallest_entry_font = 0);
    // Measures the fit at once (rehearsal 0), or for that rehearsal one
    // layout a frame, stopping when the rehearsal is no longer wanted.
    eng::TaskOf<DrawerFit> measure_fit(eng::Vector2 inner, std::int64_t rehearsal);
    std::string fit_key(eng::Vector2 inner) const;
    void remember_fit(std::string key, const DrawerFit& fit);
    void apply_font_factor(double factor);
    void fit_search_field(DrawerFit& fit, eng::Vector2 inner);
    void apply_search_fit(const DrawerFit& fit);
    eng::Vector2 rows_needed(eng::Vector2 inner);
    void lower_touch_controls();
    void restore_lowered_controls();
    void order_entry_rows(bool entry_first);
    void place_language_grid(bool in_footer);
    int grid_columns_for(const DrawerPlacement& placement, double inner_width) const;
    // The buttons and the text input that take a player's touch.
    std::vector<eng::Control*> touch_controls() const;
    void apply_text_language();

    template <class T>
    using Ref = eng::WeakRef<T>;

    // collaborators
    Ref<eng::Node> dictionary_engine, card_system, audio_manager;

    // state
    std::string _last_word;
    std::string _selected_locale = "en";
    bool _user_selected_locale = false;
    eng::Dictionary _last_payload;
    bool _collapsed = false;
    eng::Dictionary _payload_cache_aaa, _sentence_payload_cache_aaa;
    std::string _last_sentence_context_aaa;
    // The word (lower case) whose scan for a live sentence found none during
    // the show_word now running: its rows do not scan the same tree again.
    std::string _scanned_in_vain;
    // The last render found no bank entry for its word: nothing to speak.
    bool _shown_word_unknown = false;
    // The word a finger came down on and the board's sentence that holds it
    // (empty when none does), found then so the opening frame need not walk
    // the scene tree; taken by the next render.
    std::optional<std::pair<std::string, std::string>> _held_word_sentence;
    std::int64_t _qbk_word_render_generation_aaa = 0;
    std::int64_t _qbk_language_prime_generation_aaa = 0;
    bool _qbk_language_prime_running_aaa = false;
    bool _qbk_master_ready_connected_aaa = false;
    bool _qbk_master_refresh_done_aaa = false;
    bool _qbk_independent_preload_started_aaa = false;
    bool _dictionary_warmup_requested_aaa = false;

    // screen
    Ref<eng::CanvasLayer> _layer;
    Ref<eng::Control> _root;
    Ref<eng::PanelContainer> _panel;
    Ref<eng::HBoxContainer> _header;  // the word's title, LISTEN and CLOSE: they stay while the rest scrolls
    Ref<eng::ScrollContainer> _scroll;
    Ref<eng::VBoxContainer> _box;
    Ref<eng::VBoxContainer> _footer;  // a phone's language buttons, under the scrolled rows
    // Each language button's own minimum size, kept while it is a footer chip.
    std::unordered_map<std::string, eng::Vector2> _chip_own_sizes;
    Ref<eng::Label> _word, _search_status_aaa, _visual_focus, _visual_badge, _related;
    Ref<eng::Button> _speak_button, _collapse_button, _search_button_aaa, _compact_button, _close_button;
    Ref<eng::HBoxContainer> _search_row_aaa;
    Ref<eng::LineEdit> _search_input_aaa;
    Ref<eng::TextureRect> _visual_image;
    Ref<eng::GridContainer> _language_grid;
    Ref<eng::RichTextLabel> _meaning, _examples;
    std::unordered_map<std::string, Ref<eng::Button>> _language_buttons;
    // The language buttons' looks: one per language, and the selected one.
    std::unordered_map<std::string, eng::Ref<eng::StyleBox>> _language_styles;
    std::shared_ptr<eng::Tween> _fade;
    // Appends the text a control shows to a fit key.
    using TextReader = void (*)(std::string& key, const eng::Control& control);
    // The reader for that kind of control, found once (drawer_fit.cpp).
    static TextReader text_reader_for(const eng::Control& control);
    struct DesignFont {
        eng::WeakRef<eng::Control> control;
        const char* theme_name;
        int size;
        TextReader append_text;
    };
    std::vector<DesignFont> _design_fonts;
    eng::Vector2 _fitted_size;
    int _smallest_text_font = 12;  // the fit shrinks no text a child reads below it
    int _smallest_entry_font = 12;  // nor the entry's body text below this
    bool _fit_stale = true;
    // Controls given a lower height to fit a short panel, with their own height.
    std::vector<std::pair<eng::WeakRef<eng::Control>, double>> _lowered_controls;
    // Fit outcomes by what they were measured for (fit_key).
    std::unordered_map<std::string, DrawerFit> _fits;
    // rehearsal
    std::int64_t _rehearsal_generation = 0;
    bool _rehearsing = false;  // a rehearsed show_word is running: nothing shows, logs or primes
    std::optional<ShownState> _rehearsal_saved;
    // The fit a rehearsed show_word found unmeasured: its key and inner size.
    std::optional<std::pair<std::string, eng::Vector2>> _rehearsal_fit;
    std::optional<PreparedRows> _prepared_rows;
    bool _opened_prepared_rows = false;
};

}  // namespace game::wordhelp
