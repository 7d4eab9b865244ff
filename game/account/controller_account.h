// The account side of the home-hub controller: the profile save and load,
// the progress push, the global restore and the merge of server progress.
// Its state lives in a plain child node of the controller, made on first use.
#pragma once

#include "engine/scene/class_info.h"
#include "engine/scene/node.h"
#include "game/account/player_identity.h"
#include "game/account/profile_store.h"
#include "game/account/remote_progress_merge.h"

namespace game::hub {
class StarlingmoorGameController;
}

namespace game::account {

class ControllerAccountState : public eng::Node {
    ENG_CLASS(ControllerAccountState, eng::Node)

public:
    static constexpr std::string_view kNodeName = "QbkAccountState";
    // The controller's state node, added as its child on first use.
    static ControllerAccountState& of(hub::StarlingmoorGameController& controller);

    ProgressState progress;  // what the file keeps that the controller has no member for
    RemoteProgressMerge merge;
    bool global_restore_requested = false, global_restore_applied = false;
    std::int64_t last_pull_ms = 0;  // Unix ms of the last successful account load
    std::string registration_timestamp;  // "YYYY-MM-DD HH:MM:SS" UTC, set once per profile
    std::string login_email;             // the e-mail a login restore waits on a code for
    bool profile_unsaved = false;        // the last write of the profile file failed
    bool stores_unsaved = false;         // the last write of another per-user store failed

    ControllerAccountState();
};

// A controller log line, shown while its diagnostics are on.
void log_account_line(const hub::StarlingmoorGameController& controller, const std::string& line);
// Subscribes handler_method of the controller to a signal of node once, when node offers it.
void connect_once(eng::Node& node, std::string_view signal, hub::StarlingmoorGameController& controller,
                  std::string_view handler_method);

// The controller's three ids, made and kept where missing; an e-mail makes
// the account key its e-mail form and the global user id follow it.
struct ControllerIds {
    std::string account_key, device_id, global_user_id;
};
ControllerIds controller_ids(hub::StarlingmoorGameController& controller, const std::string& normalized_email);

// Adds the account operations (and the session bridge) to the controller's reflection table.
void bind_controller_account(eng::ClassInfo& c);

}  // namespace game::account
