// Test entry point: engine log lines stay quiet unless a test listens.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    // Tests never open a sound device: play heads follow the frame step.
    engine::AudioSystem::SetHeadless(true);
    return RUN_ALL_TESTS();
}
