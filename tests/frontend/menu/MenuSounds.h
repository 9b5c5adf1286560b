#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

// The menu's sounds (or the names given) on the null device: one long clip per name, so a test can
// ask which of them were started and are still playing.
class MenuSounds {
public:
    explicit MenuSounds(engine::Runtime& rt,
                        std::vector<std::string> names = {"Game", "MainMenu", "Btn2Sound",
                                                          "Btn3Sound", "Back"}) {
        AudioManager::instance.reset();
        rt.AddSystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioDevice>()));
        rt.BeginBuild();
        manager_ = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
        for (const std::string& name : names) {
            Sound s;
            s.name = name;
            s.clip = engine::AudioClip::FromSamples(name, std::vector<float>(60000, 0.1f), 1, 1000);
            s.loop = name == "Game" || name == "MainMenu";
            manager_->sounds.push_back(std::move(s));
        }
        rt.EndBuild();
        rt.StepFrame(0.01f);  // the manager makes its sources before its first frame
    }
    ~MenuSounds() { AudioManager::instance.reset(); }

    // An unknown name and a sound without a source both give false, so a misspelt name looks like
    // silence.
    bool Playing(const std::string& name) const {
        for (const Sound& s : manager_->sounds)
            if (s.name == name) return s.source && s.source->isPlaying();
        return false;
    }
    std::vector<std::string> AllPlaying() const {
        std::vector<std::string> out;
        for (const Sound& s : manager_->sounds)
            if (s.source && s.source->isPlaying()) out.push_back(s.name);
        return out;
    }
    // Calls StopSound for the sounds that are not playing as well.
    void StopAll() {
        for (const Sound& s : manager_->sounds)
            manager_->StopSound(s.name);
    }
    AudioManager& manager() { return *manager_; }

private:
    AudioManager* manager_ = nullptr;
};
