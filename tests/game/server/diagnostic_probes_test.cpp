// The developer probes, which debug builds alone carry: the ping twins, the
// register probe through the request gate, the shadow soft gate and the
// animal picture lister.
#include <gtest/gtest.h>

#include "game/server/probes/diagnostic_probes.h"

#ifdef QBK_DIAGNOSTIC_PROBES

#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/server/probes/animal_image_lister.h"
#include "game/server/probes/ping_probe.h"
#include "game/server/probes/register_probe.h"
#include "game/server/probes/shadow_soft_gate.h"
#include "game/server/request_queue_gate.h"
#include "tests/support/loopback_game_server.h"
#include "tests/support/platform_pump.h"
#include "tests/support/temp_user_folder.h"

namespace {

using namespace game::server;

// Runs the developer probes in a headless scene tree and judges them by their answers, the log
// lines caught by capture and the requests a loopback server recorded. The server starts before
// each test, so add_gate can build the gate's address from it. A probe that talks to the server
// joins the tree after the gate, and settle then steps the loop until the awaited log line
// appears. The shadow gate is asked directly, with loop time as its clock.
class DiagnosticProbesTest : public ::testing::Test {
protected:
    qbk_test::LoopbackGameServer server;
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::log::Capture capture;

    void SetUp() override { ASSERT_TRUE(server.start()); }
    // Checks done before each of at most 2000 rounds and once more after the last, so a condition
    // met in the final round still counts.
    bool settle(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            loop.step();
            qbk_test::pump_for(1);
        }
        return done();
    }
    RequestQueueGate* add_gate() {
        auto* gate = new RequestQueueGate();
        gate->api_base_url = server.base_url() + qbk_test::kRestPrefix + "/";
        tree.get_root()->add_child(gate);
        return gate;
    }
};

TEST_F(DiagnosticProbesTest, PingProbesUseTheSiblingGateOrTheirOverride) {
    add_gate();
    auto* probe = new QbkProgressTest();
    tree.get_root()->add_child(probe);
    ASSERT_TRUE(settle([&] { return capture.contains("[QBK Progress Test] ping response: route=/ping status=200"); }));
    EXPECT_EQ(server.http().requests().back().path, std::string(qbk_test::kRestPrefix) + "/ping");

    // An override of blanks counts as given but empty: the probe reports the missing address
    // although a usable gate stands beside it, and the request count stays at the one ping sent
    // above.
    auto* blank = new QbkAuthTest();
    blank->api_base_override = "   ";
    tree.get_root()->add_child(blank);
    loop.step();
    EXPECT_TRUE(capture.contains("[QBK Auth Test] api_base is empty. Set QBKGate API Base URL in Inspector."));
    EXPECT_EQ(server.http().request_count(), 1u);
}

TEST_F(DiagnosticProbesTest, TheRegisterProbeSendsOnlyAHashedDeviceIdAndChecksTheStatus) {
    add_gate();
    auto* probe = new RegisterProbe();
    probe->device_id = " raw-device ";
    tree.get_root()->add_child(probe);
    EXPECT_TRUE(capture.contains("QBK Register Test: Gate OK"));
    probe->send_register();
    ASSERT_TRUE(settle([&] { return capture.contains("Register looks good (register_ok)."); }));
    const std::string body = server.http().requests().back().body;
    // Searching for the id without its outer spaces catches it in the body whether or not it was
    // trimmed first.
    EXPECT_EQ(body.find("raw-device"), std::string::npos);
    EXPECT_NE(body.find("qbk_device_"), std::string::npos);
    EXPECT_EQ(probe->last_job_id(), 1);
}

TEST_F(DiagnosticProbesTest, TheShadowGateRefusesDoubleStaleAndImplausibleSteps) {
    auto* gate = new ShadowSoftGate();
    tree.get_root()->add_child(gate);
    EXPECT_TRUE(gate->shadow_on_language_pick_requested("A", "FR", "fr"));
    // Times count from the last accepted pick: 0.3 s is refused, and 0.3 + 0.2 = 0.5 s is
    // accepted. Had the refused pick restarted the wait, the third would come only 0.2 s after it
    // and be refused too.
    loop.advance_seconds(0.3);
    EXPECT_FALSE(gate->shadow_on_language_pick_requested("A", "FR", "fr")) << "300 ms: a double apply";
    loop.advance_seconds(0.2);
    EXPECT_TRUE(gate->shadow_on_language_pick_requested("A", "FR", "fr")) << "500 ms: accepted";
    EXPECT_FALSE(gate->shadow_on_apply_started("B", "FR", "fr")) << "stale transaction";
    // The code's length decides here: 1 and 13 letters are refused, 12 and 2 are accepted.
    EXPECT_FALSE(gate->shadow_on_apply_started("A", "FR", "f"));
    EXPECT_FALSE(gate->shadow_on_apply_started("A", "FR", "abcdefghijklm"));
    EXPECT_TRUE(gate->shadow_on_apply_started("A", "FR", "abcdefghijkl"));
    EXPECT_TRUE(gate->shadow_on_apply_started("A", "FR", "fr"));
    // Two idle minutes bring more ticks than the ring holds, so it stands at 400 entries and ends
    // with a tick.
    loop.advance_seconds(120.0);
    const eng::Array ring = gate->shadow_dump_ring();
    EXPECT_EQ(ring.size(), 400u);
    EXPECT_EQ(ring[ring.size() - 1].as_dictionary().get("event").to_string(), "SHADOW_TICK");
}

TEST_F(DiagnosticProbesTest, WithoutAnimalFoldersTheListIsEmpty) {
    TempSettingFolder content("QBK_CONTENT_ROOT");
    AnimalImageLister lister;
    EXPECT_TRUE(lister.get_animal_image_paths().empty());
}

}  // namespace

#else

// A plain TEST, since the fixture class exists only in the other branch of the #ifdef.
TEST(DiagnosticProbes, AreLeftOutOfReleaseBuilds) { GTEST_SKIP() << "debug builds only"; }

#endif
