/*
 * Checks an address's scheme and characters, then launches it or notes it down, as the shared mode
 * says. Open calls IsAllowed first, so Spawn and the recorded list only get addresses that passed.
 * Spawn hands the address to the page in the browser build and to a child process elsewhere. Mode
 * and list are process-wide and unlocked, and a mode change affects only later Opens.
 */
#include "engine/system/AddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <thread>

#include "engine/core/Log.h"
#include "engine/system/Browser.h"

extern char** environ;

namespace engine {
namespace {

AddressOpener::Mode gMode = AddressOpener::Mode::Record;

std::vector<std::string>& RecordedList() {
    static std::vector<std::string> list;
    return list;
}

// Folds ASCII letters only, whatever the locale; other bytes pass unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The address as a log line can carry it: control characters become \xNN.
std::string Printable(std::string_view address) {
    std::string out;
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            // Room for the backslash, 'x', two hex digits and the terminator: a tab becomes \x09.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

void Spawn(const std::string& address) {
    if (Browser::Available()) {
        Log::Info("Opening " + address);
        Browser::OpenAddress(address);
        return;
    }
    // posix_spawnp takes a mutable argv; these strings outlive the call.
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("Could not start xdg-open for " + address);
        return;
    }
    Log::Info("Opening " + address);
    // Waiting on the child keeps it from staying a zombie; pid is captured by value because Spawn
    // returns before the wait ends.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace

bool AddressOpener::IsAllowed(std::string_view address) {
    const auto colon = address.find(':');
    // A scheme with nothing after it, such as "http:", is refused too.
    if (colon == std::string_view::npos || colon + 1 == address.size()) return false;
    std::string scheme;
    for (const char c : address.substr(0, colon))
        scheme += Lower(c);
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    for (const char c : address) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool AddressOpener::Open(std::string_view address) {
    if (!IsAllowed(address)) {
        Log::Warning("Refused to open the address '" + Printable(address) +
                     "': only http, https and market addresses are opened");
        return false;
    }
    std::string text(address);
    if (gMode == Mode::Spawn) {
        Spawn(text);
    } else {
        Log::Info("Open address (recorded): " + text);
        RecordedList().push_back(std::move(text));
    }
    return true;
}

void AddressOpener::SetMode(Mode mode) {
    gMode = mode;
}

AddressOpener::Mode AddressOpener::mode() {
    return gMode;
}

// The reference is to the live list, so later Opens and ClearRecorded show through it.
const std::vector<std::string>& AddressOpener::Recorded() {
    return RecordedList();
}

void AddressOpener::ClearRecorded() {
    RecordedList().clear();
}

}  // namespace engine
