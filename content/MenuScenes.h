#pragma once

namespace content {

// The scenes around the battles: the start scene with the splash (0) and the main menu (1).
void BuildStartScene();
void BuildMainMenuScene();

}  // namespace content
