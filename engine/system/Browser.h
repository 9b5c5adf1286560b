#pragma once

#include <string>

namespace engine {

// What the page around the game gives in the browser build; on the desktop each call does
// nothing (and Available() is false), so callers need no test of their own for the platform.
class Browser {
public:
    static constexpr bool Available() {
#ifdef __EMSCRIPTEN__
        return true;
#else
        return false;
#endif
    }
    // Copies the save folder to the browser's own storage (IndexedDB) after a commit. Calls
    // while a copy is running are folded into one more copy after it.
    static void KeepSaves();
    // False in a second tab of the game: the first holds the page's lock on the save.
    static bool OwnsSaves();
    // Opens the address in a new tab (the caller has checked it against the allow-list).
    static void OpenAddress(const std::string& address);
};

}  // namespace engine
