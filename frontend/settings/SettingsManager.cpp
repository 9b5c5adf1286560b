/*
 * Applies the quality, sound effect and music settings and stores them. Enabling the object
 * replays the stored values through the same setters that changes use, so highlight, runtime and
 * store are set together. The two switches read the current state from the store, invert it and
 * call those setters.
 */
#include "frontend/settings/SettingsManager.h"

#include <algorithm>
#include <string>

#include "combat/AudioManager.h"
#include "data/SaveKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "frontend/settings/QualityChoice.h"

namespace {

constexpr int kDefaultQuality = 2;
constexpr int kDefaultOn = 1;
constexpr float kOnDb = 0.f;

engine::SettingsStore& Store() {
    return engine::SettingsStore::Instance();
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

}  // namespace

// The mixer set on this object comes first, then the audio manager's. With neither, the setters
// skip the volume but still store the choice.
engine::AudioMixer* SettingsManager::Mixer() const {
    if (_mixer) return _mixer.get();
    const AudioManager* audio = AudioManager::instance.get();
    return audio ? audio->mixer.get() : nullptr;
}

// SetMusic plays its clip through this source, so one is added when the object has none.
void SettingsManager::Awake() {
    source_ = gameObject().GetComponent<engine::AudioSource>();
    if (!source_) {
        engine::AudioSource& source = gameObject().AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source_ = source;
    }
}

void SettingsManager::OnEnable() {
    Init();
}

void SettingsManager::Start() {
    if (turnOff) StartRoutine(CloseAtEndOfFrame());
}

// Waiting for the end of the frame leaves the panel active long enough for OnEnable to apply the
// stored settings. The group is made visible and clickable just before its object is switched off,
// so it appears normally when next activated.
engine::Routine SettingsManager::CloseAtEndOfFrame() {
    co_await engine::EndOfFrame();
    if (_cg) {
        _cg->alpha = 1.f;
        _cg->interactable = true;
        _cg->blocksRaycasts = true;
        _cg->gameObject().SetActive(false);
    }
}

// Any stored number other than 0 counts as on, and the setters write it back as 1 or 0. The
// switches rely on this when they compare with 1.
void SettingsManager::Init() {
    SetQuality(Store().GetInt(SaveKeys::Quality, kDefaultQuality));
    SetSFX(Store().GetInt(SaveKeys::Sfx, kDefaultOn) != 0);
    SetMusic(Store().GetInt(SaveKeys::Music, kDefaultOn) != 0);
}

// Every image is reset before one is lit, so at most one entry shows as on. An index outside the
// list leaves them all off.
void SettingsManager::SetHighlight(std::vector<engine::Ref<engine::Image>>& images, int i) {
    for (auto& image : images)
        if (image) image->sprite = _OffBtnSprite;
    if (i >= 0 && i < static_cast<int>(images.size()) && images[i])
        images[i]->sprite = _OnBtnSprite;
}

void SettingsManager::SetQuality(int q) {
    // A stored level outside the buttons (or the runtime's levels) is clamped, never an error.
    const int buttons = QualityImage.empty() ? engine::QualitySettings::kLevels
                                             : static_cast<int>(QualityImage.size());
    // With three quality buttons a stored 5 becomes 2, so the lit button and the applied level
    // agree.
    q = std::clamp(q, 0, buttons - 1);
    SetHighlight(QualityImage, q);
    QualityChoice::Choose(q);
}

void SettingsManager::SetSFX(bool on) {
    // The first image stands for on and the second for off; the music pair uses the same order.
    SetHighlight(sfxImage, on ? 0 : 1);
    if (engine::AudioMixer* mixer = Mixer())
        mixer->SetFloat("SfxVolume", on ? kOnDb : engine::AudioMixer::kSilenceDb);
    Store().SetInt(SaveKeys::Sfx, on ? 1 : 0);
    Store().Save();
}

void SettingsManager::SetMusic(bool on) {
    SetHighlight(musicImage, on ? 0 : 1);
    if (engine::AudioMixer* mixer = Mixer())
        mixer->SetFloat("MusicVolume", on ? kOnDb : engine::AudioMixer::kSilenceDb);
    Store().SetInt(SaveKeys::Music, on ? 1 : 0);
    Store().Save();
    if (source_ && _ac) source_->PlayOneShot(_ac);
}

void SettingsManager::SwithcSFX() {
    // A missing key reads as on, so the first switch turns the effects off.
    const bool on = Store().GetInt(SaveKeys::Sfx, kDefaultOn) != 1;
    engine::Log::Info(std::string("SFX: ") + TrueFalse(on));
    SetSFX(on);
}

void SettingsManager::SwithcMusic() {
    const bool on = Store().GetInt(SaveKeys::Music, kDefaultOn) != 1;
    SetMusic(on);
    engine::Log::Info(std::string("Music: ") + TrueFalse(on));
}
