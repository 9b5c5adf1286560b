#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/Sound.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SoundBank;

// Plays every sound of the game by name. One manager lives for the whole run: the first one
// created keeps its object across scene loads, and a copy met in a later scene removes itself
// without touching the mixer or making sources.
//
// Before its first frame the surviving manager sets the mixer's "Sfx" and "Music" parameters
// from the stored levels (LevelToDecibels; kDefaultLevel when nothing or no level 0..3 is
// stored) and makes one
// child object with an AudioSource per entry of every table, named "Sound_<i>_<name>" for
// `sounds`, "Sound1_<i>_<name>" for the kill group and "Sound2_<i>_<name>" for the others.
// Playing and stopping afterwards only scan a table and touch an existing source.
class AudioManager : public engine::Component {
public:
    static inline engine::Ref<AudioManager> instance;

    std::vector<Sound> sounds;
    std::vector<Sound> _randomSoundsOnhit;    // kill group
    std::vector<Sound> _relodingRandomSound;  // reload group: sources are made, nothing plays it
    std::vector<Sound> _onWinSounds;
    std::vector<Sound> _onGameStartSounds;
    std::vector<Sound> _randomBulletSound;
    std::shared_ptr<engine::AudioMixer> mixer;

    // Takes the tables and the mixer of a loaded bank (before the first frame).
    void Use(const SoundBank& bank);

    // The first entry of `sounds` named exactly `_name` plays (from its start) or stops; an
    // unknown name does nothing.
    void PlaySound(const std::string& _name);
    void StopSound(const std::string& _name);
    // The same through the running manager; nothing happens before one exists.
    static void Play(const std::string& name);
    static void Stop(const std::string& name);
    // One entry of the group, chosen uniformly at random; an empty group plays nothing.
    void PlayRandomSoundForKill();
    void PlayRandomWinSound();
    void PlayRandomGameStartSound();
    void PlayRandomBulletSound();

    // Sound levels 0..3, the one reading of "Sfx" and "Music" for the whole game: the manager
    // at start and the settings menu alike, so the level shown is the level heard, now and
    // after a restart. 0 is silence; each step up is about twice as loud; 3 is the sounds as
    // made, which never clip.
    static constexpr int kMinLevel = 0;
    static constexpr int kMaxLevel = 3;
    static constexpr int kDefaultLevel = 3;
    static float LevelToDecibels(int level);
    // A stored level outside 0..3 (a damaged save) reads as the default, so the game starts
    // with sound rather than deafening or silent.
    static int StoredLevel(int stored) {
        return stored < kMinLevel || stored > kMaxLevel ? kDefaultLevel : stored;
    }
    // The stored level under `key` ("Sfx" or "Music"), absent or damaged as the default.
    static int ReadLevel(std::string_view key);

    void Awake() override;
    void Start() override;

private:
    void MakeSources(std::vector<Sound>& table, const char* prefix);
    static void PlayRandom(std::vector<Sound>& group);
    Sound* Find(const std::string& name);
};
