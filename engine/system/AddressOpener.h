#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens an address (a store page, a web page) with the system's handler for addresses.
// Only "http:", "https:" and "market:" addresses (scheme in any case) free of control
// characters are accepted; anything else is refused with a warning line naming the address
// (control characters shown escaped) and nothing is started.
// In Spawn mode an accepted address starts `xdg-open ADDRESS` from an argument vector (never
// through a shell) and returns at once; the child is reaped in the background. In Record mode
// (the default, so tests and headless runs never start anything) it is only appended to
// Recorded() and logged as an information line.
// Main-loop only; not thread-safe.
class AddressOpener {
public:
    enum class Mode { Record, Spawn };

    // True when the address was accepted (started or recorded).
    static bool Open(std::string_view address);
    static bool IsAllowed(std::string_view address);

    static void SetMode(Mode mode);
    static Mode mode();
    static const std::vector<std::string>& Recorded();
    static void ClearRecorded();
};

}  // namespace engine
