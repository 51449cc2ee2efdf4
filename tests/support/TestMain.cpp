// Test entry point: engine log lines stay quiet unless a test listens.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
