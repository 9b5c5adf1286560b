/*
 * Grows a state graph by appending to vectors, and the index handed back is how states are
 * referred to afterwards. Nothing here removes or reorders entries, so an index stays good.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

int AnimatorController::AddParameter(std::string paramName, ParamType type, float defaultValue) {
    parameters.push_back({std::move(paramName), type, defaultValue});
    return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddState(State state) {
    states.push_back(std::move(state));
    return static_cast<int>(states.size()) - 1;
}

int AnimatorController::AddState(std::string stateName, Motion motion, float length, bool loop) {
    State s;
    s.name = std::move(stateName);
    s.motion = motion;
    s.length = length;
    s.loop = loop;
    return AddState(std::move(s));
}

AnimatorController::Transition& AnimatorController::AddTransition(
    int fromState, int toState, std::vector<Condition> conditions) {
    Transition t;
    t.from = fromState;
    t.to = toState;
    t.conditions = std::move(conditions);
    transitions.push_back(std::move(t));
    // The reference points into the vector, so the next AddTransition may leave it dangling; set
    // the remaining fields before adding another.
    return transitions.back();
}

// The first match wins. A miss gives -1, which equals kAnyState, so check the result before using
// it as fromState.
int AnimatorController::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& paramName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
