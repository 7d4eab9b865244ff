// The drawer's logic: binding to the engine, the selected language, opening a
// word, the payload cache with its render generation and one retry, the
// prime step, listening and the typed search.
#include "game/wordhelp/dictionary_visual_panel.h"

#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "game/dictionary/dictionary_contract.h"
#include "game/wordhelp/drawer_texts.h"
#include "game/wordhelp/record_fields.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::wordhelp {

namespace {

namespace dict = dictionary::contract;
namespace keys = contract::keys;

constexpr std::string_view kLog = "[DictionaryVisualPanel] ";

std::string lower_trim(std::string_view text) { return eng::to_lower(eng::trim(text)); }

// The engine answered this very word with the entry it resolved it to
// ("apples" is the entry "apple", "children" the entry "child").
bool answers_request(const eng::Dictionary& record, const std::string& asked) {
    // The record's text is lowered here, while the asked word must already be lowered and trimmed
    // by the caller. A record without the field does not count as an answer.
    const std::string requested = eng::to_lower(first_present_text(record, {keys::requested_word}));
    return !requested.empty() && requested == asked;
}

// A weak reference gives null once its node is gone, so this tells a usable node from one that was
// never set or has since been freed.
bool is_live(const eng::WeakRef<eng::Node>& ref) { return ref.get() != nullptr; }

// The first node of that exact name, depth first, each node before its children.
eng::Node* find_node_named(eng::Node* node, std::string_view name) {
    if (node == nullptr) return nullptr;
    if (node->get_name() == name) return node;
    for (eng::Node* child : node->get_children()) {
        if (eng::Node* found = find_node_named(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void DictionaryVisualPanel::bind_members(eng::ClassInfo& c) {
    using Self = DictionaryVisualPanel;
    c.property("debug_prints", &Self::debug_prints);
    c.property("open_kids_card_with_dictionary", &Self::open_kids_card_with_dictionary);
    c.property("qbk_dictionary_sentence_scan_on_word_press_aaa", &Self::qbk_dictionary_sentence_scan_on_word_press_aaa);
    c.property("qbk_independent_preload_enabled_aaa", &Self::qbk_independent_preload_enabled_aaa);
    c.property("qbk_independent_preload_delay_frames_aaa", &Self::qbk_independent_preload_delay_frames_aaa);
    c.property("desktop_panel_width", &Self::desktop_panel_width);
    // Exposed with a getter alone, so outside code can read the shown record but not replace it
    // through the property.
    c.property("_last_payload", [](const Self& self) { return self._last_payload; });
    c.signal(contract::dictionary_locale_changed, {"locale_code"});
    c.method(contract::configure, &Self::configure, {"engine", "cards", "audio"},
             {eng::Variant(), eng::Variant()});
    c.method(contract::show_word, &Self::show_word, {"word", "locale_code"}, {std::string("en")});
    c.method(contract::prepare_word, &Self::prepare_word, {"word", "locale_code"}, {std::string("en")});
    c.method(contract::show_text, &Self::show_text, {"text_value", "locale_code"}, {std::string("en")});
    c.method(contract::show_lesson_payload, &Self::show_lesson_payload, {"payload", "locale_code"},
             {std::string("en")});
    c.method(contract::hide_panel, &Self::hide_panel);
    c.method(contract::refit_panel, &Self::refit_panel);
    c.method(contract::collapse_panel, &Self::collapse_panel);
    c.method(contract::expand_panel, &Self::expand_panel);
    c.method(contract::notify_gameplay_motion, &Self::notify_gameplay_motion);
    c.method(contract::speak_current, &Self::speak_current);
    c.method(contract::get_selected_locale, &Self::get_selected_locale_aaa);
    c.method(contract::set_selected_locale, &Self::set_selected_locale_aaa, {"locale_code"});
    c.method(contract::search_typed_word, &Self::search_typed_word_13lang_aaa);
    // The engine's ready signal and the controller's translation handler both reach this method by
    // name. The argument has a default because its content is not used.
    c.method(contract::on_dictionary_master_ready, &Self::_qbk_on_dictionary_master_ready_aaa, {"report"}, {eng::Variant()});
}

void DictionaryVisualPanel::log_line(const std::string& line) const {
    // A rehearsal runs through the same opening and rendering code as a real word, and its lines
    // are kept out of the log.
    eng::log::print_if(debug_prints && !_rehearsing, std::string(kLog) + line);
}

void DictionaryVisualPanel::_ready() {
    // The controls are built first, because the next step writes the search row's texts into them
    // and skips controls that do not exist yet.
    _build_ui();
    _qbk_update_search_ui_language_aaa();
    _qbk_bind_pronunciation_manager_aaa();
    hide_panel();
    if (qbk_independent_preload_enabled_aaa) {
        // The preload is deferred, so it starts after this setup has finished.
        call_deferred_fn([this] { _qbk_start_independent_dictionary_service_aaa(); });
    }
    log_line(std::string("PURE CONSUMER READY AAA -> click_load=false panel_owns_engine=false creates_engine=false "
                         "loads_engine_script=false independent_preload=") +
             (qbk_independent_preload_enabled_aaa ? "true" : "false") +
             " sentence_scan=" + (qbk_dictionary_sentence_scan_on_word_press_aaa ? "true" : "false"));
}

eng::Node* DictionaryVisualPanel::live_engine() const { return dictionary_engine.get(); }

// ---- engine binding ----

void DictionaryVisualPanel::configure(eng::Node* engine, eng::Node* cards, eng::Node* audio) {
    // A null engine keeps the one already bound, whereas cards and audio are taken over even when
    // null. A null audio node then leads to the search by name just below.
    if (engine != nullptr) dictionary_engine = engine;
    card_system = cards;
    audio_manager = audio;
    if (!is_live(audio_manager)) _qbk_bind_pronunciation_manager_aaa();
    _qbk_connect_master_ready_signal_aaa();
}

eng::Task DictionaryVisualPanel::_qbk_start_independent_dictionary_service_aaa() {
    if (_qbk_independent_preload_started_aaa) co_return;
    // The flag goes up before the tree check and the wait, so a second call during the waiting
    // frames ends at once.
    _qbk_independent_preload_started_aaa = true;
    if (!is_inside_tree()) co_return;
    // At least one frame passes even for a setting of 0 or less, which gives an engine the chance
    // to join its group before the search.
    co_await eng::frames(this, std::max(1, qbk_independent_preload_delay_frames_aaa));
    eng::Node* service = live_engine();
    if (service == nullptr && get_tree() != nullptr) {
        // The panel does not create an engine: it takes the first member of the engine group, and
        // without one it stays unbound until configure supplies it.
        for (eng::Node* member : get_tree()->get_nodes_in_group(dictionary::contract::engine_group)) {
            if (member != nullptr) {
                service = member;
                break;
            }
        }
    }
    if (service == nullptr) {
        log_line("PRELOAD WAITING FOR EXTERNAL ENGINE AAA");
        co_return;
    }
    dictionary_engine = service;
    _qbk_connect_master_ready_signal_aaa();
    // One start call is made: the independent preload if the engine offers it, otherwise the plain
    // warm-up.
    if (service->has_method(dict::begin_independent_preload_aaa)) {
        service->call(dict::begin_independent_preload_aaa);
    } else if (service->has_method(dict::warmup)) {
        service->call(dict::warmup);
    }
    log_line("INDEPENDENT ROOT SERVICE PRELOAD STARTED AAA -> path=" + service->get_path());
}

void DictionaryVisualPanel::_qbk_connect_master_ready_signal_aaa() {
    // Calls before an engine with the signal is present return without raising the flag, so both
    // binding paths can simply try again later. The is_connected test keeps the receiver from
    // being added twice.
    if (_qbk_master_ready_connected_aaa) return;
    eng::Node* engine = live_engine();
    if (engine == nullptr || !engine->has_signal(dict::dictionary_master_ready_aaa)) return;
    const eng::Callable receiver(this, std::string(contract::on_dictionary_master_ready));
    if (!engine->is_connected(dict::dictionary_master_ready_aaa, receiver)) {
        engine->connect(dict::dictionary_master_ready_aaa, receiver);
    }
    _qbk_master_ready_connected_aaa = true;
}

void DictionaryVisualPanel::_qbk_on_dictionary_master_ready_aaa(const eng::Variant&) {
    // Answers cached before the engine was ready may lack what it has loaded since, so they are
    // dropped even when the drawer is closed and nothing is redrawn.
    _payload_cache_aaa.clear();
    _sentence_payload_cache_aaa.clear();
    // Only a drawer the player still has open is redrawn: a closed one does
    // not pop up again for a word nobody is asking about any more.
    if (is_open() && !eng::trim(_last_word).empty() && !_qbk_master_refresh_done_aaa) {
        // With this flag up, a further call empties the caches but does not redraw the open word.
        _qbk_master_refresh_done_aaa = true;
        ++_qbk_word_render_generation_aaa;
        _refresh_payload();
        _qbk_schedule_current_word_13lang_prime_aaa();
    }
    log_line("MASTER READY CACHE REFRESH AAA");
}

// ---- language ----

void DictionaryVisualPanel::set_selected_locale_aaa(const std::string& locale_code) {
    _selected_locale = normalize_drawer_locale(locale_code);
    // From here on show_word ignores the locale its callers pass, so the player's choice lasts
    // across words.
    _user_selected_locale = true;
    emit_signal(contract::dictionary_locale_changed, _selected_locale);
    _qbk_update_search_ui_language_aaa();
    if (!eng::trim(_last_word).empty()) {
        // The new generation makes a lookup that is still under way for the old language give up
        // before it draws.
        ++_qbk_word_render_generation_aaa;
        _refresh_payload();
    }
}

void DictionaryVisualPanel::_on_language_button_pressed(const std::string& code) {
    _selected_locale = normalize_drawer_locale(code);
    _user_selected_locale = true;
    _collapsed = false;
    _update_language_buttons();
    _qbk_update_search_ui_language_aaa();
    if (_compact_button) {
        _compact_button->set_text("🔊 " + eng::to_upper(eng::trim(_last_word)) + "  •  " +
                                  drawer_language_name(_selected_locale));
    }
    // The cache key contains the language, so this refresh finds or fetches the record for the new
    // language and leaves the old one cached for switching back.
    _refresh_payload();
    _qbk_schedule_current_word_13lang_prime_aaa();
}

// ---- opening ----

void DictionaryVisualPanel::show_word(const std::string& raw_word, const std::string& locale_code) {
    std::string word = strip_word_punctuation(raw_word);
    // Input made up of punctuation alone still opens the drawer, on the word "apple".
    if (word.empty()) word = "apple";
    // A real opening ends the rehearsals first. A rehearsal comes through here too, with the flag
    // set, and must not end itself.
    if (!_rehearsing) end_rehearsals();
    // Two generations move here: the first outdates a render in progress, the second stops a prime
    // that is still working on the previous word.
    ++_qbk_word_render_generation_aaa;
    ++_qbk_language_prime_generation_aaa;
    _last_word = word;
    _last_sentence_context_aaa.clear();
    _last_payload = {};  // the render below sets every row, so no loading texts are set first
    // A new word is no search: the last search's text and result go.
    if (_search_input_aaa) _search_input_aaa->set_text("");
    _qbk_set_search_status_aaa(_qbk_search_ui_text_aaa("hint"));
    if (!_user_selected_locale && normalize_drawer_locale(locale_code) != _selected_locale) {
        // The search row speaks the drawer's language like every other row.
        _selected_locale = normalize_drawer_locale(locale_code);
        _qbk_update_search_ui_language_aaa();
    }
    // A single word is given the sentence it was met in as context for the lookup. Text that is
    // already a sentence needs no scan.
    if (qbk_dictionary_sentence_scan_on_word_press_aaa && !is_sentence_text(word)) {
        const std::string found = live_sentence_for(word);
        if (!found.empty()) _last_sentence_context_aaa = clean_psychology_sentence(found);
        // Records for the render below that the scan for this word found nothing. The mark is
        // cleared right after that render, so it does not carry over to another word.
        if (_last_sentence_context_aaa.empty()) _scanned_in_vain = lower_trim(word);
    }
    _collapsed = false;
    _refresh_payload();
    _scanned_in_vain.clear();
    _qbk_schedule_current_word_13lang_prime_aaa();
}

// Prefers a sentence held for this word over a scan of the scene. A real render uses up the held
// pair even if it belongs to another word, so an old sentence cannot turn up later.
std::string DictionaryVisualPanel::live_sentence_for(const std::string& word) {
    std::optional<std::pair<std::string, std::string>> held = _held_word_sentence;
    if (!_rehearsing) _held_word_sentence.reset();  // a render takes it; a rehearsal of the word leaves it
    if (held && lower_trim(held->first) == lower_trim(word)) return held->second;
    return _qbk_find_live_sentence_context_aaa(word);
}

void DictionaryVisualPanel::show_text(const std::string& text_value, const std::string& locale_code) {
    show_word(text_value, locale_code);
}

void DictionaryVisualPanel::show_lesson_payload(const eng::Dictionary& payload, const std::string& locale_code) {
    // The sentence fields are tried first, then the payload's word, then the word already shown.
    // With "word": "apple" and no sentence text, the drawer opens on "apple".
    std::string text = clean_psychology_sentence(
        first_present_text(payload, {"sentence_text", "generated_sentence_text", keys::sentence, "voice_line"}));
    if (text.empty()) text = first_present_text(payload, {keys::word}, _last_word);
    show_word(text, locale_code);
}

void DictionaryVisualPanel::hide_panel() {
    if (_root) _root->hide();
}

void DictionaryVisualPanel::collapse_panel() {
    _collapsed = false;
    _apply_panel_layout();
    _apply_collapsed_visibility();
}

void DictionaryVisualPanel::expand_panel() { collapse_panel(); }

bool DictionaryVisualPanel::is_open() const { return _root && _root->is_visible(); }

std::string DictionaryVisualPanel::cache_key(const std::string& word) const {
    // Word and language together form the key: "Apple" in French is stored as "apple|fr". The
    // prime step builds its keys in the same form, and its stored answers would not be found if
    // the two differed.
    return eng::to_lower(word) + "|" + _selected_locale;
}

void DictionaryVisualPanel::_qbk_clear_visible_word_content_aaa(const std::string& next_word) {
    // Empties the rows of the previous word, including its picture, before a searched word is
    // rendered, so that nothing of the old word remains beside the new one.
    _last_payload = {};
    const DrawerView view = loading_view(next_word, _selected_locale);
    if (_word) _word->set_text(view.title);
    if (_compact_button) _compact_button->set_text(view.compact);
    if (_meaning) _meaning->set_text(view.meaning);
    if (_examples) _examples->set_text(view.examples);
    if (_related) _related->set_text("");
    if (_visual_image) {
        _visual_image->set_texture({});
        _visual_image->hide();
    }
}

eng::Variant DictionaryVisualPanel::lookup_current(const std::string& safe, const std::string& locale) {
    // The engine is used without a null check, so callers have to make sure that it is live.
    eng::Node* engine = live_engine();
    // Sentences go to the any-text lookup if the engine has one; otherwise they take the word
    // lookup together with the sentence context.
    if (is_sentence_text(safe) && engine->has_method(dict::lookup_any_text_global_aaa)) {
        return engine->call(dict::lookup_any_text_global_aaa, safe, locale);
    }
    return engine->call(dict::lookup_visual_word, safe, locale, _last_sentence_context_aaa);
}

// Renders the current word from the cache or the engine. Each way out either draws something or
// finds that the word has changed meanwhile. Callers set the word, language and context first,
// because all three are read from the members.
void DictionaryVisualPanel::_refresh_payload() {
    _shown_word_unknown = false;
    const std::int64_t generation = _qbk_word_render_generation_aaa;
    const std::string requested = eng::trim(_last_word);
    eng::Node* engine = live_engine();
    if (engine == nullptr) {
        _qbk_render_lookup_failure_aaa(requested, "engine_missing");
        return;
    }
    if (!engine->has_method(dict::lookup_visual_word)) {
        _qbk_render_lookup_failure_aaa(requested, "lookup_method_missing");
        return;
    }
    _build_ui();
    const std::string safe = requested.empty() ? "apple" : requested;
    const std::string key = cache_key(safe);
    eng::Variant answer;
    if (const eng::Variant* cached = _payload_cache_aaa.find(key)) {
        answer = *cached;
    } else {
        answer = lookup_current(safe, _selected_locale);
        if (answer.is_dictionary()) _payload_cache_aaa.set(key, answer);
    }
    // The word or generation can change while the engine is being asked. The answer stays cached
    // under its own key, but it is not drawn over the newer word.
    if (_qbk_word_render_generation_aaa != generation || eng::trim(_last_word) != requested) return;
    if (!answer.is_dictionary()) {
        _qbk_render_lookup_failure_aaa(safe, "non_dictionary_payload");
        return;
    }
    eng::Dictionary record = answer.as_dictionary();
    const std::string rk = lower_trim(safe);
    const std::string pw = eng::to_lower(first_present_text(record, {keys::word}, safe));
    const bool sentence = first_present_text(record, {keys::mode}) == "sentence";
    // A different headword is accepted if it belongs to the same word family or if the record
    // names the asked word as its request: "child" may answer "children". For an unrelated
    // headword the cached record is dropped and the engine is asked once more.
    if (!sentence && !pw.empty() && pw != rk && !words_same_family(pw, rk) && !answers_request(record, rk)) {
        _payload_cache_aaa.erase(key);
        const eng::Variant retry = live_engine()->call(dict::lookup_visual_word, safe, _selected_locale,
                                                       _last_sentence_context_aaa);
        if (!retry.is_dictionary()) {
            _qbk_render_lookup_failure_aaa(safe, "retry_failed");
            return;
        }
        const std::string again = eng::to_lower(first_present_text(retry.as_dictionary(), {keys::word}));
        // The second answer is held to the same test, and a repeated mismatch ends in the failure
        // view, so there is no endless retry. A second answer without a headword is accepted.
        if (!again.empty() && again != rk && !words_same_family(again, rk) && !answers_request(retry.as_dictionary(), rk)) {
            _qbk_render_lookup_failure_aaa(safe, "payload_word_mismatch:" + again);
            return;
        }
        record = retry.as_dictionary();
        _payload_cache_aaa.set(key, record);
    }
    // A record that knows nothing of the word is not kept as the payload. The flag set below
    // silences speak_current and makes the typed search report that nothing was found; the start
    // of the next refresh clears it.
    if (!sentence && record_of_unknown_word(record)) {
        _last_payload = {};
        _qbk_render_lookup_failure_aaa(safe, "word_unknown");
        _shown_word_unknown = true;
        return;
    }
    _last_payload = record;
    if (sentence) {
        _apply_sentence_payload_aaa(safe);
        return;
    }
    render_word_view(record, safe);
}

void DictionaryVisualPanel::render_word_view(const eng::Dictionary& record, const std::string& safe) {
    // Rows prepared earlier are used when they fit this record. Otherwise the view is built now,
    // and its examples are replaced by the cleaned sentence block.
    if (!show_prepared_rows(record, safe)) {
        DrawerView view = word_view(record, safe, _selected_locale);
        view.examples = _qbk_clean_sentence_block_aaa(lower_trim(safe), eng::to_upper(safe));
        show_view(view, true);
    }
    // A rehearsal must not open the card, because the player has not asked for the word.
    if (open_kids_card_with_dictionary && !_rehearsing) {
        eng::Node* cards = card_system.get();
        if (cards != nullptr && cards->has_method(contract::show_card)) cards->call(contract::show_card, _last_payload);
    }
    log_line("FINAL CLEAN WORD MEANING SENTENCE AAA -> " + safe + " locale=" + _selected_locale);
}

void DictionaryVisualPanel::_qbk_render_lookup_failure_aaa(const std::string& word_value, const std::string& reason) {
    _build_ui();
    // The view is built from the word, the context and the language alone, so it works without an
    // engine or a record.
    const DrawerView view = failure_view(word_value, _last_sentence_context_aaa, _selected_locale);
    show_view(view, false);
    log_line("LOOKUP DISPLAY FALLBACK AAA -> word=" + (eng::trim(word_value).empty() ? std::string("WORD")
                                                                                    : eng::trim(word_value)) +
             " reason=" + reason);
}

void DictionaryVisualPanel::_apply_sentence_payload_aaa(const std::string& asked_text) {
    _build_ui();
    show_view(sentence_view(_last_payload, asked_text, _selected_locale), true);
    log_line("FINAL CLEAN SENTENCE AAA -> locale=" + _selected_locale);
}

// ---- prime ----

void DictionaryVisualPanel::_qbk_schedule_current_word_13lang_prime_aaa() {
    eng::Node* engine = live_engine();
    if (engine == nullptr || _rehearsing) return;
    // An engine that reports its bank as not yet loaded gets no prime, so early incomplete answers
    // do not fill the cache. An engine without this query is taken as ready.
    if (engine->has_method(dict::is_dictionary_treasure_loaded_aaa) &&
        !engine->call(dict::is_dictionary_treasure_loaded_aaa).to_bool()) {
        return;
    }
    const std::string word_key = lower_trim(_last_word);
    if (word_key.empty()) return;
    // The generation rises even when a prime is already running. With a run on 5 and a request
    // making it 6, the run sees the difference, stops and schedules a fresh one for the current
    // word; so one run at a time is enough.
    const std::int64_t generation = ++_qbk_language_prime_generation_aaa;
    if (_qbk_language_prime_running_aaa) return;
    _qbk_language_prime_running_aaa = true;
    call_deferred_fn([this, word_key, generation] { _qbk_prime_current_word_13lang_deferred_aaa(word_key, generation); });
}

// The word is taken by value because the coroutine goes on after its caller has returned, when a
// reference to the caller's string would no longer be valid.
eng::Task DictionaryVisualPanel::_qbk_prime_current_word_13lang_deferred_aaa(std::string word_key,
                                                                            std::int64_t generation) {
    // The selected language comes first and English second; with English selected there is just
    // one pass. Other languages are fetched when the player picks them.
    std::vector<std::string> locales{_selected_locale};
    if (_selected_locale != "en") locales.emplace_back("en");
    for (const std::string& raw_locale : locales) {
        if (_qbk_language_prime_generation_aaa != generation || lower_trim(_last_word) != word_key) break;
        const std::string locale = normalize_drawer_locale(raw_locale);
        const std::string safe = eng::trim(_last_word);
        const std::string key = eng::to_lower(safe) + "|" + locale;
        if (!_payload_cache_aaa.has(key) && live_engine() != nullptr) {
            const eng::Variant answer = lookup_current(safe, locale);
            if (answer.is_dictionary()) _payload_cache_aaa.set(key, answer);
        }
        // Waiting a frame after each language spreads the lookups out, and the loop checks again
        // on return whether the word is still wanted.
        co_await eng::next_frame(this);
    }
    // The running flag has to fall before the new request, which would otherwise return early and
    // leave the current word without a prime.
    _qbk_language_prime_running_aaa = false;
    if (_qbk_language_prime_generation_aaa != generation && !eng::trim(_last_word).empty()) {
        _qbk_schedule_current_word_13lang_prime_aaa();
    }
}

// ---- listen ----

void DictionaryVisualPanel::_qbk_bind_pronunciation_manager_aaa() {
    // A live manager is kept. Otherwise the whole tree is searched from the root, first for the
    // contract's name and then for the spelling with a small first letter, since names are
    // compared exactly.
    if (is_live(audio_manager) || get_tree() == nullptr) return;
    eng::Node* root = get_tree()->get_root();
    eng::Node* found = find_node_named(root, contract::pronunciation_node_name);
    if (found == nullptr) found = find_node_named(root, "pronunciationAudioManager");
    audio_manager = found;
    if (found != nullptr) log_line("PRONUNCIATION MANAGER BOUND AAA -> " + found->get_path());
}

void DictionaryVisualPanel::speak_current() {
    if (_shown_word_unknown) return;  // a word no bank holds has nothing to say
    if (!is_live(audio_manager)) _qbk_bind_pronunciation_manager_aaa();
    eng::Node* audio = audio_manager.get();
    if (audio == nullptr) {
        eng::log::warning(std::string(kLog) + "PronunciationAudioManager not found.");
        return;
    }
    eng::Dictionary payload = _last_payload;
    // The record is given the drawer's language, and all three word fields are set to the same
    // speakable form, so the audio node gets one word whichever field it reads.
    payload.set(keys::locale, _selected_locale);
    const std::string word = tts_safe_word(first_present_text(payload, {keys::word}, _last_word));
    payload.set(keys::pronunciation_word, word);
    payload.set(keys::display_word, word);
    payload.set(keys::word, word);
    // The whole payload is preferred; a manager without that method gets just the word and the
    // language.
    if (audio->has_method(contract::speak_payload)) {
        audio->call(contract::speak_payload, payload);
    } else if (audio->has_method(contract::speak_word)) {
        audio->call(contract::speak_word, word, _selected_locale);
    }
}

void DictionaryVisualPanel::refit_panel() {
    // A closed panel is merely marked and not laid out, which spares the work while nobody sees
    // it.
    _fit_stale = true;
    if (is_open()) _apply_panel_layout();
}

// ---- typed search ----

std::string DictionaryVisualPanel::_qbk_search_ui_text_aaa(const std::string& key) const {
    return drawer_search_text(key, _selected_locale);
}

void DictionaryVisualPanel::_qbk_set_search_status_aaa(const std::string& value) {
    // An unchanged text returns here, so repeated status calls do not force a new layout of the
    // open panel.
    if (!_search_status_aaa || _search_status_aaa->get_text() == value) return;
    _search_status_aaa->set_text(value);
    // A longer status takes more lines: the open panel fits its rows again.
    _fit_stale = true;
    if (is_open()) _apply_panel_layout();
}

void DictionaryVisualPanel::_qbk_update_search_ui_language_aaa() {
    if (_search_input_aaa) _search_input_aaa->set_placeholder(_qbk_search_ui_text_aaa("placeholder"));
    if (_search_button_aaa) _search_button_aaa->set_text("🔎 " + _qbk_search_ui_text_aaa("button"));
    // The status goes back to the hint, because a result line written in the previous language
    // would no longer match the row.
    _qbk_set_search_status_aaa(_qbk_search_ui_text_aaa("hint"));
    apply_text_language();
}

void DictionaryVisualPanel::_on_search_text_submitted_aaa(const std::string&) { search_typed_word_13lang_aaa(); }

// Resolves the typed text to an English word and shows it without going through show_word, which
// would clear the search field and its status. Until the engine has given a record, an early
// return changes the status and leaves the shown word alone.
void DictionaryVisualPanel::search_typed_word_13lang_aaa() {
    if (!_search_input_aaa) return;
    const std::string typed = eng::trim(_search_input_aaa->get_text());
    if (typed.empty()) {
        _qbk_set_search_status_aaa(_qbk_search_ui_text_aaa("empty"));
        _search_input_aaa->grab_focus();
        return;
    }
    eng::Node* engine = live_engine();
    if (engine == nullptr) {
        _qbk_set_search_status_aaa(_qbk_search_ui_text_aaa("engine_missing"));
        return;
    }
    if (!engine->has_method(dict::lookup_user_entered_word_13lang_aaa)) {
        _qbk_set_search_status_aaa(_qbk_search_ui_text_aaa("upgrade_engine"));
        return;
    }
    _qbk_set_search_status_aaa(_qbk_search_ui_text_aaa("searching"));
    const eng::Variant answer = engine->call(dict::lookup_user_entered_word_13lang_aaa, typed, _selected_locale);
    if (!answer.is_dictionary()) {
        _qbk_set_search_status_aaa(_qbk_search_ui_text_aaa("not_found"));
        return;
    }
    const eng::Dictionary record = answer.as_dictionary();
    // The resolved English word goes first, then the record's headword, then the typed text.
    // Typing "manzana" can thus open the drawer on "apple".
    std::string resolved = first_present_text(record, {keys::resolved_english_word, keys::word}, typed);
    if (resolved.empty()) resolved = typed;
    ++_qbk_word_render_generation_aaa;
    ++_qbk_language_prime_generation_aaa;
    _last_sentence_context_aaa.clear();
    _last_word = resolved;
    _qbk_clear_visible_word_content_aaa(resolved);
    _last_payload = record;
    _collapsed = false;
    // The record is cached under the resolved word before the refresh, so the refresh finds it
    // there and does not have to ask the engine for the same word again.
    _payload_cache_aaa.set(cache_key(resolved), record);
    _refresh_payload();
    _qbk_schedule_current_word_13lang_prime_aaa();
    // The status names what the drawer shows: the bank's meaning in the
    // drawer's language, else its English; nothing for a word no bank holds.
    std::string shown;
    // The flag comes from the refresh just above, so this has to run after it. A generated
    // fallback does not count as a bank meaning and gives way to the English text.
    if (!_shown_word_unknown) {
        if (first_present_text(record, {keys::translation_source}) != "generated_fallback")
            shown = first_present_text(record, {keys::localized_meaning, keys::instant_translation});
        if (shown.empty()) shown = record_english_text(record);
    }
    // A hit reads as the found text, the typed word, an arrow and the meaning, for example
    // "manzana → apple" after the found text. An empty meaning is reported as not found.
    _qbk_set_search_status_aaa(shown.empty() ? _qbk_search_ui_text_aaa("not_found")
                                             : _qbk_search_ui_text_aaa("found") + " " + typed + " → " + shown);
    log_line("USER 13LANG SEARCH AAA -> typed=" + typed + " resolved=" + resolved + " target=" + _selected_locale);
}

}  // namespace game::wordhelp
