#pragma once

#include <memory>

class MainManager;
class MainMenuPalyer;

namespace engine {
class GameObject;
class Transform;
struct AnimatorController;
}  // namespace engine

namespace content::menu {

// The main menu's 3D backdrop under an evening sky: a round stage with the player's selected
// camera-headed fighter facing a Zorbul. The five fighters are all made, under the
// "SpawnPoint" object, and only the selected one is shown; their MainMenuPalyer sparks follow
// the idle animation. Sets MainManager's SpawnPoint and players. Returns the empty "stage spot"
// where the menu's fighter stands, for a roster that shows its own model there.
engine::Transform& BuildMenuStage(MainManager& manager);

// The menu fighters' animation: the fighters' own, with the idle cycle switching the lens
// sparks on for its first half and off for the second.
std::shared_ptr<const engine::AnimatorController> MenuFighterAnimation();
// The lens sparks of a menu fighter whose Animator (on `model`) runs MenuFighterAnimation.
MainMenuPalyer& AddMenuSparks(engine::GameObject& model);

}  // namespace content::menu
