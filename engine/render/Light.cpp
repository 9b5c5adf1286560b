/*
 * Tracks enabled lights in the order they were enabled, so main() yields the one enabled longest
 * ago, or null without any.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Light* Light::main() {
    return Lights().empty() ? nullptr : Lights().front();
}

void Light::OnEnable() {
    Lights().push_back(this);
}

void Light::OnDisable() {
    std::erase(Lights(), this);
}

}  // namespace engine
