// Runs the game binary with a command line and collects what it prints on
// stdout (stderr is dropped) and its exit code.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct GameRun {
    int exitCode;
    std::string out;
};

inline GameRun RunGame(const std::string& args) {
    std::string cmd = std::string(RB_BINARY) + " " + args + " 2>/dev/null";
    GameRun r{0, {}};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WEXITSTATUS(status);
    return r;
}

}  // namespace testing_support
