#pragma once

// C++20 coroutines. The browser build's C++ library has them only as the coroutines TS, under
// std::experimental; there the few names the engine uses are brought into std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
