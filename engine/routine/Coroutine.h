// The C++20 coroutine names the routines use. The web toolchain's standard
// library still keeps them in <experimental/coroutine>; there they are brought
// into std so that the rest of the code is the same in every build.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
