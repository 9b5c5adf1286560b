#pragma once

namespace content {

// Scene 1, the main menu: the 3D stage, the main panel (title, profile, coin counter, PLAY,
// Rate, More games, Quit and the first-run hint), the places that other panels fill, the name
// box and the loading screen, with MainManager wired to all of them.
void BuildMainMenuScene();

}  // namespace content
