#pragma once

namespace content {

// The scenes around the battles: the start scene with the splash (0), the main menu (1) and
// level selection (2).
void BuildStartScene();
void BuildMainMenuScene();
void BuildLevelSelectScene();

}  // namespace content
