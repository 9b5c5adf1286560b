#include "engine/system/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
struct Pending {
    std::function<bool()> frame;
    std::function<int()> finish;
};
Pending* pending = nullptr;

void AnimationFrame() {
    if (pending->frame()) return;
    emscripten_cancel_main_loop();
    const int code = pending->finish();
    emscripten_force_exit(code);
}
}  // namespace
#endif

int FrameLoop::Run(Pace pace, const std::function<bool()>& frame, const std::function<void()>& wait,
                   const std::function<int()>& finish) {
#ifdef __EMSCRIPTEN__
    if (pace == Pace::Display) {
        // main() is left without unwinding its stack, so what it holds stays alive.
        pending = new Pending{frame, finish};
        emscripten_set_main_loop(AnimationFrame, 0, 1);
        return 0;  // not reached
    }
#else
    (void)pace;
#endif
    while (frame())
        wait();
    return finish();
}

}  // namespace engine
