// The ping probes "qbk_auth_test" and "qbk_progress_test": twins that send
// GET "/ping" under the base address of a sibling request gate (or an
// override) when they become ready, and log the answer.
#pragma once

#include "game/server/probes/diagnostic_probes.h"

#ifdef QBK_DIAGNOSTIC_PROBES

#include <string>

#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

namespace game::server {

struct PingProbeTexts {
    const char* tag;
    const char* setup_line;
};

class PingProbe : public eng::Node {
    ENG_CLASS(PingProbe, eng::Node)

public:
    static const PingProbeTexts kAuthTest;
    static const PingProbeTexts kProgressTest;

    explicit PingProbe(const PingProbeTexts& texts = kAuthTest) : texts_(texts) {}

    std::string gate_path = "../QBKGate";
    std::string api_base_override;
    bool auto_run_on_ready = true;

    void _ready() override;
    std::string base_address() const;
    void ping();

private:
    static void bind_members(eng::ClassInfo& c);
    eng::Task run_ping(std::string url);

    PingProbeTexts texts_;
};

// The twins as registered components.
class QbkAuthTest : public PingProbe {
    ENG_CLASS(QbkAuthTest, PingProbe)
public:
    QbkAuthTest() : PingProbe(kAuthTest) {}
private:
    static void bind_members(eng::ClassInfo&) {}
};

class QbkProgressTest : public PingProbe {
    ENG_CLASS(QbkProgressTest, PingProbe)
public:
    QbkProgressTest() : PingProbe(kProgressTest) {}
private:
    static void bind_members(eng::ClassInfo&) {}
};

}  // namespace game::server

#endif
