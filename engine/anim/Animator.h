#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ProceduralPose.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Plays a character's AnimatorController: keeps its parameter values, follows the transitions
// and poses the bound parts of the model.
//
// Evaluation happens once per frame in LateUpdate, so parameters set during FixedUpdate,
// Update or routines of a frame take effect in that frame. Each evaluation first takes the
// first transition whose conditions hold (any-state transitions before those of the current
// state), consuming the triggers it tests, then advances the clocks by the game delta, fires
// the clip events that were passed, and writes the pose. A trigger that no transition takes
// stays set until one does (or ResetTrigger). Setting a parameter the controller does not have
// logs one warning per name and is otherwise ignored.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Makes `part` play `limb` from now on; its current local pose is its rest pose.
    void BindLimb(Transform& part, Limb limb, float phase = 0.f);
    // Calls `call` whenever a clip event naming `function` fires, while `receiver` exists.
    void BindEvent(const std::string& function, Component& receiver, std::function<void()> call);
    template <class T>
    void BindEvent(const std::string& function, T& receiver, void (T::*operation)()) {
        T* target = &receiver;
        BindEvent(function, receiver, [target, operation] { (target->*operation)(); });
    }

    int currentState() const { return current_.state; }
    const std::string& currentStateName() const;
    float normalizedTime() const { return current_.time; }  // cycles since the state began
    bool inTransition() const { return fadeDuration_ > 0.f; }

    float speed = 1.f;  // playback rate of the whole animator

    // One evaluation step of `dt` seconds; LateUpdate calls it with the frame's delta.
    void Evaluate(float dt);
    void LateUpdate() override;

private:
    struct Playing {
        int state = -1;
        float time = 0.f;  // normalized
    };
    struct Binding {
        Transform* part;
        Ref<GameObject> alive;
        Limb limb;
        float phase;
        Vec3 restPosition;
        Quat restRotation;
    };
    struct Receiver {
        std::string function;
        Ref<Component> target;
        std::function<void()> call;
    };

    int ParamIndex(std::string_view name, bool warn) const;
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void TakeTransitions();
    void Enter(int state, float fadeSeconds);
    float StateRate(int state) const;
    void Advance(Playing& p, float dt, bool fireEvents);
    void Fire(const std::string& function);
    void ApplyPose();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    std::vector<char> triggers_;
    mutable std::vector<std::string> warned_;
    Playing current_;
    Playing previous_;
    float fadeElapsed_ = 0.f;
    float fadeDuration_ = 0.f;  // > 0 while cross-fading from previous_
    std::vector<Binding> bindings_;
    std::vector<Receiver> receivers_;
};

}  // namespace engine
