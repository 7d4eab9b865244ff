// The request queue gate among the game kernel's network services in the
// running game: the kernel finds it by name, and it answers jobs sent to the
// game server.
#include <gtest/gtest.h>

#include "game/app/qbk_game_kernel.h"
#include "game/server/request_queue_gate.h"
#include "game/server/server_contract.h"
#include "tests/game/account/game_run_fixture.h"
#include "tests/support/temp_user_folder.h"

namespace {

class KernelNetworkService : public account_test::LoopbackGameTest {};

TEST_F(KernelNetworkService, TheRequestGateStandsAmongTheKernelsNetworkServicesAndAnswersJobs) {
    // Declared before the run, so the folder is in place when the game starts and outlives it.
    TempUserFolder folder;
    account_test::GameRun run;
    ASSERT_TRUE(run.start());
    eng::Node* kernel_node = run.tree.get_root()->get_node_or_null("qbk_root_master/Boot/GameKernel");
    auto* kernel = dynamic_cast<game::app::QBKGameKernel*>(kernel_node);
    ASSERT_NE(kernel, nullptr);
    auto* gate = dynamic_cast<game::server::RequestQueueGate*>(
        kernel->get_node_or_null("ModuleRegistry/NetworkModule/QBKGate"));
    ASSERT_NE(gate, nullptr);
    // The gate found by its path must be the same object the kernel hands out, not a second one.
    EXPECT_EQ(kernel->network_gateway(), gate);
    EXPECT_EQ(gate->api_base_url, server.base_url() + qbk_test::kRestPrefix);

    // Zero means no answer yet. A failed job stores -1, so the wait below ends either way and the
    // comparison with the job id then reports the failure.
    int answered_job = 0;
    eng::Dictionary answer;
    // Connected before the job is sent, so its answer cannot arrive unheard.
    gate->connect(game::server::contract::gate_job_done,
                  eng::Callable::from(gate, [&](int job_id, bool ok, eng::Dictionary result) {
                      answered_job = ok ? job_id : -1;
                      answer = result;
                  }));
    const eng::Variant job = gate->call(game::server::contract::post_json, "/register",
                                        eng::Dictionary{{"username", "probe"}});
    ASSERT_TRUE(run.settle([&] { return answered_job != 0; }));
    // The call returned the job's id straight away; the answer must carry the same one.
    EXPECT_EQ(answered_job, job.to_int());
    EXPECT_EQ(answer.get("json").as_dictionary().get("status").to_string(), "register_ok");
}

}  // namespace
