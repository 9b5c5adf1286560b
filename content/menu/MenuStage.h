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

// The main menu's 3D backdrop under an evening sky: a round stage with a Zorbul opponent under
// the "SpawnPoint" object (MainManager's SpawnPoint and players), and the empty "stage spot"
// facing it, returned, where the roster shows the player's fighter.
engine::Transform& BuildMenuStage(MainManager& manager);

// The menu fighters' animation: the fighters' own, with the idle cycle switching the lens
// sparks on for its first half and off for the second.
std::shared_ptr<const engine::AnimatorController> MenuFighterAnimation();
// The lens sparks of a menu fighter whose Animator (on `model`) runs MenuFighterAnimation.
MainMenuPalyer& AddMenuSparks(engine::GameObject& model);

}  // namespace content::menu
