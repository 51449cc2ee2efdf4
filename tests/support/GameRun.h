// Runs the game binary with a command line and collects what it prints on
// stdout (stderr is dropped) and its exit code.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// What a run left in a file; empty when there is none.
inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// How often `what` occurs in `text`, overlaps included.
inline int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace testing_support
