/*
 * Finds the request gate by node name when ready, keeps its instance id and connects to its
 * job-done signal. send_register() then posts the registration through that gate and remembers the
 * job id it returns, by which the signal's handler picks out its own answer. The gate must have
 * been found in _ready() before anything can be sent.
 */
#include "game/server/probes/register_probe.h"

#ifdef QBK_DIAGNOSTIC_PROBES

#include "engine/core/string_utils.h"
#include "engine/os/crypto.h"
#include "engine/os/log.h"
#include "engine/os/system.h"
#include "engine/scene/class_info.h"
#include "engine/scene/scene_tree.h"
#include "game/server/server_contract.h"
#include "game/server/server_secrets.h"

namespace game::server {

namespace {
namespace own {
constexpr eng::MethodName on_gate_job_done{"_on_gate_job_done"};
}
constexpr const char* kRoute = "/register";
constexpr const char* kMissingGate = "QBK Register Test: QBKGate not found";
}  // namespace

void RegisterProbe::bind_members(eng::ClassInfo& c) {
    c.property("gate_node_name", &RegisterProbe::gate_node_name);
    c.property("username", &RegisterProbe::username);
    c.property("device_id", &RegisterProbe::device_id);
    c.property("locale", &RegisterProbe::locale);
    c.property("age_group", &RegisterProbe::age_group);
    c.method(own::on_gate_job_done, &RegisterProbe::on_gate_job_done, {"job_id", "ok", "result"});
}

void RegisterProbe::_ready() {
    eng::SceneTree* tree = get_tree();
    // The search starts at the current scene, or at the root while there is none. Without a tree
    // the start is null, which ends in the missing-gate error below.
    eng::Node* start = tree ? (tree->get_current_scene() ? tree->get_current_scene() : tree->get_root()) : nullptr;
    eng::Node* gate = start ? start->find_child(gate_node_name, true) : nullptr;
    if (gate == nullptr) {
        eng::log::error(kMissingGate);
        return;
    }
    // The id is kept and not the pointer, so send_register() looks the gate up again and can
    // report one that no longer exists.
    gate_ = gate->get_instance_id();
    // The handler is connected by name, so this must stay the name bound in bind_members().
    gate->connect(contract::gate_job_done, this, std::string(own::on_gate_job_done));
    eng::log::print("QBK Register Test: Gate OK");
}

// Takes the configured id, else the system's, else a random one, and hashes whichever it got. The
// result is 43 characters: the 11 of the prefix and 32 hex digits.
std::string RegisterProbe::device_id_to_send() const {
    std::string id = eng::trim(device_id);
    if (id.empty()) id = eng::system::device_unique_id();
    if (id.empty()) id = secure_random_hex(16);
    return "qbk_device_" + eng::crypto::sha256_hex(id).substr(0, 32);
}

void RegisterProbe::send_register() {
    eng::Object* gate = eng::object_from_id(gate_);
    if (gate == nullptr || !gate->has_method(contract::post_json)) {
        eng::log::error(kMissingGate);
        return;
    }
    const std::string id = device_id_to_send();
    const eng::Dictionary body{{"username", eng::trim(username)}, {"device_id", id}, {"locale", locale},
                               {"age_group", age_group}};
    // A second send replaces the id, so a later answer to the first job is ignored.
    job_id_ = static_cast<int>(gate->call(contract::post_json, kRoute, body).to_int());
    eng::log::print("QBK Register Test: sent job_id=" + std::to_string(job_id_));
}

void RegisterProbe::on_gate_job_done(int job_id, bool ok, const eng::Dictionary& result) {
    if (job_id != job_id_) return;
    const std::string text = result.get("text", "").to_string();
    eng::log::print(std::string("QBK Register DONE => ok=") + (ok ? "true" : "false") +
                    " status=" + std::to_string(result.get("code", 0).to_int()) + " size=" + std::to_string(text.size()));
    if (!ok) return;
    const eng::Dictionary json = result.get("json").as_dictionary();
    if (!json.has("status")) eng::log::warning("QBK Register Test: Missing 'status' in JSON.");
    // A missing status reads as empty text, so such an answer logs both warnings.
    if (json.get("status", "").to_string() == "register_ok") {
        eng::log::print("✅ Register looks good (register_ok).");
    } else {
        eng::log::warning("QBK Register Test: status is not register_ok.");
    }
}

}  // namespace game::server

#endif
