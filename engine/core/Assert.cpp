/*
 * Both kinds of failure go to the error log; AssertFailed then ends the process, while LogFailure
 * returns to its caller.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::detail {

void AssertFailed(const char* file, int line, const char* condition, const char* fix) {
    const std::string text = std::string(file) + ":" + std::to_string(line) + ": " + condition + " failed: " + fix;
    Log::Error(text);
    // abort need not flush open streams.
    std::fflush(stderr);
    std::abort();
}

void LogFailure(const std::string& message) { Log::Error(message); }

}  // namespace engine::detail
