#include "engine/system/CrashReport.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <execinfo.h>
#endif

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <system_error>

namespace engine {

namespace {

#ifndef __EMSCRIPTEN__
// Filled in before any crash: the handler may not allocate.
char reportPath[4096];
// The thread that installed the handler: the game's main loop.
pid_t mainThread = 0;
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void Put(int fd, const char* text) {
    const ssize_t ignored = write(fd, text, std::strlen(text));
    (void)ignored;
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV (segmentation fault)";
        case SIGABRT:
            return "SIGABRT (abort)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        case SIGFPE:
            return "SIGFPE (arithmetic error)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        default:
            return "a fatal signal";
    }
}

// Only async-signal-safe calls: open, write, backtrace_symbols_fd (backtrace itself was
// warmed up at install, so it does not load its library here).
void OnCrash(int sig, siginfo_t* info, void*) {
    // A signal sent from outside (kill) lands on any thread; the report is of the main loop,
    // so it goes there. A fault of a thread's own (si_code above 0) is reported where it is.
    const pid_t self = static_cast<pid_t>(syscall(SYS_gettid));
    if (info && info->si_code <= 0 && mainThread != 0 && self != mainThread) {
        syscall(SYS_tgkill, getpid(), mainThread, sig);
        return;
    }
    const int fd = open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        Put(fd, "zorbul-arena crashed on ");
        Put(fd, SignalName(sig));
        Put(fd, "\nbacktrace of the crashing thread, innermost first:\n");
        void* frames[64];
        const int n = backtrace(frames, 64);
        backtrace_symbols_fd(frames, n, fd);
        close(fd);
    }
    Put(STDERR_FILENO, "zorbul-arena: crashed on ");
    Put(STDERR_FILENO, SignalName(sig));
    Put(STDERR_FILENO, "; a report is in ");
    Put(STDERR_FILENO, reportPath);
    Put(STDERR_FILENO, "\n");
    // End the way the signal would have, core dump and all.
    std::signal(sig, SIG_DFL);
    raise(sig);
}
#endif

// "binary(_ZN6engine7Runtime5FrameEf+0x86)[0x...]" ->
// "binary(engine::Runtime::Frame(float)+0x86)..."
std::string Demangled(const std::string& line) {
    const auto open = line.find('(');
    const auto plus = line.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    const std::string symbol = line.substr(open + 1, plus - open - 1);
    int status = 0;
    char* name = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !name) return line;
    std::string result = line.substr(0, open + 1) + name + line.substr(plus);
    std::free(name);
    return result;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// A page has no signals to catch: the browser's console has the error.
bool CrashReport::Install(const std::filesystem::path&) {
    return false;
}
#else
bool CrashReport::Install(const std::filesystem::path& folder) {
    const std::string path = (folder / "crash.txt").string();
    if (path.size() + 1 > sizeof(reportPath)) return false;
    std::memcpy(reportPath, path.c_str(), path.size() + 1);
    void* warm[1];
    backtrace(warm, 1);
    mainThread = static_cast<pid_t>(syscall(SYS_gettid));
    struct sigaction action {};
    action.sa_sigaction = OnCrash;
    sigemptyset(&action.sa_mask);
    // Not reset on entry: a signal passed on to the main thread must find the handler still
    // there; the handler puts the default back itself before it ends the game.
    action.sa_flags = SA_SIGINFO;
    for (int sig : kSignals)
        sigaction(sig, &action, nullptr);
    return true;
}
#endif

std::optional<std::filesystem::path> CrashReport::TakeLeftOver(
    const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path report = folder / "crash.txt";
    if (!std::filesystem::is_regular_file(report, ec)) return std::nullopt;
    // Named by when it was written, so reports from several crashes stay apart.
    std::time_t when = std::time(nullptr);
    struct stat written {};
    if (stat(report.c_str(), &written) == 0) when = written.st_mtime;
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path kept = folder / (std::string("crash-") + stamp + ".txt");
    for (int i = 2; std::filesystem::exists(kept, ec); ++i)
        kept = folder / (std::string("crash-") + stamp + "-" + std::to_string(i) + ".txt");
    // The handler could only write raw symbols; the kept copy reads as C++.
    std::ifstream in(report);
    std::ofstream out(kept);
    for (std::string line; std::getline(in, line);)
        out << Demangled(line) << "\n";
    out.close();
    if (!out) return std::nullopt;
    std::filesystem::remove(report, ec);
    return kept;
}

}  // namespace engine
