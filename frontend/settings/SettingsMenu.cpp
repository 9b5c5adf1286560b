/*
 * Steps the sound, music and graphics levels up or down and keeps slider, store and running game
 * in line. Enabling the menu reads the current levels into its fields; each step then starts from
 * its field, clamps the result, shows it, stores it and applies it. Sound goes to the mixer in
 * decibels, graphics through QualityChoice.
 */
#include "frontend/settings/SettingsMenu.h"

#include <algorithm>
#include <string>

#include "combat/AudioManager.h"
#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "frontend/settings/QualityChoice.h"

namespace {

engine::SettingsStore& Store() {
    return engine::SettingsStore::Instance();
}

void Show(const engine::Ref<engine::Slider>& slider, int level) {
    // Set without notifying, so showing a level does not run the slider's own change listeners.
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(level));
}

int Step(int level, int add) {
    // A step past either end stays at that end, so callers may pass any small step.
    return std::clamp(level + add, SettingsMenu::kMinLevel, SettingsMenu::kMaxLevel);
}

}  // namespace

// The menu's own mixer wins over the audio manager's; with neither the result is null, and callers
// skip the volume but still store the level.
engine::AudioMixer* SettingsMenu::Mixer() const {
    if (m_Audio) return m_Audio.get();
    const AudioManager* audio = AudioManager::instance.get();
    return audio ? audio->mixer.get() : nullptr;
}

void SettingsMenu::OnEnable() {
    default1();
}

void SettingsMenu::default1() {
    // What the game already plays at: shown, and set again unchanged; nothing is written.
    sfx = AudioManager::ReadLevel(SaveKeys::Sfx);
    music = AudioManager::ReadLevel(SaveKeys::Music);
    GraphicsLevel = engine::QualitySettings::GetQualityLevel();
    engine::AudioMixer* mixer = Mixer();
    Show(SfxSlider, sfx);
    if (mixer) mixer->SetFloat("Sfx", LevelToDecibels(sfx));
    Show(MusicSlider, music);
    if (mixer) mixer->SetFloat("Music", LevelToDecibels(music));
    Show(GraphicsSlider, GraphicsLevel);
}

void SettingsMenu::Sfx(int Add) {
    sfx = Step(sfx, Add);
    Show(SfxSlider, sfx);
    Store().SetInt(SaveKeys::Sfx, sfx);
    Store().Save();  // a step the player saw is kept, whatever ends the game next
    if (engine::AudioMixer* mixer = Mixer()) mixer->SetFloat("Sfx", LevelToDecibels(sfx));
}

void SettingsMenu::Music(int Add) {
    music = Step(music, Add);
    engine::Log::Info("Music" + std::to_string(music));
    Show(MusicSlider, music);
    Store().SetInt(SaveKeys::Music, music);
    Store().Save();
    if (engine::AudioMixer* mixer = Mixer()) mixer->SetFloat("Music", LevelToDecibels(music));
}

void SettingsMenu::Set_Graphics(int Add) {
    // The level returned is the one in force, which may differ from the step asked for, so the
    // slider and the stored value follow it.
    GraphicsLevel = QualityChoice::Choose(Step(GraphicsLevel, Add));
    Show(GraphicsSlider, GraphicsLevel);
    Store().SetInt(SaveKeys::GraphicsLevel, GraphicsLevel);
    Store().Save();
}
