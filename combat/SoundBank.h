#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "combat/Sound.h"
#include "data/AssetStatus.h"
#include "engine/audio/AudioMixer.h"

// The game's authored audio: the mixer with its groups and exposed parameters, and the audio
// manager's six tables of sounds with their clips loaded. Sources are not made here; the
// manager makes them.
//
// File format (assets/data/sounds.json):
//   { "clipFolder": "../sounds",                       // relative to this file
//     "mixer": { "groups":  [ { "name": "Sfx", "parent": "Master" }, ... ],   // parents first
//                "exposed": [ { "parameter": "Sfx", "group": "Sfx" }, ... ] },
//     "sounds": [ { "name": "Back", "clip": "Back.ogg", "mixer": "UI",
//                   "volume": 0.7, "pitch": 1, "loop": false }, ... ],
//     "_randomSoundsOnhit": [...], "_relodingRandomSound": [...], "_onWinSounds": [...],
//     "_onGameStartSounds": [...], "_randomBulletSound": [...] }
// "volume" (0 to 1, default 0.7), "pitch" (0.1 to 3, default 1) and "loop" (default false) may
// be left out. A clip is a plain file name inside the clip folder; each file is loaded once
// however many entries use it.
class SoundBank {
public:
    static constexpr const char* kFileName = "sounds.json";

    std::shared_ptr<engine::AudioMixer> mixer;
    std::vector<Sound> sounds;
    std::vector<Sound> _randomSoundsOnhit;
    std::vector<Sound> _relodingRandomSound;
    std::vector<Sound> _onWinSounds;
    std::vector<Sound> _onGameStartSounds;
    std::vector<Sound> _randomBulletSound;

    // Loads and checks `file` and every clip it names. On a fault `out` is left untouched and
    // the status holds one line naming the file, the entry and the fault.
    static AssetStatus Load(const std::filesystem::path& file, SoundBank& out);
};
