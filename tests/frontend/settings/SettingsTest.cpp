/*
 * Builds the settings widgets over a temporary save and a silent audio device, then checks what
 * they write to the save, the mixer, the quality level and the screen. A test usually puts values
 * in the store first and then builds a panel through the fixture, because building is when the
 * stored keys are read. The audio manager's instance and the quality level are static and outlive
 * a test, so the fixture resets both before and after. The two parameterised suites reuse the
 * fixture, one for a table of stored sound values and one for the steps that must reach the save
 * at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "combat/AudioManager.h"
#include "combat/SoundBank.h"
#include "data/Assets.h"
#include "data/SaveKeys.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Slider.h"
#include "frontend/settings/SettingsBtn.h"
#include "frontend/settings/SettingsManager.h"
#include "frontend/settings/SettingsMenu.h"
#include "tests/support/TempStore.h"

using engine::GameObject;

namespace {

// One opaque grey pixel. The panels only need two pictures that can be told apart, and Lit does so
// by comparing an image's sprite with on_.
std::shared_ptr<engine::Picture> Dot(std::uint8_t shade) {
    return engine::Picture::FromPixels(1, 1, {shade, shade, shade, 255});
}

// A fresh store and runtime, the game's own mixer (from the sound asset) and builders for the
// three readers of the sound keys: the two panels and the audio manager at start.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        AudioManager::instance.reset();
        // The quality level is process-wide and several tests leave it elsewhere, so each test
        // starts from 2, the level the first-run and graphics tests expect to find.
        engine::QualitySettings::SetQualityLevel(2);
        rt.AddSystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioDevice>()));
    }
    void TearDown() override {
        AudioManager::instance.reset();
        engine::QualitySettings::SetQualityLevel(2);
    }

    // Loads the asset again on each call, and the shared pointer keeps the mixer alive after the
    // local bank is gone. The check is an EXPECT because a fatal ASSERT cannot be used in a
    // function that returns a value.
    std::shared_ptr<engine::AudioMixer> Mixer() {
        SoundBank bank;
        const AssetStatus status = SoundBank::Load(Assets::DataFile(SoundBank::kFileName), bank);
        EXPECT_TRUE(status.ok()) << status.error;
        return bank.mixer;
    }
    static float Db(const std::shared_ptr<engine::AudioMixer>& mixer, const char* parameter) {
        // No test expects 999, so a parameter that was never written cannot pass for a real level.
        float dB = 999.f;
        EXPECT_TRUE(mixer->GetFloat(parameter, dB)) << parameter;
        return dB;
    }

    // Callers read the menu's levels straight after this returns, without stepping a frame. The
    // menu has therefore read the store by the end of EndBuild, and its mixer and sliders must be
    // assigned before that call.
    SettingsMenu& Menu(std::shared_ptr<engine::AudioMixer> mixer) {
        rt.BeginBuild();
        GameObject& go = GameObject::Create("settings menu");
        SettingsMenu& menu = go.AddComponent<SettingsMenu>();
        menu.m_Audio = std::move(mixer);
        for (auto* slider : {&menu.SfxSlider, &menu.MusicSlider, &menu.GraphicsSlider}) {
            engine::Slider& s =
                GameObject::Create("bar", &go.transform()).AddComponent<engine::Slider>();
            // The same span as the levels, 0 to 3 in whole steps, so a slider's value can be
            // compared directly with a level.
            s.maxValue = 3.f;
            s.wholeNumbers = true;
            *slider = s;
        }
        rt.EndBuild();
        return menu;
    }

    // Building this panel also writes: a sound key that was absent or held 2 holds 1 afterwards. A
    // test that needs the original value later has to store it again.
    SettingsManager& Switches(std::shared_ptr<engine::AudioMixer> mixer, bool turnOff = false) {
        rt.BeginBuild();
        GameObject& go = GameObject::Create("settings panel");
        SettingsManager& panel = go.AddComponent<SettingsManager>();
        panel._mixer = std::move(mixer);
        panel._OnBtnSprite = on_;
        panel._OffBtnSprite = off_;
        // 4000 mono samples at 1000 per second last four seconds, long enough for the clip to be
        // still playing when a test looks right after the build.
        panel._ac =
            engine::AudioClip::FromSamples("toggle", std::vector<float>(4000, 0.1f), 1, 1000);
        auto image = [&](const char* name) {
            return engine::Ref<engine::Image>(
                GameObject::Create(name, &go.transform()).AddComponent<engine::Image>());
        };
        // The order matters: index 0 is the on button and index 1 the off button, which is what
        // the tests compare with the result of Lit.
        panel.sfxImage = {image("sfx on"), image("sfx off")};
        panel.musicImage = {image("music on"), image("music off")};
        // One image per level, in order, so the index Lit returns for this group is the quality
        // level itself.
        for (int q = 0; q < engine::QualitySettings::kLevels; ++q)
            panel.QualityImage.push_back(image("quality"));
        panel._cg = go.AddComponent<engine::CanvasGroup>();
        panel.turnOff = turnOff;
        rt.EndBuild();
        return panel;
    }

    // Which button of a group carries the selected picture (-1: none, -2: more than one).
    int Lit(const std::vector<engine::Ref<engine::Image>>& images) const {
        // The first match stores its index and any further match turns the result into -2, where
        // it stays. With buttons 0 and 2 lit, the value goes from -1 to 0 to -2.
        int lit = -1;
        for (int i = 0; i < static_cast<int>(images.size()); ++i)
            if (images[i]->sprite == on_) lit = lit == -1 ? i : -2;
        return lit;
    }

    // One frame is enough for the manager to put the stored levels on the mixer, which the caller
    // keeps and inspects. Clearing the instance on both sides keeps this manager from meeting an
    // earlier one, and a panel built later from finding it.
    void StepAudioManager(std::shared_ptr<engine::AudioMixer> mixer) {
        AudioManager::instance.reset();
        rt.BeginBuild();
        GameObject::Create("AudioManager").AddComponent<AudioManager>().mixer = std::move(mixer);
        rt.EndBuild();
        rt.StepFrame(0.02f);
        AudioManager::instance.reset();
    }

    // An empty value deletes the key, so "never saved" is tested as a case of its own, apart from
    // a stored 0.
    void Store(std::string_view key, std::optional<int> value) {
        if (value)
            temp.store().SetInt(key, *value);
        else
            temp.store().DeleteKey(key);
    }

    // Declared before the runtime, so the store exists first and is destroyed after it. Objects
    // torn down with the runtime still have a store beneath them.
    TempStore temp;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    std::shared_ptr<engine::Picture> on_ = Dot(255), off_ = Dot(40);
};

// --- the readings of "Sfx" and "Music" -----------------------------------------------------

struct Reading {
    // Empty when the key is absent from the save.
    std::optional<int> stored;
    bool switchOn;   // what the switches panel shows
    int level;       // what the stepped menu shows, and what the audio manager plays
    float switchDb;  // "SfxVolume"/"MusicVolume" set by the switches
    float levelDb;   // "Sfx"/"Music", the same from the stepped menu and the audio manager
};

// Inherits the fixture and adds only the parameter interface, so the parameterised tests share the
// builders with the plain TEST_F ones.
class CrossReading : public Settings, public ::testing::WithParamInterface<Reading> {};

// The stepped menu and the audio manager read a level alike and set the same decibels, so
// opening the menu changes nothing heard; and opening it writes nothing.
TEST_P(CrossReading, TheMenuAndTheManagerAgreeAndOpeningTheMenuWritesNothing) {
    const Reading& r = GetParam();
    for (const bool music : {false, true}) {
        SCOPED_TRACE(music ? "Music" : "Sfx");
        // Both keys go through the same checks. The switches and the levels drive different mixer
        // parameters, "SfxVolume" and "Sfx" for example, so each pair is named separately.
        const std::string_view key = music ? SaveKeys::Music : SaveKeys::Sfx;
        const char* onOff = music ? "MusicVolume" : "SfxVolume";
        const char* level = music ? "Music" : "Sfx";

        Store(key, r.stored);
        auto mixer = Mixer();
        SettingsManager& panel = Switches(mixer);
        EXPECT_EQ(Lit(music ? panel.musicImage : panel.sfxImage), r.switchOn ? 0 : 1);
        EXPECT_EQ(Db(mixer, onOff), r.switchDb);
        EXPECT_EQ(temp.store().GetInt(key, -99), r.switchOn ? 1 : 0);

        // The switches panel has just rewritten the key as 0 or 1. Without storing it again, a 2
        // would reach the manager and the menu as 1, giving -20 dB instead of -10.
        Store(key, r.stored);
        // A newly loaded mixer, so the levels read below come from the audio manager and not from
        // the switches.
        mixer = Mixer();
        StepAudioManager(mixer);
        EXPECT_EQ(Db(mixer, level), r.levelDb);
        // Leaves the store with nothing pending, so a dirty store after the menu is built can only
        // be the menu's doing.
        temp.store().Save();
        SettingsMenu& menu = Menu(mixer);
        EXPECT_EQ(music ? menu.music : menu.sfx, r.level);
        EXPECT_EQ((music ? menu.MusicSlider : menu.SfxSlider)->value(), r.level);
        EXPECT_EQ(Db(mixer, level), r.levelDb) << "opening the menu changes nothing heard";
        EXPECT_FALSE(temp.store().IsDirty()) << "and writes nothing";
        EXPECT_EQ(temp.store().HasKey(key), r.stored.has_value());
    }
}

// Levels 0, 1, 2 and 3 stand for -80, -20, -10 and 0 dB, while the switches know only -80 and 0. A
// stored 2 is thus plain "on" at 0 dB for the switches, but level 2 at -10 dB for the menu and the
// manager.
INSTANTIATE_TEST_SUITE_P(
    Stored, CrossReading,
    ::testing::Values(Reading{std::nullopt, true, 3, 0.f, 0.f}, Reading{0, false, 0, -80.f, -80.f},
                      Reading{1, true, 1, 0.f, -20.f}, Reading{2, true, 2, 0.f, -10.f},
                      Reading{3, true, 3, 0.f, 0.f},
                      // Damaged saves: the switches read "not 0" as on; the levels fall back
                      // to the default, so the game still starts with sound.
                      Reading{9, true, 3, 0.f, 0.f}, Reading{-4, true, 3, 0.f, 0.f}));

TEST_F(Settings, SoundKeysOfAnotherTypeReadAsAbsent) {
    temp.store().SetString(SaveKeys::Sfx, "loud");
    // The float is not cut down to level 2, which would give -10 dB. The 0 dB and level 3 expected
    // below are those of an absent key.
    temp.store().SetFloat(SaveKeys::Music, 2.5f);
    auto mixer = Mixer();
    StepAudioManager(mixer);
    EXPECT_EQ(Db(mixer, "Sfx"), 0.f);
    EXPECT_EQ(Db(mixer, "Music"), 0.f);
    SettingsMenu& menu = Menu(mixer);
    EXPECT_EQ(menu.sfx, 3);
    EXPECT_EQ(menu.music, 3);
    EXPECT_EQ(temp.store().GetString(SaveKeys::Sfx), "loud") << "left as it was until a step";
}

// --- the switches panel ---------------------------------------------------------------------

TEST_F(Settings, FirstRunLightsTheOnButtonsAndQualityTwoAndPlaysTheMusicClip) {
    SettingsManager& panel = Switches(Mixer());
    EXPECT_EQ(Lit(panel.sfxImage), 0);
    EXPECT_EQ(Lit(panel.musicImage), 0);
    EXPECT_EQ(Lit(panel.QualityImage), 2);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    // The fallback of -1 tells a missing key from a stored one: building the panel on an empty
    // save has to write the 2 it shows.
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Quality, -1), 2);
    // The fixture adds no audio source, so the one found here was made by the panel on its own
    // object.
    auto* source = panel.gameObject().GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying()) << "the clip plays each time the music setting is applied";
}

TEST_F(Settings, SwitchesTurnOffThenOnAndSaySo) {
    auto mixer = Mixer();
    SettingsManager& panel = Switches(mixer);
    // Capture starts after the panel is built, so the exact counts below cover only the presses.
    engine::LogCapture log;
    panel.SwithcSFX();
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Sfx, -1), 0);
    EXPECT_EQ(Db(mixer, "SfxVolume"), -80.f);
    EXPECT_EQ(Lit(panel.sfxImage), 1);
    panel.SwithcSFX();
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Sfx, -1), 1);
    EXPECT_EQ(Db(mixer, "SfxVolume"), 0.f);
    EXPECT_EQ(Lit(panel.sfxImage), 0);
    EXPECT_TRUE(log.Contains("SFX: False"));
    EXPECT_TRUE(log.Contains("SFX: True"));

    // The music starts on, so two presses go off and on again. They end at 1 and log one line for
    // each state.
    panel.SwithcMusic();
    panel.SwithcMusic();
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Music, -1), 1);
    EXPECT_EQ(Db(mixer, "MusicVolume"), 0.f);
    EXPECT_EQ(log.Count("Music: False"), 1);
    EXPECT_EQ(log.Count("Music: True"), 1);

    // A level 2 from the stepped menu is "on", and the switch leaves it on (2 is not 1).
    temp.store().SetInt(SaveKeys::Music, 2);
    panel.SwithcMusic();
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Music, -1), 1);
    EXPECT_EQ(Lit(panel.musicImage), 0);
}

TEST_F(Settings, StoredQualityOutsideTheButtonsIsClamped) {
    // Quality goes to the nearest end, 9 to 3 and -4 to 0, unlike the sound levels, where both
    // values fall back to the default.
    for (const auto& [stored, shown] : {std::pair{9, 3}, std::pair{-4, 0}, std::pair{1, 1}}) {
        temp.store().SetInt(SaveKeys::Quality, stored);
        SettingsManager& panel = Switches(Mixer());
        EXPECT_EQ(Lit(panel.QualityImage), shown) << stored;
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), shown) << stored;
    }
    // The last pair left level 1 in force, so the 2 expected for a value of the wrong type is the
    // default and not the current level.
    temp.store().SetString(SaveKeys::Quality, "ultra");
    EXPECT_EQ(Lit(Switches(Mixer()).QualityImage), 2);

    SettingsManager& panel = Switches(Mixer());
    panel.SetQuality(0);
    EXPECT_EQ(Lit(panel.QualityImage), 0);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Quality, -1), 0);
}

TEST_F(Settings, TurnOffClosesThePanelAtTheEndOfItsFirstFrameReadyToOpen) {
    SettingsManager& panel = Switches(Mixer(), true);
    panel._cg->alpha = 0.f;  // authored shown but transparent
    panel._cg->interactable = false;
    panel._cg->blocksRaycasts = false;
    // Changed after the panel was built, when the absent key read as on. The off button lit at the
    // end therefore proves a later read of the store.
    temp.store().SetInt(SaveKeys::Sfx, 0);
    rt.StepFrame(0.02f);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    // The panel is hidden by deactivating its object, not by its canvas group. The group is
    // restored while hidden, so a single SetActive(true) shows a panel that is visible and takes
    // clicks.
    EXPECT_EQ(panel._cg->alpha, 1.f);
    EXPECT_TRUE(panel._cg->interactable);
    EXPECT_TRUE(panel._cg->blocksRaycasts);
    panel.gameObject().SetActive(true);  // opened: the stored settings are applied again
    EXPECT_EQ(Lit(panel.sfxImage), 1);
}

// --- the stepped menu -----------------------------------------------------------------------

TEST_F(Settings, StepsStopAtTheEndsAndSetTheirDecibels) {
    auto mixer = Mixer();
    SettingsMenu& menu = Menu(mixer);
    engine::LogCapture log;
    // The save is empty, so the music is already at 3 and both steps hold there. Each one is still
    // logged, hence two "Music3" lines.
    menu.Music(+1);
    menu.Music(+1);
    EXPECT_EQ(menu.music, 3);
    EXPECT_EQ(Db(mixer, "Music"), 0.f) << "the top level is the sounds as made";
    EXPECT_EQ(log.Count("Music3"), 2);
    // One step more than needed: 3, 2, 1, 0, and the fourth holds at 0.
    for (int i = 0; i < 4; ++i)
        menu.Sfx(-1);
    EXPECT_EQ(menu.sfx, 0);
    EXPECT_EQ(menu.SfxSlider->value(), 0.f);
    EXPECT_EQ(Db(mixer, "Sfx"), -80.f) << "silence";
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Sfx, -1), 0);
    menu.Sfx(+1);
    EXPECT_EQ(Db(mixer, "Sfx"), -20.f);
    menu.Sfx(+1);
    EXPECT_EQ(Db(mixer, "Sfx"), -10.f);
    // The sound steps above must not have moved the music bar.
    EXPECT_EQ(menu.MusicSlider->value(), 3.f);
}

// A step is on disk when it returns: a kill a moment later keeps what the player saw.
class SettingsStep : public Settings,
                     public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(SettingsStep, IsSavedAtOnce) {
    SettingsMenu& menu = Menu(Mixer());
    // Starts from a store with nothing pending, so the check after each step concerns that step
    // alone.
    temp.store().Save();
    const auto [name, add] = GetParam();
    // The sound levels go 3, 2, 1. Graphics goes from 2 to 3 and then holds, so its second pass
    // also covers a step at the end.
    for (int i = 0; i < 2; ++i) {
        // Wrapped in std::string to compare the text; two const char* would compare addresses.
        if (std::string(name) == "Sfx") menu.Sfx(add);
        if (std::string(name) == "Music") menu.Music(add);
        if (std::string(name) == "Graphics") menu.Set_Graphics(add);
        EXPECT_FALSE(temp.store().IsDirty()) << name << " step " << i;
    }
}

// The last argument names each case, such as "SfxDown" or "GraphicsUp". GoogleTest needs these
// names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Steps, SettingsStep,
                         ::testing::Values(std::pair{"Sfx", -1}, std::pair{"Music", -1},
                                           std::pair{"Graphics", +1}),
                         [](const auto& info) {
                             return std::string(info.param.first) +
                                    (info.param.second > 0 ? "Up" : "Down");
                         });

TEST_F(Settings, GraphicsStepsChangeTheQualityInForceAndKeepIt) {
    SettingsMenu& menu = Menu(Mixer());
    EXPECT_EQ(menu.GraphicsLevel, 2);
    menu.Set_Graphics(-1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(menu.GraphicsSlider->value(), 1.f);
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Quality, -1), 1);
    EXPECT_EQ(temp.store().GetInt(SaveKeys::GraphicsLevel, -1), 1);
    // From level 1, two steps reach 3 and the other three must hold there.
    for (int i = 0; i < 5; ++i)
        menu.Set_Graphics(+1);
    EXPECT_EQ(menu.GraphicsLevel, 3);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);

    // Shown again, the menu reads the level in force, whatever "GraphicsLevel" holds.
    engine::QualitySettings::SetQualityLevel(0);
    temp.store().SetInt(SaveKeys::GraphicsLevel, 9);
    // Hiding and showing the menu makes it read its levels again, with no frame stepped in
    // between.
    menu.gameObject().SetActive(false);
    menu.gameObject().SetActive(true);
    EXPECT_EQ(menu.GraphicsLevel, 0);
    EXPECT_EQ(menu.GraphicsSlider->value(), 0.f);
}

// --- the settings button --------------------------------------------------------------------

TEST_F(Settings, SettingsButtonTwiceIsClosedWithTheSettingsIcon) {
    GameObject& panel = GameObject::Create("panel");
    // Hidden from the start, so that the first press opens the panel and the second closes it.
    panel.SetActive(false);
    SettingsBtn& button = GameObject::Create("button").AddComponent<SettingsBtn>();
    button._panel = panel;
    // Here on_ and off_ merely serve as two different pictures: on_ is the icon while the panel is
    // open, off_ the one while it is closed.
    button._closeBtnSprite = on_;
    button._settingBtnSprite = off_;
    button._btnImage = button.gameObject().AddComponent<engine::Image>();
    button.OnSettingsBtn();
    EXPECT_TRUE(button.isPanelActive);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(button._btnImage->sprite, on_);
    button.OnSettingsBtn();
    EXPECT_FALSE(button.isPanelActive);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(button._btnImage->sprite, off_);
}

}  // namespace
