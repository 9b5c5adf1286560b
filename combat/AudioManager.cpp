/*
 * Sets the mixer levels, gives table entries their audio sources and plays them. Use has to run
 * before Start, because Start makes sources for just the entries the tables hold at that moment.
 * Awake settles which manager survives, and Start relies on that choice. After that, calls either
 * look a name up in `sounds` or draw a random entry from a group.
 */
#include "combat/AudioManager.h"

#include "combat/SoundBank.h"
#include "data/SaveKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"

namespace {
constexpr int kDefaultLevel = 3;
}

void AudioManager::Use(const SoundBank& bank) {
    sounds = bank.sounds;
    _randomSoundsOnhit = bank._randomSoundsOnhit;
    _relodingRandomSound = bank._relodingRandomSound;
    _onWinSounds = bank._onWinSounds;
    _onGameStartSounds = bank._onGameStartSounds;
    _randomBulletSound = bank._randomBulletSound;
    mixer = bank.mixer;
}

void AudioManager::Awake() {
    if (!instance) {
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else if (instance.get() != this) {
        engine::Destroy(gameObject());
    }
}

void AudioManager::Start() {
    if (instance.get() != this) return;  // a copy on its way out
    const engine::SettingsStore& store = engine::SettingsStore::Instance();
    if (mixer) {
        // Level 3 gives 3 * 25 - 80 = -5 dB and level 0 gives -80 dB; a stored 7 is first read as
        // 3.
        mixer->SetFloat("Sfx",
                        LevelToDecibels(StoredLevel(store.GetInt(SaveKeys::Sfx, kDefaultLevel))));
        mixer->SetFloat("Music",
                        LevelToDecibels(StoredLevel(store.GetInt(SaveKeys::Music, kDefaultLevel))));
    }
    MakeSources(sounds, "Sound_");
    MakeSources(_randomSoundsOnhit, "Sound1_");
    MakeSources(_relodingRandomSound, "Sound2_");
    MakeSources(_onWinSounds, "Sound2_");
    MakeSources(_onGameStartSounds, "Sound2_");
    MakeSources(_randomBulletSound, "Sound2_");
}

void AudioManager::MakeSources(std::vector<Sound>& table, const char* prefix) {
    for (size_t i = 0; i < table.size(); ++i) {
        Sound& s = table[i];
        // Parented to the manager, so the sources stay with it across scene loads. Four tables
        // share the prefix "Sound2_", so child names can repeat; that does no harm here, as each
        // entry is handed its source directly.
        auto& child =
            engine::GameObject::Create(prefix + std::to_string(i) + "_" + s.name, &transform());
        auto& source = child.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        s.SetSource(source);
    }
}

Sound* AudioManager::Find(const std::string& name) {
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::PlaySound(const std::string& _name) {
    if (Sound* s = Find(_name)) s->Play();
}

void AudioManager::StopSound(const std::string& _name) {
    if (Sound* s = Find(_name)) s->Stop();
}

void AudioManager::PlayRandom(std::vector<Sound>& group) {
    if (group.empty()) return;
    // Relies on Range leaving out its upper bound: a group of 3 must yield 0, 1 or 2. The check
    // above is needed because an empty group has no valid index.
    group[engine::Random::Range(0, static_cast<int>(group.size()))].Play();
}

void AudioManager::PlayRandomSoundForKill() {
    PlayRandom(_randomSoundsOnhit);
}

void AudioManager::PlayRandomWinSound() {
    PlayRandom(_onWinSounds);
}

void AudioManager::PlayRandomGameStartSound() {
    PlayRandom(_onGameStartSounds);
}

void AudioManager::PlayRandomBulletSound() {
    PlayRandom(_randomBulletSound);
}
