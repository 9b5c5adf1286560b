#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The loading screen: shows its panel and loads a scene asynchronously while a bar (and an
// optional percentage) follows the load's progress. The current scene ends when the new one is
// ready; callers set up whatever the next scene needs before calling and do not wait.
class Loading : public engine::Component {
public:
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Image> sliderBar;
    engine::Ref<engine::Text> loadingText;  // may be absent
    float waitTime = 0.2f;                  // game seconds before the bar starts to move

    void LoadScene(int sceneNum);

private:
    engine::Routine LoadRoutine(int sceneNum);
};
