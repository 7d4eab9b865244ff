// The controller's own interface texts (server texts, then the built-in
// table, then English, then the key), the flag pictures from the game
// server, the relabelling of its fixed controls and the locale of a country.
#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/net/fetch.h"
#include "engine/os/system.h"
#include "engine/render/image.h"
#include "engine/scene/scene_tree.h"
#include "game/account/account_contract.h"
#include "game/account/country_table.h"
#include "game/account/packaged_flag.h"
#include "game/hub/controller_text_table.h"
#include "game/hub/country_rows.h"
#include "game/hub/hub_contract.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/i18n/locale_code.h"
#include "game/services/game_server_address.h"

namespace game::hub {

namespace {

// Server texts are untrusted: a reply is capped before parsing and each text
// is a bounded plain string (labels never read markup).
constexpr std::int64_t kTextReplyLimit = std::int64_t(256) << 10;
// Counts bytes, not letters: in UTF-8 a Persian or Arabic letter takes two bytes, so such a text
// reaches the limit at about 200 letters.
constexpr std::size_t kServerTextMaxBytes = 400;
// 512 << 10 is 524288 bytes. It bounds the encoded PNG while it is fetched; the decoder gets
// limits of its own through kFlagImageLimits.
constexpr std::int64_t kFlagReplyLimit = std::int64_t(512) << 10;

// A reply object's texts: its "data" member when that is an object, else the object itself.
eng::Dictionary texts_of_reply(const eng::net::HttpResponse& reply) {
    // A failed request, any status other than 200 and an empty body all give an empty dictionary,
    // which the caller stores like a real answer.
    if (reply.result != eng::net::HttpResult::success || reply.response_code != 200 || reply.body.empty()) return {};
    const eng::JsonParseResult parsed = eng::json_parse(reply.body);
    if (!parsed.ok || !parsed.value.is_dictionary()) return {};
    eng::Dictionary object = parsed.value.as_dictionary();
    // Both reply shapes end up the same: {"data":{"close":"X"}} and {"close":"X"} each give
    // "close" the text X. A "data" member that is not an object is treated as an ordinary key.
    if (object.get("data").is_dictionary()) object = object.get("data").as_dictionary();
    eng::Dictionary texts;
    for (const auto& key : object.keys()) {
        // Converting each value to a string here is what lets _qbk_ui_text call as_string on
        // whatever it finds in the cache.
        const std::string text = object.get(key).to_string();
        // A text over the limit is dropped whole and not cut, so no letter is split in the middle
        // and the key falls back to the built-in table.
        if (text.size() <= kServerTextMaxBytes) texts.set(key, text);
    }
    return texts;
}

// Calls done once on either path, with false when the request could not start and with true once a
// reply is there, good or bad. The url and the callback are taken by value because a coroutine
// keeps its parameters in its own frame; references could dangle once the caller has returned
// during the wait.
eng::Task fetch_remote_texts(StarlingmoorGameController* self, std::string url, double timeout,
                             std::function<void(const eng::net::HttpResponse&, bool)> done) {
    eng::net::Fetch request = eng::net::fetch(self, {url, eng::net::HttpMethod::get, {}, {}, timeout, kTextReplyLimit});
    if (!request.started()) {
        done({}, false);
        co_return;
    }
    const eng::net::HttpResponse reply = co_await request;
    done(reply, true);
}

}  // namespace

// "es_MX" becomes "es_mx" and then "es". Without an underscore find gives npos and the whole
// lower-case code comes back, so applying this to a base code changes nothing.
std::string StarlingmoorGameController::_qbk_locale_base(const std::string& locale_code) {
    const std::string lower = eng::to_lower(locale_code);
    return lower.substr(0, lower.find('_'));
}

// Answers at once with the best text at hand and never waits for the server: the first call for a
// language starts the request and uses the built-in words, and the refresh after the reply brings
// the server's words. For "dictionary" in "de" without a server text, the German column is empty
// and the English "DICTIONARY" is returned. An unknown key is shown as itself.
std::string StarlingmoorGameController::_qbk_ui_text(const std::string& key, const std::string& locale_code) {
    const std::string base = _qbk_locale_base(locale_code);
    const std::string builtin_language = has_builtin_language(base) ? base : "en";
    if (!_i18n_remote_cache.contains(base)) _qbk_request_remote_i18n(base);
    // Looks up with find because operator[] would insert an empty entry, and an entry means that
    // the language has already been answered.
    if (const auto held = _i18n_remote_cache.find(base); held != _i18n_remote_cache.end()) {
        const eng::Variant text = held->second.get(key);
        if (!text.is_nil()) return text.as_string();
    }
    if (const std::string_view text = builtin_controller_text(key, builtin_language); !text.empty()) {
        return std::string(text);
    }
    if (const std::string_view text = builtin_controller_text(key, "en"); !text.empty()) return std::string(text);
    return key;
}

void StarlingmoorGameController::_qbk_request_remote_i18n(const std::string& locale_code) {
    const std::string base = _qbk_locale_base(locale_code);
    // One request per language at a time: the cache stops repeats after a reply, and the pending
    // mark stops them during the wait, when each label may ask again.
    if (base.empty() || _i18n_remote_cache.contains(base) || _i18n_pending_locales.contains(base)) return;
    std::string route = services::game_server_rest_route("/i18n");
    if (route.empty()) return;  // no game server set: built-in texts only
    while (!route.empty() && route.back() == '/') route.pop_back();
    const std::string url = route + "?lang=" + base;
    // Set before the fetch because the callback erases it. In the other order, a start failure
    // reported at once would leave the mark behind and block later requests for this language.
    _i18n_pending_locales[base] = true;
    fetch_remote_texts(this, url, qbk_request_timeout_sec,
                       [this, base, url](const eng::net::HttpResponse& reply, bool started) {
                           _i18n_pending_locales.erase(base);
                           // A request that never started leaves no cache entry, so the next text
                           // lookup tries again.
                           if (!started) {
                               log_line("i18n request start failed -> " + base + " url=" + url);
                               return;
                           }
                           if (reply.result != eng::net::HttpResult::success || reply.response_code != 200 ||
                               reply.body.empty()) {
                               log_line("i18n request failed -> " + base + " code=" +
                                        std::to_string(reply.response_code) +
                                        " result=" + std::to_string(int(reply.result)) + " url=" + url);
                           }
                           // Also reached after a failed reply, when it stores an empty
                           // dictionary. Without that entry the refresh below would look up texts,
                           // send the request again, fail and refresh again without end.
                           _i18n_remote_cache[base] = texts_of_reply(reply);
                           defer([this] { _refresh_language_ui(); });
                       });
}

// An empty result means that the flag is still loading, cannot be requested or has failed. The
// code is trimmed and put in upper case before it is used as a cache key, so " ir " and "IR" share
// one entry.
eng::Ref<eng::Texture2D> StarlingmoorGameController::_qbk_get_flag_texture(const std::string& country_code) {
    const std::string code = eng::to_upper(eng::trim(country_code));
    if (code.empty()) return {};
    if (const auto held = _flag_texture_cache.find(code); held != _flag_texture_cache.end()) return held->second;
    _qbk_request_flag_texture(code);
    return {};
}

void StarlingmoorGameController::_qbk_request_flag_texture(const std::string& country_code) {
    const std::string code = eng::to_upper(eng::trim(country_code));
    // Only a code of the country table reaches the flag address.
    if (!account::is_country_code_shape(code) || account::CountryTable::shared().find(code) == nullptr ||
        _flag_pending_codes.contains(code)) {
        return;
    }
    // The address comes from a method looked up by name; when the controller has none, the url
    // stays empty and no request is made.
    const std::string url =
        has_method(account::contract::flag_remote_url) ? call(account::contract::flag_remote_url, code).to_string() : "";
    if (url.empty()) return;
    // Must come before the fetch, since a failed start calls done directly and done removes the
    // mark.
    _flag_pending_codes[code] = true;
    auto done = [this, code, url](const eng::net::HttpResponse& reply, bool started) {
        _flag_pending_codes.erase(code);
        if (!started) {
            log_line("flag request start failed -> " + code + " url=" + url);
            return;
        }
        // Stays empty unless the reply is good and the PNG decodes, so the failure paths need no
        // separate handling when the result is cached.
        eng::Ref<eng::Texture2D> texture;
        if (reply.result == eng::net::HttpResult::success && reply.response_code == 200 && !reply.body.empty()) {
            const eng::Image image =
                eng::Image::load_png_from_bytes(std::string_view(reply.body), account::kFlagImageLimits);
            if (image.is_empty()) {
                log_line("flag decode failed -> " + code);
            } else {
                texture = eng::ImageTexture::create_from_image(image);
            }
        } else {
            log_line("flag request failed -> " + code + " code=" + std::to_string(reply.response_code) +
                     " result=" + std::to_string(int(reply.result)) + " url=" + url);
        }
        // An empty texture is cached too. The refresh asks for this flag again, and finding the
        // entry keeps a failed download from being repeated on each refresh.
        _flag_texture_cache[code] = texture;
        defer([this] { _refresh_language_ui(); });
    };
    eng::net::Fetch request =
        eng::net::fetch(this, {url, eng::net::HttpMethod::get, {}, {}, qbk_request_timeout_sec, kFlagReplyLimit});
    if (!request.started()) {
        done({}, false);
        return;
    }
    // The lambda captures nothing and takes all it needs as parameters. Captures would live in the
    // temporary lambda object, which is gone after this statement, while parameters are kept in
    // the coroutine frame until the reply arrives.
    [](StarlingmoorGameController*, eng::net::Fetch pending,
       std::function<void(const eng::net::HttpResponse&, bool)> finish) -> eng::Task {
        const eng::net::HttpResponse reply = co_await pending;
        finish(reply, true);
    }(this, std::move(request), done);
}

std::string StarlingmoorGameController::_qbk_flag_from_country_code(const std::string& country_code) {
    return account::flag_emoji_for_code(country_code);
}

std::string StarlingmoorGameController::_get_country_name(const std::string& code) const {
    const std::string upper = eng::to_upper(code);
    // The index map holds row numbers of the shared country table, so it has to match that table's
    // order. A code without a row is returned as it was passed in, not in upper case.
    if (const auto row = _country_index_by_code.find(upper); row != _country_index_by_code.end()) {
        return account::CountryTable::shared().rows()[std::size_t(row->second)].name;
    }
    return code;
}

std::string StarlingmoorGameController::_get_country_label(const std::string& code) const {
    return account::CountryTable::shared().label_of(code);
}

void StarlingmoorGameController::label_top_bar_buttons() {
    const std::pair<Ref<eng::Button>*, const char*> buttons[] = {
        {&_start_button, "start"},     {&_stop_button, "stop"},   {&_resume_button, "resume"},
        {&_account_button, "account"}, {&_learn_button, "learn"}, {&_dictionary_button, "dictionary"},
    };
    for (const auto& [button, key] : buttons) {
        if (*button) (*button)->set_text(ui_text(key));
    }
    // Adds the country code after the word: with German selected and AT as the language country,
    // the built-in text gives "SPRACHE AT".
    if (_language_button) _language_button->set_text(ui_text("language") + " " + language_country_code());
}

// Picks a country whose flag fits the selected language. With locale "de" and language country AT
// the answer is AT; with locale "fr" and both countries set to IR neither fits, so the first
// French-language entry, FR, is used.
std::string StarlingmoorGameController::language_country_code() const {
    const auto speaks_the_game_language = [this](const std::string& code) {
        const std::string_view locale = locale_for_country(eng::to_upper(code));
        // A country without a locale of its own counts as English, the same rule as in
        // _apply_locale_from_country. The check for an empty code is needed because it has no
        // locale either and would otherwise pass as an English-speaking country.
        return !code.empty() && (locale.empty() ? std::string_view("en") : locale) == _selected_locale_code;
    };
    for (const std::string* code : {&_language_country_code, &_selected_country_code}) {
        if (speaks_the_game_language(*code)) return eng::to_upper(*code);
    }
    const std::string_view first = first_country_for_locale(_selected_locale_code);
    return first.empty() ? eng::to_upper(_selected_country_code) : std::string(first);
}

void StarlingmoorGameController::_refresh_language_ui() {
    const std::string& locale = _selected_locale_code;
    const std::string code = language_country_code();
    label_top_bar_buttons();
    // The shared buttons take their labels at once, so a label never changes a moment after it shows.
    label_shared_buttons();
    const std::pair<Ref<eng::Label>*, const char*> captions[] = {
        {&_wallet_caption, "wallet"}, {&_bank_caption, "bank"},
        {&_score_caption, "score"},   {&_progress_caption, "progress"},
    };
    for (const auto& [caption, key] : captions) {
        if (*caption) (*caption)->set_text(_qbk_ui_text(key, locale));
    }
    // The first call for a flag usually gets nothing and starts the download, so the icon is
    // hidden; the refresh after the reply finds the texture in the cache and shows it.
    const eng::Ref<eng::Texture2D> flag = _qbk_get_flag_texture(code);
    if (_language_flag_icon) {
        _language_flag_icon->set_texture(flag);
        _language_flag_icon->set_visible(bool(flag));
    }
    relabel_home_screens();
    if (has_method(account::contract::refresh_account_screen_texts)) {
        call(account::contract::refresh_account_screen_texts);
    }
}

std::string StarlingmoorGameController::ui_text(const std::string& key) {
    return _qbk_ui_text(key, _selected_locale_code);
}

bool StarlingmoorGameController::reads_right_to_left() const {
    return i18n::is_rtl_language(i18n::locale_language(i18n::normalize_locale(_selected_locale_code)));
}

// The hub's own buttons and economy line, the setup's START and the guide's
// CLOSE where the built-in table has their words; the hub and the setup pages
// read right to left in a right-to-left language. The other words of these
// screens exist in English only.
void StarlingmoorGameController::relabel_home_screens() {
    if (_qbk_home_rewards_button) _qbk_home_rewards_button->set_text(ui_text("wallet"));
    if (_qbk_home_economy_label) _qbk_home_economy_label->set_text(economy_line());
    if (_qbk_how_to_use_close_button) _qbk_how_to_use_close_button->set_text(ui_text("close"));
    // While the acknowledgement flag is set the button keeps its present text, which a refresh
    // caused by a late server reply would otherwise overwrite.
    if (_qbk_puzzle_setup_start_button_aaa && !_qbk_start_touch_ack_active_aaa) {
        _qbk_puzzle_setup_start_button_aaa->set_text(ui_text("start"));
    }
    const auto direction = reads_right_to_left() ? LAYOUT_DIRECTION_RTL : LAYOUT_DIRECTION_LTR;
    // Has to be read before the loop sets the new direction; afterwards the comparison would
    // always find them equal and the grid would not be fitted again.
    const bool turned = _qbk_home_hub_panel && _qbk_home_hub_panel->get_layout_direction() != direction;
    for (eng::Control* screen : {static_cast<eng::Control*>(_qbk_home_hub_panel.get()),
                                 static_cast<eng::Control*>(_qbk_puzzle_select_panel.get())}) {
        if (screen != nullptr) screen->set_layout_direction(direction);
    }
    if (turned) fit_home_grid();  // the icons go to the side where the captions start
}

void StarlingmoorGameController::_apply_locale_from_country(const std::string& country_code) {
    const std::string_view locale = locale_for_country(eng::to_upper(eng::trim(country_code)));
    _qbk_apply_locale_code(locale.empty() ? "en" : std::string(locale));
}

// The locale is stored first because the refresh reads its texts and its reading direction from
// it. The signal goes out last, so listeners run after the controller's own labels have been
// updated.
void StarlingmoorGameController::_qbk_apply_locale_code(const std::string& locale) {
    _selected_locale_code = locale;
    eng::system::set_translation_locale(_selected_locale_code);
    _qbk_request_remote_i18n(_selected_locale_code);
    _refresh_language_ui();
    emit_signal(contract::language_changed, _selected_locale_code);
}

void StarlingmoorGameController::_save_language_selection() {
    const std::string country = _language_country_code.empty() ? _selected_country_code : _language_country_code;
    // Comes before saving, pushing and the status line, so that these run with the new locale
    // already in place and the message is in the language just chosen.
    _apply_locale_from_country(country);
    if (has_method(account::contract::save_local_profile)) call(account::contract::save_local_profile);
    if (has_method(account::contract::push_progress)) call(account::contract::push_progress, "language_save");
    if (_status_label) {
        set_status(_qbk_ui_text("language_saved", _selected_locale_code) + ": " + _selected_locale_code + " / " +
                   _get_country_name(country));
    }
}

}  // namespace game::hub
