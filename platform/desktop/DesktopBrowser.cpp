// The desktop's browser: the address goes to xdg-open as its one argument,
// started directly (no shell between, so nothing in the address can become a
// command). A thread of its own waits for xdg-open to end, so no child is left
// behind and the game never waits for the browser.
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/services/Browser.h"
#include "platform/Platform.h"

extern char** environ;

namespace platform {

bool OpenInSystemBrowser(const std::string& url) {
    if (!engine::Browser::IsWebAddress(url)) return false;
    char program[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    // Only reaps: the log is the main thread's.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace platform
