#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ProceduralPose.h"

namespace engine {

// The authored state graph of a character's animation: its parameters, its states (each one a
// procedural motion) and the transitions between them. One controller is shared by every
// Animator made from the same template; the per-character values live in the Animator.
struct AnimatorController {
    enum class ParamType { Trigger, Bool, Float };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Float;
        float defaultValue = 0.f;  // bools: 0 or 1; triggers start unset
    };

    // A call made when a state's clip passes `normalizedTime` (0 = start, 1 = end of one
    // cycle). Looping clips fire it once per cycle; `function` names the receiver bound on the
    // Animator with BindEvent.
    struct ClipEvent {
        float normalizedTime = 0.f;
        std::string function;
    };

    struct State {
        std::string name;
        Motion motion = Motion::Idle;
        float length = 1.f;  // seconds of one cycle at speed 1
        bool loop = true;    // a non-looping state holds its last pose
        float speed = 1.f;
        std::string speedParameter;  // float parameter multiplying `speed`; empty: none
        std::vector<ClipEvent> events;
    };

    enum class ConditionMode { If, IfNot, Greater, Less };
    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.f;
    };

    static constexpr int kAnyState = -1;
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;  // all must hold; triggers among them are consumed
        bool hasExitTime = false;           // also wait until the clip reaches exitTime
        float exitTime = 1.f;               // normalized time
        float duration = 0.1f;              // cross-fade, seconds
        bool canTransitionToSelf = false;   // any-state transitions only
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    // Builders for authoring code; they return the index of what they added.
    int AddParameter(std::string paramName, ParamType type, float defaultValue = 0.f);
    int AddState(State state);
    int AddState(std::string stateName, Motion motion, float length, bool loop = true);
    Transition& AddTransition(int fromState, int toState, std::vector<Condition> conditions = {});
    int FindState(const std::string& stateName) const;
    int FindParameter(const std::string& paramName) const;
};

}  // namespace engine
