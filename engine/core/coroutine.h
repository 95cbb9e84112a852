#pragma once

// C++20 coroutines. The browser build's library (libc++ 13) has them only as the Coroutines TS
// under std::experimental, which its compiler (clang 14) looks up there; the names the routines
// use are brought into std so that one spelling serves both builds.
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
