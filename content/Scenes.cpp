/*
 * Hands the runtime four scene builders under the numbers 0 to 3; code that asks for a scene by
 * number depends on this order.
 */
#include "content/Scenes.h"

#include "content/BattleScene.h"
#include "content/LevelSelectScene.h"
#include "content/StartScene.h"
#include "content/menu/MainMenuScene.h"
#include "engine/core/Runtime.h"

namespace content {

void RegisterScenes(engine::Runtime& runtime) {
    runtime.RegisterScene(0, BuildStartScene);
    runtime.RegisterScene(1, BuildMainMenuScene);
    runtime.RegisterScene(2, BuildLevelSelectScene);
    runtime.RegisterScene(3, BuildBattleScene);
}

}  // namespace content
