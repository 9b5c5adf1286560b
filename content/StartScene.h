#pragma once

namespace content {

// Scene 0, the start scene: the splash, which moves on to the main menu by itself, and the
// managers that live for the whole run.
void BuildStartScene();

}  // namespace content
