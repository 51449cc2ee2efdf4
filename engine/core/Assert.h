// Two kinds of error, two kinds of check.
//
// A programmer's mistake (a stale Ref dereferenced, an index outside a fixed
// table, a call made in the wrong phase) is a bug to fix at once:
//
//   RB_ASSERT(index < kCount, "pass an index below kCount; the table is fixed");
//
// stops a build with assertions (debug and sanitizer builds) at once, with the
// file, the line, the condition and the fix; a release build skips the check
// and the code after it must still not crash (return, clamp or fall back).
//
// Bad data (a damaged save, a template without the component it should carry,
// content that gives no template) is something a player can meet: it logs one
// line naming the owner and falls back, in every build:
//
//   RB_FAIL_IF(!pile, "[GarbageParent] no trash template for " + name);      // returns
//   RB_FAIL_IF_V(id < 0, 0, "[GameController] no machine " + std::to_string(id)); // returns 0
#pragma once

#include <string>

namespace engine::detail {
// Writes "file:line: condition failed: fix" to the log and stops the program.
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, const char* fix);
// One error line in the log (kept out of line, so this header stays small).
void LogFailure(const std::string& message);
}  // namespace engine::detail

#if defined(RB_ASSERTIONS)
#define RB_ASSERT(cond, fix) \
    ((cond) ? static_cast<void>(0) : ::engine::detail::AssertFailed(__FILE__, __LINE__, #cond, fix))
#else
#define RB_ASSERT(cond, fix) static_cast<void>(0)
#endif

#define RB_FAIL_IF(cond, message)                  \
    do {                                           \
        if (cond) {                                \
            ::engine::detail::LogFailure(message); \
            return;                                \
        }                                          \
    } while (0)

#define RB_FAIL_IF_V(cond, value, message)         \
    do {                                           \
        if (cond) {                                \
            ::engine::detail::LogFailure(message); \
            return value;                          \
        }                                          \
    } while (0)
