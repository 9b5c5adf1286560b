#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class CanvasGroup;
class Image;
class Picture;
}  // namespace engine

// A settings panel of switches: sound effects on/off, music on/off and one button per quality
// level; the chosen button of each group shows _OnBtnSprite, the others _OffBtnSprite.
//
// "Sfx" and "Music" are stored as 1 for on and 0 for off and set the mixer's "SfxVolume" and
// "MusicVolume" to 0 dB or -80 dB; any stored value but 0 reads as on. A switch turns the
// setting off only when the stored value is exactly 1, so a level 2 or 3 written by the stepped
// menu switches to on (1). The quality buttons choose the runtime's quality level for good.
//
// Each time the panel is shown it applies the stored settings (Init). With turnOff set, a
// panel shown at scene start closes itself at the end of its first frame, restoring its
// group to opaque, interactable and input-blocking so it opens normally afterwards.
//
// No scene carries this panel: its "1 for on" would read as a level 1 (about -55 dB) at the
// next start, so the menus show the stepped SettingsMenu instead.
class SettingsManager : public engine::Component {
public:
    std::shared_ptr<engine::Picture> _OnBtnSprite;
    std::shared_ptr<engine::Picture> _OffBtnSprite;
    std::vector<engine::Ref<engine::Image>> sfxImage;      // 0 on, 1 off
    std::vector<engine::Ref<engine::Image>> musicImage;    // 0 on, 1 off
    std::vector<engine::Ref<engine::Image>> QualityImage;  // index = level
    std::shared_ptr<engine::AudioMixer> _mixer;            // null: the audio manager's mixer
    std::shared_ptr<engine::AudioClip> _ac;  // played whenever the music setting is applied
    engine::Ref<engine::CanvasGroup> _cg;
    bool turnOff = false;
    engine::Ref<engine::Image> musicFill, sfxFill, qualityFill;  // authored, unused

    void SetQuality(int q);
    void SwithcSFX();
    void SwithcMusic();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void Init();
    void SetHighlight(std::vector<engine::Ref<engine::Image>>& images, int i);
    void SetSFX(bool on);
    void SetMusic(bool on);
    engine::AudioMixer* Mixer() const;
    engine::Routine CloseAtEndOfFrame();

    engine::Ref<engine::AudioSource> source_;
};
