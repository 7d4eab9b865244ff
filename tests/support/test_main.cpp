// Test entry point: a headless platform application, then GoogleTest.
#include <gtest/gtest.h>

#include "engine/platform/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    eng::platform::ensure_application(argc, argv);
    return RUN_ALL_TESTS();
}
