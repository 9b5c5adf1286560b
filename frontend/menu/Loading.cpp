#include "frontend/menu/Loading.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void Loading::LoadScene(int sceneNum) {
    if (loadingPanel) loadingPanel->SetActive(true);
    StartRoutine(LoadRoutine(sceneNum));
}

engine::Routine Loading::LoadRoutine(int sceneNum) {
    auto op = engine::SceneManager::LoadSceneAsync(sceneNum);
    co_await engine::Wait(waitTime);
    if (sliderBar) sliderBar->fillAmount = 0.f;
    while (!op->isDone) {
        // The runtime's progress stops at 0.9 while the new scene is switched in: full bar.
        const float progress = std::clamp(op->progress / 0.9f, 0.f, 1.f);
        if (sliderBar) sliderBar->fillAmount = progress;
        if (loadingText)
            loadingText->text = std::to_string(static_cast<int>(progress * 100.f)) + "%";
        co_await engine::NextFrame();
    }
    // A scene that could not be loaded leaves the player where they were, not on this screen.
    if (op->failed && loadingPanel) loadingPanel->SetActive(false);
}
