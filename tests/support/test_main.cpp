// Test entry point: a fresh per-user folder for the whole run (tests that
// need their own make one with TempUserFolder), a headless platform
// application, then GoogleTest.
#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "tests/support/temp_user_folder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TempUserFolder user_folder;
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    const int result = RUN_ALL_TESTS();
    eng::task_pool().stop();
    return result;
}
