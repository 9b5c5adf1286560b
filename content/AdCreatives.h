#pragma once

namespace content {

// Gives the simulated ad networks their pictures: every ad promotes one of the game's own
// fighters (a portrait, the name, a line about them), as a full-screen card or a banner strip.
void InstallAdCreatives();

}  // namespace content
