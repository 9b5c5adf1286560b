#pragma once

namespace content {

// The scenes around the battles: the start scene with the splash (0), the main menu (1) and
// level selection (2).
void BuildStartScene();
void BuildMainMenuScene();
void BuildLevelSelectScene();

// Creates the managers that live across scene loads, unless they exist already. The start
// scene does this; a run started straight at a later scene calls it first.
void EnsureSurvivingManagers();

}  // namespace content
