/*
 * Start() runs a routine that waits, then has Loading load scene 1.
 */
#include "frontend/menu/Splash.h"

#include "frontend/menu/Loading.h"

void Splash::Start() {
    StartRoutine(ShowThenLoad());
}

engine::Routine Splash::ShowThenLoad() {
    co_await engine::Wait(waitTime);
    if (_loading) _loading->LoadScene(1);
}
