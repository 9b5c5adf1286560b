#pragma once

namespace content {

// Level selection (scene 2): maps, chapters and the levels of the chosen map.
void BuildLevelSelectScene();

}  // namespace content
