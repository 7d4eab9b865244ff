// The register probe "qbk_register_test": posts one test registration
// through the request gate named "QBKGate" and checks that the answer's
// status is "register_ok". Only the hashed device id is ever sent.
#pragma once

#include "game/server/probes/diagnostic_probes.h"

#ifdef QBK_DIAGNOSTIC_PROBES

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::server {

class RegisterProbe : public eng::Node {
    ENG_CLASS(RegisterProbe, eng::Node)

public:
    std::string gate_node_name = "QBKGate";
    std::string username = "PimTestUser";
    std::string device_id;
    std::string locale = "en";
    std::string age_group = "adult";

    void _ready() override;
    void send_register();
    int last_job_id() const { return job_id_; }

private:
    static void bind_members(eng::ClassInfo& c);
    void on_gate_job_done(int job_id, bool ok, const eng::Dictionary& result);
    std::string device_id_to_send() const;

    eng::ObjectId gate_ = 0;
    int job_id_ = -1;
};

}  // namespace game::server

#endif
