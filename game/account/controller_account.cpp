/*
 * Keeps the player's profile, ids and progress in step between the controller's members, the
 * profile file and the server. Saving gathers the members into one config file; loading reads that
 * file and sets the members from it. Server payloads take the same road: they are merged into the
 * file's contents against the progress in play, written, then loaded. Code that needs ids seeds a
 * PlayerIdentity from the controller, lets it make what is missing and copies the result back.
 * ControllerAccountState holds what must last between calls, such as failed-write flags and the
 * e-mail of a login under way.
 */
#include "game/account/controller_account.h"

#include <chrono>

#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "engine/os/log_privacy.h"
#include "engine/os/store_file.h"
#include "engine/scene/scene_tree.h"
#include "game/account/account_contract.h"
#include "game/account/account_screen.h"
#include "game/account/controller_child_node.h"
#include "game/account/controller_session_bridge.h"
#include "game/account/language_screen.h"
#include "game/account/local_gate.h"
#include "game/account/person_log_marks.h"
#include "game/hub/country_rows.h"
#include "game/hub/later_shares.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/review/review_contract.h"
#include "game/server/server_contract.h"

namespace game::account {

namespace {

using Controller = hub::StarlingmoorGameController;

constexpr std::string_view kLogPrefix = "[Starlingmoor] ";
// Tried in this order by find_server_client; the first node found is used.
constexpr std::string_view kServerClientNames[] = {"qbk_client", "QbkClient"};


std::string normalize_email(const std::string& raw) { return Controller::_qbk_normalize_email_text(raw); }

// First half of a pair with take_ids. The identity works on its own copies, so ids made through it
// reach the controller only when take_ids is called afterwards.
PlayerIdentity identity_of(Controller& self, const ProfileFile& file) {
    PlayerIdentity identity(file);
    identity.account_key = self.account_key;
    identity.device_id = self.device_id;
    identity.global_user_id = self.global_user_id;
    return identity;
}

void take_ids(Controller& self, const PlayerIdentity& identity) {
    self.account_key = identity.account_key;
    self.device_id = identity.device_id;
    self.global_user_id = identity.global_user_id;
}

// A profile without an e-mail gives the normalized form of an empty text, so callers need no
// separate check for a missing key.
std::string saved_email(const ProfileFile& file) {
    return normalize_email(file.value(kProfileSection, "email", "").to_string());
}

// The controller's members over the progress the state node keeps.
ProgressState progress_of(Controller& self) {
    // Starts from the stored copy so that fields without a controller member, such as
    // review_memory_tail, survive a save; the lines below then overwrite what the controller keeps
    // live.
    ProgressState state = ControllerAccountState::of(self).progress;
    state.puzzle_cycle_index = self._puzzle_cycle_index;
    state.puzzle_completed_total = self._puzzle_completed_total;
    state.language_route_position = self._qbk_language_route_position_aaa;
    state.score_amount = self._score_amount;
    state.question_index = self._current_question_index;
    state.daily_seconds_used = self._daily_seconds_used;
    state.selected_country_code = self._selected_country_code;
    state.selected_locale_code = self._selected_locale_code;
    state.starter_display_units = self._starter_display_units;
    state.earned_units = self._earned_units;
    state.display_bonus_units = self._display_bonus_units;
    state.bank_units = self._bank_units;
    state.tiny_coin_units_buffer = self._tiny_coin_units_buffer;
    // The controller's wallet and bank amounts are not copied above, so this call has to follow
    // the unit fields it works from.
    state.sync_amounts_from_units();
    state.micro_reward_points_total = self._micro_reward_points_total;
    state.micro_reward_points_available = self._micro_reward_points_available;
    state.micro_last_checkpoint_puzzle_total = self._micro_last_checkpoint_puzzle_total;
    state.weak_word_memory = self.weak_word_memory();
    state.activity_log = self.activity_log();
    // Without the review part bound, the snapshots from the stored copy stay in place and are not
    // replaced by an empty list.
    if (self.has_method(review::contract::export_review_snapshots)) {
        state.review_snapshots = self.call(review::contract::export_review_snapshots).as_array();
    }
    return state;
}

// Counterpart of progress_of. The whole state is stored first, which keeps the fields that have no
// controller member for the next save. The int casts check no range, so numbers must already fit
// when they arrive here.
void take_progress(Controller& self, const ProgressState& state) {
    ControllerAccountState::of(self).progress = state;
    self._puzzle_cycle_index = int(state.puzzle_cycle_index);
    self._puzzle_completed_total = int(state.puzzle_completed_total);
    self._qbk_language_route_position_aaa = int(state.language_route_position);
    self._score_amount = int(state.score_amount);
    self._current_question_index = int(state.question_index);
    // Kept equal to the question index just set, so both name the same question after a load.
    self._qbk_active_index_authority_aaa = self._current_question_index;
    self._daily_seconds_used = int(state.daily_seconds_used);
    self._wallet_amount = state.wallet_amount;
    self._bank_amount = state.bank_amount;
    self._selected_country_code = state.selected_country_code;
    self._selected_locale_code = state.selected_locale_code;
    self._starter_display_units = int(state.starter_display_units);
    self._earned_units = int(state.earned_units);
    self._display_bonus_units = int(state.display_bonus_units);
    self._bank_units = int(state.bank_units);
    self._tiny_coin_units_buffer = int(state.tiny_coin_units_buffer);
    self._micro_reward_points_total = int(state.micro_reward_points_total);
    self._micro_reward_points_available = int(state.micro_reward_points_available);
    self._micro_last_checkpoint_puzzle_total = int(state.micro_last_checkpoint_puzzle_total);
    self.restore_weak_word_memory(state.weak_word_memory);
    self.restore_activity_log(state.activity_log);
    self._qbk_import_review_completed_snapshots_aaa(state.review_snapshots, true);
    self._qbk_import_review_memory_tail_aaa(state.review_memory_tail);
}

// Gives nullptr while the controller is outside the scene tree, which the two lookups below pass
// on as "no client".
eng::Node* tree_root(const Controller& self) { return self.get_tree() ? self.get_tree()->get_root() : nullptr; }

// "/root/QbkClient", or nullptr.
eng::Node* root_server_client(const Controller& self) {
    eng::Node* root = tree_root(self);
    return root ? root->get_node_or_null(std::string(server::contract::qbk_client_node)) : nullptr;
}

// Used for pushing progress. Unlike root_server_client, which takes one fixed path and serves
// restore and login, this searches below the root under either name.
eng::Node* find_server_client(const Controller& self) {
    eng::Node* root = tree_root(self);
    if (!root) return nullptr;
    for (const std::string_view name : kServerClientNames) {
        if (eng::Node* found = root->find_child(name)) return found;
    }
    return nullptr;
}

// The save is deferred, so it runs after the current call has finished changing the controller.
// The reason appears just in the log line written when no client can take the save.
void push_progress(Controller& self, const std::string& reason) {
    eng::Node* client = find_server_client(self);
    if (client && client->has_method(server::contract::save_progress_from_game_tree)) {
        client->call_deferred(server::contract::save_progress_from_game_tree);
        return;
    }
    log_account_line(self, "extra direct save push disabled -> reason=" + reason);
}

// Gives an empty record when the file cannot be read. user_uuid is left out because the save
// passes it separately in ProfileIdentityFields; the other ids may stay, as save_local_profile
// replaces them.
eng::Dictionary saved_profile_record(const ProfileFile& file) {
    eng::Dictionary record;
    const std::optional<eng::ConfigFile> contents = file.read();
    if (!contents) return record;
    for (const std::string& key : contents->get_section_keys(kProfileSection)) {
        if (key != "user_uuid") record.set(key, contents->get_value(kProfileSection, key));
    }
    return record;
}

// A failed write of the profile or of any other per-user store is said at
// the head of the status line until each has written again.
void show_save_failure(Controller& self) {
    const ControllerAccountState& state = ControllerAccountState::of(self);
    // One notice serves both flags: if the profile writes again while another store still fails,
    // the notice stays. The empty text takes it back.
    const bool unsaved = state.profile_unsaved || state.stores_unsaved;
    self.set_save_failure_notice(unsaved ? self._qbk_ui_text("progress_not_saved", self._selected_locale_code) : "");
}

// Whether the profile reached the disk; a failure is logged once until a write succeeds.
void note_profile_write(Controller& self, const ProfileFile& file, bool written) {
    bool& unsaved = ControllerAccountState::of(self).profile_unsaved;
    // The old flag is compared before it is changed, so three failures followed by a success log
    // one error and one "saved again" line.
    if (!written && !unsaved) eng::log::error(std::string(kLogPrefix) + "PROFILE SAVE FAILED -> " + file.path());
    if (written && unsaved) eng::log::print(std::string(kLogPrefix) + "PROFILE SAVED AGAIN -> " + file.path());
    unsaved = !written;
    show_save_failure(self);
}

// Says, or takes back, a failed write of the other per-user stores.
void note_store_writes(Controller& self) {
    bool& unsaved = ControllerAccountState::of(self).stores_unsaved;
    const bool failing = eng::files::StoreFile::any_write_failing();
    // Returns when nothing changed, so repeated calls leave the status line alone.
    if (failing == unsaved) return;
    unsaved = failing;
    show_save_failure(self);
}

// Saves the profile in one of two ways. With a payload, as from the account form, the file is
// written before the function returns and the form is refilled; with an empty one the current
// progress goes to disk in the background. Either way the ids are completed first, since the
// contents are built from them.
void save_local_profile(Controller& self, const eng::Dictionary& payload, bool push_server) {
    const ProfileFile file(self.save_file_path);
    PlayerIdentity identity = identity_of(self, file);
    // A save of the progress alone writes the ids it makes with everything
    // else, behind the frame (a first save makes them all).
    identity.save_made_ids = !payload.empty();
    ProfileIdentityFields ids;
    ids.user_uuid = identity.get_or_make_user_uuid();
    const std::string email = saved_email(file);
    ids.account_key = identity.get_or_make_account_key(email);
    ids.device_id = identity.get_or_make_device_id();
    ids.global_user_id = identity.get_or_make_global_user_id();
    // The controller gets the completed ids before the contents are built, so members and file
    // agree.
    take_ids(self, identity);
    // Without a record, the account form's stands in (it holds what the player
    // typed, even after CLOSE); before the form is built the saved profile
    // fields do, so a save from elsewhere never drops the player's name or e-mail.
    eng::Dictionary record = payload;
    if (record.empty()) record = account_form_record(self).value_or(saved_profile_record(file));
    // Comes before the write and the push, whose log lines could otherwise carry the player's
    // details.
    keep_person_out_of_logs(record);
    for (const auto& [key, value] : {std::pair{"account_key", ids.account_key}, {"device_id", ids.device_id},
                                     {"global_user_id", ids.global_user_id}}) {
        // Replaces ids the record already has, so an old value from the form or the file cannot
        // stand against the current one. Keys the record lacks are not added here;
        // build_profile_contents gets the ids separately.
        if (record.has(key)) record.set(key, value);
    }
    const eng::ConfigFile contents =
        build_profile_contents(record, ids, progress_of(self), Controller::QBK_LANGUAGE_ROUTE_LAW_ID_AAA);
    if (payload.empty()) {
        // A save of the progress alone (a puzzle solved, a page left) goes to
        // disk on a worker, so the frame it happens in stays short.
        file.write_behind(contents, [weak = eng::WeakRef<Controller>(&self), file](bool written) {
            // The write may finish after the controller is gone, so the callback holds a weak
            // reference and does nothing in that case. The file object is captured by copy because
            // the local one ends with this function.
            if (Controller* still = weak.get()) note_profile_write(*still, file, written);
        });
    } else {
        const bool written = file.write(contents);
        refill_account_form(self);
        note_profile_write(self, file, written);
    }
    // The push does not wait for the disk: it happens after a failed write and while a background
    // write is still running.
    if (push_server) push_progress(self, "local_save");
}

// Loads the file into the controller and brings the screen in line. Without a readable file it
// returns at once and changes nothing. The order counts: ids, then progress, then language, puzzle
// picture and HUD, which use the progress just set.
void load_local_profile(Controller& self) {
    const ProfileFile file(self.save_file_path);
    const std::optional<eng::ConfigFile> contents = file.read();
    if (!contents) return;
    keep_person_out_of_logs(*contents);
    // The progress in play is the starting value for the read, so a number refused as out of range
    // leaves the game's own in place.
    ProgressState state = progress_of(self);
    const LoadedAccountFields fields =
        read_profile_contents(*contents, Controller::QBK_LANGUAGE_ROUTE_LAW_ID_AAA, state);
    // The members must be set before identity_of, which copies them; otherwise the identity would
    // start from the ids held before the load.
    self.account_key = fields.account_key;
    self.device_id = fields.device_id;
    self.global_user_id = fields.global_user_id;
    PlayerIdentity identity = identity_of(self, file);
    identity.ensure_identity_fields_saved(normalize_email(fields.email), &normalize_email);
    take_ids(self, identity);
    if (!fields.refused_keys.empty()) {
        eng::log::warning(std::string(kLogPrefix) + "PROFILE NUMBERS OUT OF RANGE, KEPT THE GAME'S -> keys=" +
                          eng::join(fields.refused_keys, ","));
    }
    // Must precede the locale and picture steps, since it sets the selected country and the
    // question index.
    take_progress(self, state);
    self._qbk_saved_unfinished_board_state_aaa.clear();
    ControllerAccountState::of(self).registration_timestamp = fields.registered_at;
    fill_account_form(self, fields);
    // The language the player saved comes back as it was; only a file
    // without one takes the language of its country.
    const eng::Variant saved_locale = contents->get_value(kProgressSection, "selected_locale_code", eng::Variant());
    // Both tests are needed: a missing key gives an empty Variant, which is no string, and a
    // string may name a locale the interface does not have. In either case the country decides.
    if (saved_locale.is_string() && hub::is_interface_locale(saved_locale.as_string())) {
        self._qbk_apply_locale_code(saved_locale.as_string());
    } else {
        self._apply_locale_from_country(self._selected_country_code);
    }
    self.puzzle_image_path = self._get_current_puzzle_path();
    self._update_runtime_hud_state(0.0);
    self.set_status(self._qbk_ui_text("profile_loaded", self._selected_locale_code));
    log_account_line(self, "PROFILE LOADED -> age=" + std::to_string(fields.age) + " country=" + self._selected_country_code +
                     " locale=" + self._selected_locale_code);
    // The admin panel's method may not be bound, so its presence is checked. The call is deferred
    // to run once this load is over.
    if (self.has_method(contract::refresh_admin_report_visibility)) {
        self.call_deferred(contract::refresh_admin_report_visibility);
    }
    self.call(contract::configure_global_session_sync_if_ready, "local_profile_loaded");
}

// Merges a server payload into a copy of the profile file, writes it and loads it back. A rejected
// payload returns before the write, so neither the file nor the game changes. The authenticated
// flag goes to the merge, which without it keeps local ids and holds back lower values.
void apply_remote_payload(Controller& self, const eng::Dictionary& root, bool authenticated) {
    const ProfileFile file(self.save_file_path);
    eng::ConfigFile contents = file.read().value_or(eng::ConfigFile{});
    ControllerAccountState& state = ControllerAccountState::of(self);
    // Built with an empty record and empty ids just to get the progress in play under the file's
    // own key names. The file can lag behind the game, so the merge needs these counters as well
    // as the file's contents.
    const eng::ConfigFile in_play =
        build_profile_contents({}, {}, progress_of(self), Controller::QBK_LANGUAGE_ROUTE_LAW_ID_AAA);
    eng::Dictionary counters;
    for (const std::string& key : in_play.get_section_keys(kProgressSection)) {
        counters.set(key, in_play.get_value(kProgressSection, key));
    }
    const MergeOutcome outcome = state.merge.apply(
        contents, root, {self._current_question_index, self._puzzle_completed_total, counters}, authenticated);
    const std::string measures = " remote_index=" + std::to_string(outcome.remote_index) +
                                 " local_index=" + std::to_string(outcome.local_index) +
                                 " remote_rank=" + std::to_string(outcome.remote_rank) +
                                 " local_rank=" + std::to_string(outcome.local_rank);
    // Every verdict but Accepted ends here with a log line. Numbers out of range are a warning,
    // which does not depend on debug_prints as the other lines do.
    switch (outcome.verdict) {
        case MergeVerdict::EmptyPayload:
            log_account_line(self, "remote payload empty -> " + eng::Variant(root).to_string());
            return;
        case MergeVerdict::StaleRank:
            log_account_line(self, "REMOTE PAYLOAD REJECTED AAA -> stale rank" + measures);
            return;
        case MergeVerdict::Rollback:
            log_account_line(self, "REMOTE PAYLOAD REJECTED AAA -> rollback" + measures);
            return;
        case MergeVerdict::OutOfRange:
            eng::log::warning(std::string(kLogPrefix) + "REMOTE PAYLOAD REJECTED AAA -> numbers out of range keys=" +
                              eng::join(outcome.out_of_range_keys, ","));
            return;
        case MergeVerdict::Accepted:
            break;
    }
    if (!outcome.blocked_lesson_keys.empty()) {
        log_account_line(self, "REMOTE LESSON PAYLOAD BLOCKED -> keys=" + eng::join(outcome.blocked_lesson_keys, ","));
    }
    if (!outcome.refused_identity_keys.empty()) {
        log_account_line(self, "REMOTE IDS IGNORED (unauthenticated) -> keys=" + eng::join(outcome.refused_identity_keys, ","));
    }
    if (!outcome.kept_counter_keys.empty() || !outcome.kept_profile_keys.empty()) {
        log_account_line(self, "REMOTE LOWER OR FOREIGN VALUES KEPT LOCAL (unauthenticated) -> counters=" +
                                   eng::join(outcome.kept_counter_keys, ",") +
                                   " profile=" + eng::join(outcome.kept_profile_keys, ","));
    }
    const bool written = file.write(contents);
    note_profile_write(self, file, written);
    // Loading after a failed write would read the old file over the progress in play, so the game
    // keeps what it has.
    if (!written) return;
    load_local_profile(self);
    self.set_status("Remote progress loaded.");
    log_account_line(self, "REMOTE PROGRESS APPLIED ONLY -> question_index=" + std::to_string(self._current_question_index) +
                     " solved=" + std::to_string(self._puzzle_completed_total));
    self.call(contract::configure_global_session_sync_if_ready, "remote_progress_applied_only");
}

void on_global_load_done(Controller& self, bool ok, int code, const eng::Dictionary& data) {
    // The status is tested before ok, so the log tells a failed request from a good answer without
    // a usable save: 500 gives the first line, 200 with ok false the second.
    if (code < 200 || code > 299) {
        log_account_line(self, "global restore failed -> " + eng::Variant(data).to_string());
        return;
    }
    if (!ok) {
        log_account_line(self, "global restore returned no usable save -> " + eng::Variant(data).to_string());
        return;
    }
    // A signed request proves the game, not the player: only the answer to a
    // request sent within the session the player's own login opened may bring
    // ids or lower the progress, never a guest's restore (whatever it holds).
    eng::Node* client = root_server_client(self);
    // A missing client or one without the method counts as unauthenticated, so the stricter merge
    // is the fallback.
    const bool authenticated = client && client->has_method(server::contract::reply_in_session) &&
                               client->call(server::contract::reply_in_session).to_bool();
    apply_remote_payload(self, data, authenticated);
    // Records that a usable answer was handled; a payload the merge rejected sets it too.
    ControllerAccountState::of(self).global_restore_applied = true;
    self.call(contract::configure_global_session_sync_if_ready, "global_restore_applied");
}

void request_global_restore(Controller& self) {
    ControllerAccountState& state = ControllerAccountState::of(self);
    if (state.global_restore_requested) return;
    // Set before the client is looked up, so later calls return at once even when this one ends
    // early for lack of a client.
    state.global_restore_requested = true;
    eng::Node* client = root_server_client(self);
    if (!client) {
        log_account_line(self, "global restore skipped -> /root/QbkClient not found");
        return;
    }
    // Connected before the request goes out, so that an answer finds its handler.
    connect_once(*client, server::contract::progress_loaded, self, contract::on_global_load_done);
    if (!client->has_method(server::contract::load_progress)) {
        log_account_line(self, "global restore skipped -> QbkClient.load_progress missing");
        return;
    }
    const ProfileFile file(self.save_file_path);
    PlayerIdentity identity = identity_of(self, file);
    const std::string email = saved_email(file);
    // A guest without a saved e-mail still gets an account key here, and the request goes out with
    // that key and an empty e-mail.
    const std::string key = identity.get_or_make_account_key(email);
    take_ids(self, identity);
    client->call(server::contract::load_progress, key, email);
}

// Wall-clock milliseconds since the Unix epoch, so 1.5 seconds after it is 1500. The value follows
// changes of the device's clock and does not suit measuring durations.
std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Returns the gate node already under the controller, or makes one and adds it as a child, so
// repeated calls share it. The function given to the gate turns a route and a body into a signed
// request.
LocalGate& init_gate(Controller& self) {
    if (auto* existing = dynamic_cast<LocalGate*>(self.get_node_or_null(std::string(LocalGate::kNodeName)))) {
        return *existing;
    }
    auto* gate = new LocalGate([&self](const std::string& route, const std::string& body) {
        const ProfileFile file(self.save_file_path);
        PlayerIdentity identity = identity_of(self, file);
        // The same body text goes into the signature and into the request; changing it between the
        // two would make them disagree. Time and nonce are taken anew for each request built.
        GateSignature request{"POST", route, identity.get_or_make_user_uuid(), identity.get_or_make_device_id(),
                              body, self.qbk_hmac_secret(), now_ms(), gate_nonce()};
        // Signing can make a missing device id, so the controller's members are brought up to date
        // here too.
        take_ids(self, identity);
        return eng::net::HttpRequestParams{gate_url(self.qbk_api_base_url(), self.qbk_api_prefix, route),
                                           eng::net::HttpMethod::post, gate_headers(request), body,
                                           self.qbk_request_timeout_sec};
    });
    self.add_child(gate);
    return *gate;
}

// A reply without a code counts as 0 and therefore as a failure.
bool is_success(const eng::Dictionary& reply) {
    const std::int64_t code = reply.get("code", 0).to_int();
    return code >= 200 && code <= 299;
}

// The ids a request body carries, made first where missing.
void put_ids(Controller& self, eng::Dictionary& body) {
    const ProfileFile file(self.save_file_path);
    PlayerIdentity identity = identity_of(self, file);
    body.set("user_uuid", identity.get_or_make_user_uuid());
    body.set("account_key", identity.get_or_make_account_key(saved_email(file)));
    body.set("device_id", identity.get_or_make_device_id());
    body.set("global_user_id", identity.get_or_make_global_user_id());
    body.set("client_ms", now_ms());
    // Without this the ids just put in the body would be missing from the controller's members,
    // and later requests could not rely on those.
    take_ids(self, identity);
}

// Sends the profile to the server and merges what comes back. The e-mail is normalized when the
// payload has one and not added when it is absent. put_ids follows, so the device's ids replace
// those the payload may carry.
void register_profile(Controller& self, const eng::Dictionary& payload) {
    eng::Dictionary body = payload;
    if (body.has("email")) body.set("email", normalize_email(body.get("email").to_string()));
    put_ids(self, body);
    init_gate(self).post_json("/account/register", body, [&self](const eng::Dictionary& reply) {
        if (!is_success(reply)) {
            self.set_status("Profile saved locally. Server register returned " + reply.get("code").to_string());
            log_account_line(self, "register response -> " + eng::Variant(reply).to_string());
            return;
        }
        // The account routes' answers are not signed: they may bring progress, never ids.
        const eng::Variant json = reply.get("json");
        // A success without a JSON object is accepted too; there is then nothing to merge and just
        // the status line changes. That line is set after the merge, which writes a status of its
        // own.
        if (json.is_dictionary()) apply_remote_payload(self, json.as_dictionary(), false);
        self.set_status("Profile registered and synced.");
    });
}

// Asks the server for the saved progress and merges it as unauthenticated. Unlike the global
// restore it has no once-only flag, so each call sends a request.
void pull_progress(Controller& self) {
    eng::Dictionary body;
    put_ids(self, body);
    const std::string email = saved_email(ProfileFile(self.save_file_path));
    // Left out entirely when none is saved, so the server sees no empty e-mail field.
    if (!email.empty()) body.set("email", email);
    init_gate(self).post_json("/account/load", body, [&self](const eng::Dictionary& reply) {
        if (!is_success(reply)) {
            log_account_line(self, "save pull failed -> " + eng::Variant(reply).to_string());
            return;
        }
        // Marks the last good answer, before and regardless of what the merge makes of it.
        ControllerAccountState::of(self).last_pull_ms = now_ms();
        const eng::Variant json = reply.get("json");
        if (json.is_dictionary()) apply_remote_payload(self, json.as_dictionary(), false);
    });
}

// Starts a login by e-mail: the server sends a one-time code to it, and the
// code's confirmation opens an authenticated session whose progress merges.
void login_restore_from_email(Controller& self, const std::string& email_text) {
    std::string email = eng::to_lower(eng::trim(email_text));
    // An empty text is the bound method's default, so a call without an argument logs in with the
    // account's primary e-mail.
    if (email.empty()) email = normalize_email(self._qbk_get_primary_email());
    if (email.empty()) {
        log_account_line(self, "LOGIN RESTORE STOP -> missing email");
        return;
    }
    eng::log::keep_out_of_log(email, "<email>");
    show_login_email(self, email);
    const ProfileFile file(self.save_file_path);
    PlayerIdentity identity = identity_of(self, file);
    // The ids are made, saved and copied to the controller before the request, because the call at
    // the end sends the device id and global user id from the controller's members.
    identity.get_or_make_account_key(email);
    identity.get_or_make_device_id();
    identity.ensure_identity_fields_saved(email, &normalize_email);
    take_ids(self, identity);
    eng::Node* client = root_server_client(self);
    if (!client) {
        log_account_line(self, "LOGIN RESTORE STOP -> /root/QbkClient not found");
        return;
    }
    // Two signals serve one login: progress_loaded brings the progress to merge and login_restored
    // the state of the login itself. Both are connected before the call.
    connect_once(*client, server::contract::progress_loaded, self, contract::on_global_load_done);
    connect_once(*client, server::contract::login_restored, self, contract::on_login_restored);
    if (!client->has_method(server::contract::login_restore)) return;
    // Stored only when the request is about to go out, and before the call, since the answer's
    // handler ignores everything while this is empty. It also marks a login as waiting for
    // confirm_login_code.
    ControllerAccountState::of(self).login_email = email;
    client->call(server::contract::login_restore, email, self.device_id, self.global_user_id);
}

// The second step: the code the player read in the e-mail.
void confirm_login_code(Controller& self, const std::string& code) {
    const std::string& email = ControllerAccountState::of(self).login_email;
    eng::Node* client = root_server_client(self);
    // A code of spaces counts as none. The waiting e-mail must be there as well, so a code entered
    // before a login was started is not sent.
    if (email.empty() || eng::trim(code).empty() || !client ||
        !client->has_method(server::contract::confirm_login_code)) {
        log_account_line(self, "LOGIN CODE STOP -> no login waiting");
        return;
    }
    eng::log::keep_out_of_log(code, "<code>");
    client->call(server::contract::confirm_login_code, email, eng::trim(code));
}

// Handles the answers to both login steps. A sent code changes the status and keeps the login
// waiting; an opened session ends it. Other answers are logged, and the e-mail stays so that the
// player can enter the code again after a 401.
void on_login_restored(Controller& self, bool ok, int code, const eng::Dictionary& data) {
    ControllerAccountState& state = ControllerAccountState::of(self);
    if (state.login_email.empty()) return;
    if (data.get("code_sent", false).to_bool()) {
        self.set_status(eng::replace(self._qbk_ui_text("login_code_sent", self._selected_locale_code), "%s",
                                      state.login_email));
        return;
    }
    // Restored only by the answer that opened the player's session, not by an
    // answer that merely names an account.
    eng::Node* client = root_server_client(self);
    // All the conditions must hold, and the next test also wants an account_id: a good answer
    // outside the player's session does not end the login, even if it names an account.
    const bool opened = ok && client && client->has_method(server::contract::reply_in_session) &&
                        client->call(server::contract::reply_in_session).to_bool();
    if (opened && !data.get("account_id", "").to_string().empty()) {
        state.login_email.clear();
        show_login_code_row(self, false);
        self.set_status(self._qbk_ui_text("account_restored", self._selected_locale_code));
        return;
    }
    log_account_line(self, "login restore answer -> code=" + std::to_string(code));
    if (code == 401) self.set_status(self._qbk_ui_text("login_code_wrong", self._selected_locale_code));
}

}  // namespace

// Gives the three ids, making missing ones and copying them to the controller. The e-mail is used
// as passed, so callers must normalize it first.
ControllerIds controller_ids(Controller& self, const std::string& normalized_email) {
    const ProfileFile file(self.save_file_path);
    PlayerIdentity identity = identity_of(self, file);
    ControllerIds ids;
    ids.account_key = identity.get_or_make_account_key(normalized_email);
    ids.device_id = identity.get_or_make_device_id();
    ids.global_user_id = identity.get_or_make_global_user_id();
    take_ids(self, identity);
    return ids;
}

// Printed only with the controller's debug_prints on. Problems that must show without it go to the
// log's warning or error directly.
void log_account_line(const Controller& controller, const std::string& line) {
    eng::log::print_if(controller.debug_prints, std::string(kLogPrefix) + line);
}

// The handler is named by object and method, so a second one built the same way can be recognized
// as connected. Restore and login both connect progress_loaded; without the check one answer would
// be handled twice. A node lacking the signal is passed over.
void connect_once(eng::Node& node, std::string_view signal, Controller& controller, std::string_view handler_method) {
    const eng::Callable handler(&controller, std::string(handler_method));
    if (node.has_signal(signal) && !node.is_connected(signal, handler)) node.connect(signal, handler);
}

// The merge gets the same e-mail normalizer as saving and login, so addresses are compared in one
// form.
ControllerAccountState::ControllerAccountState() : merge(&normalize_email) { set_name(std::string(kNodeName)); }

ControllerAccountState& ControllerAccountState::of(Controller& controller) {
    return child_node_of<ControllerAccountState>(controller);
}

void bind_controller_account(eng::ClassInfo& c) {
    // Called without arguments this is the progress-only save: an empty payload, written in the
    // background, followed by a push.
    c.method(contract::save_local_profile, &save_local_profile, {"payload", "push_server"},
             {eng::Dictionary(), true});
    c.method(hub::later::load_local_profile, &load_local_profile);
    c.method(contract::push_progress, &push_progress, {"reason"}, {std::string("manual")});
    c.method(contract::note_store_writes, &note_store_writes);
    // A caller that leaves out the flag gets the unauthenticated merge; bringing ids from a server
    // takes an explicit true.
    c.method(contract::apply_remote_payload, &apply_remote_payload, {"root", "authenticated"}, {false});
    c.method(contract::on_global_load_done, &on_global_load_done, {"ok", "code", "data"});
    c.method(hub::later::request_global_restore, &request_global_restore);
    // The lambda drops the returned reference, so callers by name can create the gate but get
    // nothing back.
    c.method(hub::later::init_gate, [](Controller& self) { init_gate(self); });
    c.method(contract::register_profile, &register_profile, {"payload"});
    c.method(contract::pull_progress, &pull_progress);
    c.method(contract::login_restore_from_email, &login_restore_from_email, {"email_text"}, {std::string()});
    c.method(contract::confirm_login_code, &confirm_login_code, {"code"});
    c.method(contract::on_login_restored, &on_login_restored, {"ok", "code", "data"});
    bind_account_screen(c);
    bind_language_screen(c);
    bind_controller_session_bridge(c);
}

}  // namespace game::account
