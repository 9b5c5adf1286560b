#include "frontend/menu/Loading.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

float Loading::BarFill(float loadProgress) {
    return std::clamp(loadProgress / 0.9f, 0.f, 1.f);
}

std::string Loading::PercentText(float fill) {
    // The small nudge keeps a fill that float division left a hair under a whole percent
    // (0.405 / 0.9 = 0.4499999) on that percent.
    return std::to_string(static_cast<int>(std::clamp(fill, 0.f, 1.f) * 100.f + 1e-3f)) + "%";
}

void Loading::LoadScene(int sceneNum) {
    if (loadingPanel) loadingPanel->SetActive(true);
    StartRoutine(LoadRoutine(sceneNum));
}

engine::Routine Loading::LoadRoutine(int sceneNum) {
    auto op = engine::SceneManager::LoadSceneAsync(sceneNum);
    co_await engine::Wait(waitTime);
    if (sliderBar) sliderBar->fillAmount = 0.f;
    while (!op->isDone) {
        const float progress = BarFill(op->progress);
        if (sliderBar) sliderBar->fillAmount = progress;
        if (loadingText) loadingText->text = PercentText(progress);
        co_await engine::NextFrame();
    }
    // A scene that could not be loaded leaves the player where they were, not on this screen.
    if (op->failed && loadingPanel) loadingPanel->SetActive(false);
}
