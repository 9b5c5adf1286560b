#include "content/Scenes.h"

#include "content/BattleScene.h"
#include "content/LevelSelectScene.h"
#include "content/MenuScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ShowcaseScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiShowcase.h"

namespace content {

void RegisterScenes(engine::Runtime& runtime) {
    runtime.RegisterScene(0, BuildStartScene);
    runtime.RegisterScene(1, BuildMainMenuScene);
    runtime.RegisterScene(2, BuildLevelSelectScene);
    runtime.RegisterScene(3, BuildBattleScene);
    runtime.RegisterScene(kShowcaseScene, [] {
        engine::BuildShowcaseScene();
        auto& canvas = engine::RectTransform::Create("showcase ui", nullptr)
                           .gameObject()
                           .AddComponent<engine::Canvas>();
        engine::UiShowcase::Build(canvas, false);
    });
}

}  // namespace content
