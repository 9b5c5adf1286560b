#pragma once

#include "engine/core/Component.h"

namespace content {

// A scene's ambient light and fog, set when the component is made and handed back as they
// were when its scene goes, so the next scene starts from the look it expects.
class SceneLook : public engine::Component {
public:
    SceneLook(float ambient, float fogStart, float fogEnd);

    void OnDestroy() override;

private:
    float ambient_, fogStart_, fogEnd_;
};

}  // namespace content
