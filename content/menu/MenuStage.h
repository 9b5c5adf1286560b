#pragma once

class MainManager;

namespace engine {
class Transform;
}

namespace content::menu {

// The main menu's 3D backdrop under an evening sky: a round stage with the player's selected
// camera-headed fighter facing a Zorbul. The five fighters are all made, under the
// "SpawnPoint" object, and only the selected one is shown; their MainMenuPalyer sparks follow
// the idle animation. Sets MainManager's SpawnPoint and players. Returns the empty "stage spot"
// where the menu's fighter stands, for a roster that shows its own model there.
engine::Transform& BuildMenuStage(MainManager& manager);

}  // namespace content::menu
