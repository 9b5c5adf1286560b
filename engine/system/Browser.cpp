#include "engine/system/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

// The page (web/shell.html) mounts the save folder, loads it from IndexedDB before main()
// and takes the tab lock; these reach what it set up.
void Browser::KeepSaves() {
    EM_ASM({
        if (Module.zaKeepSaves) Module.zaKeepSaves();
    });
}

bool Browser::OwnsSaves() {
    return EM_ASM_INT({ return Module.zaOwnsSaves == false ? 0 : 1; }) != 0;
}

void Browser::OpenAddress(const std::string& address) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, address.c_str());
}

#else

void Browser::KeepSaves() {}
bool Browser::OwnsSaves() {
    return true;
}
void Browser::OpenAddress(const std::string&) {}

#endif

}  // namespace engine
