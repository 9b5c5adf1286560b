#pragma once

// ZA_CHECK(condition) is for what cannot happen in a built scene: a child a builder has just
// made, a component every such object is made with. It yields the condition, so the caller
// still skips what it cannot do; a debug build also logs an error naming the condition, file
// and line, so the broken builder is found instead of a feature going missing without a word.
// Authored data that may lack a part (a model without a head, a level without pickups) is no
// such case: those skips stay silent, written as a plain `if`.
#define ZA_CHECK(condition)                                                            \
    ::engine::CheckHolds(static_cast<bool>(condition), #condition, __FILE__, __LINE__, \
                         ::engine::kDebugChecks)

namespace engine {

// Whether the file using ZA_CHECK is built for debugging.
#ifdef NDEBUG
inline constexpr bool kDebugChecks = false;
#else
inline constexpr bool kDebugChecks = true;
#endif

// What ZA_CHECK calls: `holds`, after logging "check failed: WHAT (FILE:LINE)" when it is false
// and `report` is set.
bool CheckHolds(bool holds, const char* what, const char* file, int line, bool report);

}  // namespace engine
