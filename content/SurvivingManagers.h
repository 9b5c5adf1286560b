#pragma once

namespace content {

// Creates the managers that live across scene loads (currency owner, audio manager, ads facade)
// unless they exist already. The start scene does this; a run started straight at a later scene
// calls it before that scene is built.
void EnsureSurvivingManagers();

}  // namespace content
