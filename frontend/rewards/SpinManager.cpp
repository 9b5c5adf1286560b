#include "frontend/rewards/SpinManager.h"

#include <cmath>
#include <cstdio>

#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/system/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/rewards/SpinWheel.h"
#include "progression/CurrencyManager.h"

namespace {

std::uint64_t NowTicks() {
    return static_cast<std::uint64_t>(engine::WallClock::Now().Ticks());
}

engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& go) {
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void SpinManager::Start() {
    Load();
    ShowFreeButton(HasFreeSpin());
}

void SpinManager::Load() {
    loaded_ = true;
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    const std::string nowText = engine::WallClock::Now().TicksText();
    if (!store.HasKey(SaveKeys::lastFreeSpinUsed))
        store.SetString(SaveKeys::lastFreeSpinUsed, nowText);
    if (!store.HasKey(SaveKeys::hasFreeSpin)) store.SetInt(SaveKeys::hasFreeSpin, 1);
    // Written as text; a number stored as an integer (by hand, or by another tool) is the same
    // tick count.
    std::string text = store.GetString(SaveKeys::lastFreeSpinUsed, "");
    constexpr int kNotInt = -1;
    if (text.empty() && store.GetInt(SaveKeys::lastFreeSpinUsed, kNotInt) ==
                            store.GetInt(SaveKeys::lastFreeSpinUsed, kNotInt - 1))
        text = std::to_string(store.GetInt(SaveKeys::lastFreeSpinUsed, 0));
    if (const auto stored = engine::DateTime::ParseTicks(text)) {
        lastFreeSpinUsed = static_cast<std::uint64_t>(stored->Ticks());
    } else {
        engine::Log::Warning("Stored 'lastFreeSpinUsed' is not a tick count; read as used now");
        lastFreeSpinUsed = NowTicks();
        store.SetString(SaveKeys::lastFreeSpinUsed, nowText);
    }
}

void SpinManager::ShowFreeButton(bool free) {
    if (FreeSpinBtn) FreeSpinBtn->SetActive(free);
    if (SpinBtn) SpinBtn->SetActive(!free);
}

float SpinManager::SecondsLeft() {
    const std::uint64_t now = NowTicks();
    if (now < lastFreeSpinUsed) {
        // A clock set back before the last free spin: that spin counts as used now, so the
        // cooldown starts again instead of every set-back giving a spin.
        if (!warnedClock_)
            engine::Log::Warning(
                "The clock is before the last free spin; the cooldown starts again from now");
        warnedClock_ = true;
        lastFreeSpinUsed = now;
        engine::SettingsStore::Instance().SetString(SaveKeys::lastFreeSpinUsed,
                                                    engine::WallClock::Now().TicksText());
    }
    const std::uint64_t elapsedMs = (now - lastFreeSpinUsed) / 10000;
    return (TimeToOpen - static_cast<float>(elapsedMs)) / 1000.f;
}

bool SpinManager::HasFreeSpin() {
    if (!loaded_) Load();
    if (engine::SettingsStore::Instance().GetInt(SaveKeys::hasFreeSpin, 0) > 0) return true;
    // At zero, not after it: the countdown never stands at zero without the free button.
    if (SecondsLeft() <= 0.f) {
        if (timeText) timeText->text = "00:00:00";
        return true;
    }
    return false;
}

std::string SpinManager::FormatTimeLeft(float seconds) {
    // Rounded up: the countdown reads zero only once the free spin is there.
    const long long s = seconds > 0.f ? static_cast<long long>(std::ceil(seconds)) : 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lldh %02lldm %02llds", s / 3600, s % 3600 / 60, s % 60);
    return buf;
}

void SpinManager::UpdateText() {
    if (timeText) timeText->text = FormatTimeLeft(SecondsLeft());
}

void SpinManager::FixedUpdate() {
    if (FreeSpinBtn && FreeSpinBtn->activeSelf()) return;
    // The countdown is written first because HasFreeSpin replaces it with "00:00:00" when the
    // cooldown ends; in the other order that text would be overwritten.
    UpdateText();
    if (HasFreeSpin()) ShowFreeButton(true);
}

void SpinManager::Update() {
    const bool turning = _spinWheel && _spinWheel->spinning;
    if (engine::Button* free = ButtonOf(FreeSpinBtn)) free->interactable = !turning;
    if (engine::Button* paid = ButtonOf(SpinBtn)) {
        CurrencyManager* currency = CurrencyManager::instance.get();
        const bool affordable = currency && currency->GetCoins() >= SpinWheel::kSpinPrice;
        paid->interactable = !turning && affordable;
        if (NeedCoinsNote) NeedCoinsNote->SetActive(!affordable);
    }
    // Space is a tap on the spin button the player can see: through the hit test, so a
    // button under the prize panel (or any other) is out of reach, as it is for a finger.
    // Space spins, unless the keys are moving a focus: then it presses what has the focus.
    const engine::UiNavigator* keys = engine::UiSystem::navigator();
    if (engine::Input::GetKeyDown(engine::Key::Space) && !(keys && keys->visible())) {
        for (const auto& go : {FreeSpinBtn, SpinBtn})
            if (engine::Button* b = ButtonOf(go); b && b->isActiveAndEnabled()) {
                engine::UiSystem::Click(*b);
                break;
            }
    }
}

void SpinManager::UseFreeSpin() {
    // While the wheel turns a spin would be refused: the free spin is not spent on nothing.
    if (_spinWheel && _spinWheel->spinning) return;
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    const engine::DateTime now = engine::WallClock::Now();
    lastFreeSpinUsed = static_cast<std::uint64_t>(now.Ticks());
    store.SetString(SaveKeys::lastFreeSpinUsed, now.TicksText());
    ShowFreeButton(false);
    store.SetInt(SaveKeys::hasFreeSpin, 0);
    // The spin saves its prize together with the spent free spin; without one, save here.
    if (!_spinWheel || !_spinWheel->Spin(false)) store.Save();
}

void SpinManager::UsePaidSpin() {
    if (_spinWheel) _spinWheel->Spin(true);
}

void SpinManager::OpenSpinPanel() {
    isSpinPanelOpened = true;
    if (_spinPanel) _spinPanel->SetActive(true);
}

void SpinManager::CloseSpinPanel() {
    // Closing mid-turn lands the wheel on its prize and pays it; the prize panel waits for the
    // next opening.
    if (_spinWheel) _spinWheel->FinishNow();
    isSpinPanelOpened = false;
    if (_spinPanel) _spinPanel->SetActive(false);
}
