#pragma once

class GameManager;
class Loading;
class Q_Timer;
class UIManager;

namespace engine {
class GameObject;
}

namespace content {

// What BuildBattleHud made: the HUD's own components, on the HUD canvas.
struct BattleHud {
    engine::GameObject* canvas = nullptr;
    UIManager* ui = nullptr;
    Q_Timer* timer = nullptr;
    Loading* loading = nullptr;
};

// Builds the battle HUD (timer, objective line and bar, level number, kill counter, pause,
// invisibility, joystick and hit button) and its panels (character choice, revive, pause, level
// complete, level failed, loading), and points the HUD, the battle controller, the timer and the
// loading screen at their widgets. Every panel starts hidden except the character choice.
BattleHud BuildBattleHud(GameManager& gm);

}  // namespace content
