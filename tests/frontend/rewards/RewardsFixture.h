#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/system/DateTime.h"
#include "engine/system/WallClock.h"
#include "progression/CurrencyManager.h"
#include "tests/support/TempStore.h"

// A menu scene for the reward components: a fresh store, the coin owner holding `kCoins`, the
// input system (for the space key) and a wall clock that stands at 2026/03/10 12:00:00 until a
// test moves it. Frames are 0.02 s, one physics step each.
class RewardsFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;
    static constexpr int kCoins = 1000;

    static engine::DateTime Start() { return *engine::DateTime::FromCivil(2026, 3, 10, 12, 0, 0); }

    RewardsFixture() : clock(Start()) {
        engine::Log::SetConsoleEnabled(false);
        CurrencyManager::instance.reset();
        CurrencyManager::coinsChangedEvent.Clear();
        rt.AddSystem(std::make_unique<engine::InputSystem>());
        store().SetInt(SaveKeys::firstTimeUpdate, 1);
        store().SetInt(SaveKeys::Coins, kCoins);
        currency = &engine::GameObject::Create("currency").AddComponent<CurrencyManager>();
    }
    ~RewardsFixture() override {
        CurrencyManager::coinsChangedEvent.Clear();
        CurrencyManager::instance.reset();
    }

    engine::SettingsStore& store() { return temp.store(); }
    int Coins() const { return currency->GetCoins(); }
    void Step(int frames = 1) { rt.StepFrames(frames, kDt); }
    // Moves the wall clock by `hours` (negative sets it back).
    void Hours(double hours) { clock.Advance(hours * 3600.0); }

    TempStore temp;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::ScopedWallClock clock;
    CurrencyManager* currency = nullptr;
};
