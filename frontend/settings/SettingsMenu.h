#pragma once

#include <memory>

#include "combat/AudioManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Slider;
}  // namespace engine

// The stepped settings menu: sound effects, music and graphics, each a level 0 to 3 moved by
// step buttons and shown on a bar. Each time it is shown it reloads the stored levels.
//
// Sound levels are stored in "Sfx" and "Music" and read, and set on the mixer's "Sfx" and
// "Music", exactly as the audio manager does at start (AudioManager::ReadLevel and
// LevelToDecibels): the level shown is the level heard, in this session and the next. Opening
// the menu writes nothing; only a step does. The graphics level is the runtime's quality level:
// the menu shows the level in force (restored from the save at start) and a step applies and
// keeps it; "GraphicsLevel" is written alongside.
class SettingsMenu : public engine::Component {
public:
    static constexpr int kMinLevel = 0;
    static constexpr int kMaxLevel = 3;
    static constexpr int kDefaultLevel = AudioManager::kDefaultLevel;

    std::shared_ptr<engine::AudioMixer> m_Audio;  // null: the audio manager's mixer
    engine::Ref<engine::Slider> SfxSlider;
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Slider> GraphicsSlider;
    engine::Ref<engine::CanvasGroup> _cg;
    int sfx = kDefaultLevel;
    int music = kDefaultLevel;
    int GraphicsLevel = kDefaultLevel;

    void Sfx(int Add);
    void Music(int Add);
    void Set_Graphics(int Add);
    void default1();

    static float LevelToDecibels(int level) { return AudioManager::LevelToDecibels(level); }

    void OnEnable() override;

private:
    engine::AudioMixer* Mixer() const;
};
