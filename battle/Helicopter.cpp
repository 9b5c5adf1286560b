#include "battle/Helicopter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/QualitySettings.h"

using engine::EndOfFrame;
using engine::Random;
using engine::Routine;

namespace {
constexpr float kStepsPerDegree = 300.f;
}

void Helicopter::Awake() {
    engine::QualitySettings::SetVSyncCount(1);
}

void Helicopter::OnEnable() {
    StartRoutine(SwayUp());
    StartRoutine(TiltUp());
}

void Helicopter::LateUpdate() {
    if (engine::GameObject* rotor = Blades.get())
        rotor->transform().Rotate({0.f, _bladeSpeed / 10.f, 0.f});
}

void Helicopter::Pose() {
    transform().SetLocalEulerAngles({c / kStepsPerDegree, b / kStepsPerDegree, 0.f});
}

// The sway pair hands over synchronously; when an amplitude leaves nothing to travel (a zero or
// negative range) each hand-over waits a frame, so the pair idles instead of recursing forever.
Routine Helicopter::SwayUp() {
    a = Random::Range(_minrange, _maxrange);
    transform().Rotate({0.f, a, 0.f});  // overwritten by the first step below
    bool stepped = false;
    while (b / kStepsPerDegree < a) {
        Pose();
        b += 1.f;
        stepped = true;
        co_await EndOfFrame();
    }
    if (!stepped) co_await EndOfFrame();
    StartRoutine(SwayDown());
}

Routine Helicopter::SwayDown() {
    a = Random::Range(_minrange, _maxrange);
    bool stepped = false;
    while (b / kStepsPerDegree > -a) {
        Pose();
        b -= 1.f;
        stepped = true;
        co_await EndOfFrame();
    }
    if (!stepped) co_await EndOfFrame();
    StartRoutine(SwayUp());
}

Routine Helicopter::TiltUp() {
    d = Random::Range(_minrange, _maxrange);
    while (c / kStepsPerDegree < d) {
        c += 1.f;
        co_await EndOfFrame();
    }
    co_await engine::Wait(0.5);
    StartRoutine(TiltDown());
}

Routine Helicopter::TiltDown() {
    d = Random::Range(_minrange, _maxrange);
    while (c / kStepsPerDegree > -d) {
        c -= 1.f;
        co_await EndOfFrame();
    }
    // The new nose-up routine starts at once; this one only lingers half a second before ending.
    StartRoutine(TiltUp());
    co_await engine::Wait(0.5);
}
