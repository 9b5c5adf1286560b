#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

// A decorative helicopter: the rotor spins every frame and the body sways about its vertical
// axis and tilts its nose up and down, each between random amplitudes in
// [_minrange, _maxrange] degrees, by 1/300 degree per rendered frame. It does not take part in
// the battle. Making one turns vertical sync on for the rest of the run.
//
// Two routine pairs hand over to each other for as long as the object is active: sway up/down
// (which also writes the body's rotation, pitch from the tilt counter `c`) and tilt up/down
// (which only moves `c`). The counters carry on across amplitudes. Every enable starts one more
// sway and one more tilt routine.
class Helicopter : public engine::Component {
public:
    engine::Ref<engine::GameObject> Blades;  // the rotor
    float _bladeSpeed = 30.f;                // degrees per frame x 10
    float _minrange = 0.f;                   // degrees
    float _maxrange = 0.f;
    float a = 0.f;  // sway amplitude, degrees
    float b = 0.f;  // sway counter: yaw = b / 300 degrees
    float c = 0.f;  // tilt counter: pitch = c / 300 degrees
    float d = 0.f;  // tilt amplitude, degrees

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Routine SwayUp();
    engine::Routine SwayDown();
    engine::Routine TiltUp();
    engine::Routine TiltDown();
    void Pose();
};
