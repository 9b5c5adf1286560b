#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Loading;

// The start scene's splash: shows for `waitTime` seconds of game time, then moves on to the
// main menu through the loading screen.
class Splash : public engine::Component {
public:
    float waitTime = 1.f;
    engine::Ref<Loading> _loading;

    void Start() override;

private:
    engine::Routine ShowThenLoad();
};
