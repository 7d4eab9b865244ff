// The drawer's rehearsal: a word that a long press may soon open (a finger
// came down on it) is shown once while the drawer is closed, as show_word
// would show it, but nothing is shown, logged or primed. Its look-up lands
// in the payload cache; its font fit, one layout a frame, in the fit store;
// its rows' pixels, a few controls a frame and painted on a worker, in the
// renderer's caches. Then the drawer's word, record, language and search row
// are put back; its hidden rows keep the rehearsed word's texts and fonts,
// so the frame that opens that word finds them as they are and only shows
// them: each row is checked to hold what the finished rehearsal left in it,
// so rows another word or a stopped rehearsal changed since are set afresh.
#include "engine/core/string_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "engine/scene/coroutine.h"
#include "engine/ui/container.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "game/wordhelp/drawer_rules.h"

namespace game::wordhelp {

namespace {

// Controls whose pixels are readied per frame.
constexpr std::size_t kControlsPerFrame = 4;

std::string text_or_empty(const eng::Label* label) { return label != nullptr ? label->get_text() : std::string(); }

// The shown canvas items below `node`, parents first.
void collect_shown(eng::Node* node, std::vector<eng::WeakRef<eng::CanvasItem>>& out) {
    for (eng::Node* child : node->get_children()) {
        auto* item = dynamic_cast<eng::CanvasItem*>(child);
        if (item == nullptr || !item->is_visible()) continue;
        out.emplace_back(item);
        collect_shown(child, out);
    }
}

// Every container below and at `node` sorts its children now, parents first,
// as the frame that shows them would.
void lay_out_now(eng::Node* node) {
    if (auto* container = dynamic_cast<eng::Container*>(node)) container->sort_now();
    for (eng::Node* child : node->get_children()) lay_out_now(child);
}

}  // namespace

void DictionaryVisualPanel::prepare_word(const std::string& word, const std::string& locale_code) {
    if (!_root || is_open() || !is_inside_tree()) return;  // an open drawer's rows are the player's
    _held_word_sentence.reset();
    if (qbk_dictionary_sentence_scan_on_word_press_aaa && !is_sentence_text(word)) {
        _held_word_sentence.emplace(word, _qbk_find_live_sentence_context_aaa(word));
    }
    rehearse_word(word, locale_code, ++_rehearsal_generation);
}

bool DictionaryVisualPanel::rehearsal_wanted(std::int64_t generation) const {
    return generation == _rehearsal_generation && !is_open();
}

void DictionaryVisualPanel::end_rehearsals() {
    ++_rehearsal_generation;
    _rehearsal_saved.reset();
    _rehearsal_fit.reset();
}

DictionaryVisualPanel::ShownState DictionaryVisualPanel::shown_state() const {
    ShownState state;
    state.word = _last_word;
    state.locale = _selected_locale;
    state.sentence_context = _last_sentence_context_aaa;
    state.payload = _last_payload;
    state.render_generation = _qbk_word_render_generation_aaa;
    state.prime_generation = _qbk_language_prime_generation_aaa;
    state.search_text = _search_input_aaa ? _search_input_aaa->get_text() : std::string();
    state.status = text_or_empty(_search_status_aaa.get());
    return state;
}

void DictionaryVisualPanel::restore_shown_state(const ShownState& state) {
    _last_word = state.word;
    _last_sentence_context_aaa = state.sentence_context;
    _last_payload = state.payload;
    _qbk_word_render_generation_aaa = state.render_generation;
    _qbk_language_prime_generation_aaa = state.prime_generation;
    if (_selected_locale != state.locale) {
        _prepared_rows.reset();  // the language buttons and the search row now read another language
        _selected_locale = state.locale;
        _qbk_update_search_ui_language_aaa();
        _update_language_buttons();
    }
    if (_search_input_aaa) _search_input_aaa->set_text(state.search_text);
    if (_search_status_aaa) _search_status_aaa->set_text(state.status);
    // The hidden rows keep the rehearsed word's texts and fit: nothing shows
    // them but a render, which sets every row, and the render of that word,
    // the likely next, then finds its texts, sizes and drawing unchanged.
    _fit_stale = true;
}

eng::Task DictionaryVisualPanel::rehearse_word(std::string word, std::string locale_code, std::int64_t generation) {
    // A prime run under way reads the drawer's word: the rehearsal waits for its end.
    do {
        co_await eng::next_frame(this);
        if (!rehearsal_wanted(generation)) co_return;
    } while (_qbk_language_prime_running_aaa);
    // A rehearsal that replaced an unfinished one puts back what that one found.
    if (!_rehearsal_saved) _rehearsal_saved = shown_state();
    _rehearsal_fit.reset();
    _prepared_rows.reset();
    _rehearsing = true;
    show_word(word, locale_code);
    _rehearsing = false;
    const auto stopped = [this, generation] {
        if (rehearsal_wanted(generation)) return false;
        if (is_open()) _rehearsal_saved.reset();  // a render took the drawer: its state stands
        return true;
    };
    if (_rehearsal_fit) {
        const auto [key, inner] = *_rehearsal_fit;
        _rehearsal_fit.reset();
        const DrawerFit fit = co_await measure_fit(inner, generation);
        if (stopped() || !fit.complete) co_return;
        remember_fit(key, fit);
    }
    co_await eng::next_frame(this);
    if (stopped() || !_panel) co_return;
    lay_out_now(_panel.get());
    std::vector<eng::WeakRef<eng::CanvasItem>> items{_panel.get()};
    collect_shown(_panel.get(), items);
    // A few controls a frame; their box and text pixels (the panel's big
    // shadowed box among them) are painted on a worker, so no frame of the
    // hold waits for them.
    std::vector<eng::CanvasItem*> batch;
    for (std::size_t next = 0; next < items.size();) {
        batch.clear();
        for (; next < items.size() && batch.size() < kControlsPerFrame; ++next) {
            if (eng::CanvasItem* item = items[next].get()) batch.push_back(item);
        }
        eng::prepare_pixels_behind(batch);
        co_await eng::next_frame(this);
        if (stopped()) co_return;
    }
    // Whatever the worker has not finished yet is painted here, in the hold,
    // not by the opening frame (the rest is found made).
    for (const auto& ref : items) {
        if (eng::CanvasItem* item = ref.get()) eng::prepare_pixels(*item);
    }
    if (!_last_payload.empty()) {
        _prepared_rows = PreparedRows{rows_request(eng::trim(_last_word)), _last_payload, read_rows()};
    }
    if (_rehearsal_saved) restore_shown_state(*_rehearsal_saved);
    _rehearsal_saved.reset();
}

DictionaryVisualPanel::RowContents DictionaryVisualPanel::read_rows() const {
    RowContents rows;
    static const std::string none;
    for (const eng::Label* label : {_word.get(), _related.get(), _search_status_aaa.get(), _visual_focus.get(),
                                    _visual_badge.get()}) {
        rows.texts.push_back(label != nullptr ? label->get_text() : none);
    }
    for (const eng::RichTextLabel* box : {_meaning.get(), _examples.get()}) {
        rows.texts.push_back(box != nullptr ? box->get_text() : none);
    }
    for (const eng::Button* button : {_compact_button.get(), _collapse_button.get()}) {
        rows.texts.push_back(button != nullptr ? button->get_text() : none);
    }
    const eng::LineEdit* input = _search_input_aaa.get();
    rows.texts.push_back(input != nullptr ? input->get_text() : none);
    rows.texts.push_back(input != nullptr ? input->get_placeholder() : none);
    for (const DesignFont& font : _design_fonts) {
        const eng::Control* control = font.control.get();
        rows.sizes.push_back(control != nullptr ? control->get_theme_font_size(font.theme_name) : -1);
    }
    for (const eng::Control* control : touch_controls()) rows.sizes.push_back(control->get_custom_minimum_size().y);
    for (const eng::Control* control : {static_cast<const eng::Control*>(_search_status_aaa.get()),
                                        static_cast<const eng::Control*>(_meaning.get()),
                                        static_cast<const eng::Control*>(_examples.get()),
                                        static_cast<const eng::Control*>(_related.get())}) {
        rows.sizes.push_back(control != nullptr ? control->get_custom_minimum_size().y : -1);
    }
    const eng::Viewport* viewport = eng::viewport_of(this);
    const eng::Vector2 screen = viewport != nullptr ? viewport->get_visible_rect().size : eng::Vector2();
    for (const double value : {screen.x, screen.y, _fitted_size.x, _fitted_size.y}) rows.sizes.push_back(value);
    return rows;
}

std::string DictionaryVisualPanel::rows_request(const std::string& safe) const {
    return cache_key(safe) + '\n' + _last_sentence_context_aaa;
}

bool DictionaryVisualPanel::show_prepared_rows(const eng::Dictionary& record, const std::string& safe) {
    _opened_prepared_rows = false;
    if (_rehearsing || !_prepared_rows || !_root || !_panel) return false;
    const PreparedRows& prepared = *_prepared_rows;
    if (prepared.record.storage_identity() != record.storage_identity() || prepared.request != rows_request(safe) ||
        (_visual_image && _visual_image->get_texture()) || read_rows() != prepared.rows) {
        return false;
    }
    _apply_collapsed_visibility();
    _fit_stale = false;  // the fonts are those fitted to these rows on this screen
    _apply_panel_layout();
    _root->show();
    _play_open();
    _opened_prepared_rows = true;
    return true;
}

}  // namespace game::wordhelp
