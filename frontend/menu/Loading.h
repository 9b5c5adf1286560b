#pragma once

#include <string>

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

    // The bar's fill for the runtime's load progress, which stops at 0.9 while the new scene is
    // switched in: full at 0.9.
    static float BarFill(float loadProgress);
    // The integer part of fill x 100 and "%" (0.45 shows "45%").
    static std::string PercentText(float fill);

private:
    engine::Routine LoadRoutine(int sceneNum);
};
