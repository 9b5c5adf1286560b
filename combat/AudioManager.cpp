/*
 * Copies a bank's sound tables, gives every entry its own AudioSource and then plays or stops
 * entries on request. Use has to run before Start, since Start sets the mixer and builds the
 * sources from what Use put in place. Awake settles which manager is `instance`; Start and the
 * static calls depend on that choice. Lookups by name search only `sounds`, while each random
 * group is reached through its own method.
 */
#include "combat/AudioManager.h"

#include "combat/SoundBank.h"
#include "data/SaveKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"

namespace {
// Level -> mixer decibels. -80 is the mixer's silence; 10 dB a step is twice as loud to the ear.
constexpr float kLevelDb[] = {-80.f, -20.f, -10.f, 0.f};
}  // namespace

float AudioManager::LevelToDecibels(int level) {
    // StoredLevel keeps the index inside the table: level 7 becomes 3 and gives 0 dB instead of
    // reading past the end. A new level needs an entry in kLevelDb too.
    return kLevelDb[StoredLevel(level)];
}

int AudioManager::ReadLevel(std::string_view key) {
    return StoredLevel(engine::SettingsStore::Instance().GetInt(key, kDefaultLevel));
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
    if (mixer) {
        mixer->SetFloat("Sfx", LevelToDecibels(ReadLevel(SaveKeys::Sfx)));
        mixer->SetFloat("Music", LevelToDecibels(ReadLevel(SaveKeys::Music)));
    }
    // Four groups share "Sound2_", so object names can repeat between them. Nothing here looks a
    // source up by its object's name.
    MakeSources(sounds, "Sound_");
    MakeSources(_randomSoundsOnhit, "Sound1_");
    MakeSources(_relodingRandomSound, "Sound2_");
    MakeSources(_onWinSounds, "Sound2_");
    MakeSources(_onGameStartSounds, "Sound2_");
    MakeSources(_randomBulletSound, "Sound2_");
}

void AudioManager::MakeSources(std::vector<Sound>& table, const char* prefix) {
    for (size_t i = 0; i < table.size(); ++i) {
        // By reference, so that SetSource reaches the entry in the table and not a copy.
        Sound& s = table[i];
        auto& child =
            engine::GameObject::Create(prefix + std::to_string(i) + "_" + s.name, &transform());
        auto& source = child.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        s.SetSource(source);
    }
}

Sound* AudioManager::Find(const std::string& name) {
    // The result points into `sounds`, so use it at once: replacing or resizing the table
    // invalidates it.
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::Play(const std::string& name) {
    if (AudioManager* audio = instance.get()) audio->PlaySound(name);
}

void AudioManager::Stop(const std::string& name) {
    if (AudioManager* audio = instance.get()) audio->StopSound(name);
}

void AudioManager::PlaySound(const std::string& _name) {
    if (Sound* s = Find(_name)) s->Play();
}

void AudioManager::StopSound(const std::string& _name) {
    if (Sound* s = Find(_name)) s->Stop();
}

void AudioManager::PlayRandom(std::vector<Sound>& group) {
    // An empty group has no valid index to draw.
    if (group.empty()) return;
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
