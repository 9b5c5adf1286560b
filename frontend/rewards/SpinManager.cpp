/*
 * Chooses between a free and a paid spin button and starts the wheel for either. A stored flag and
 * the stored time of the last free spin together decide whether a spin is free. The physics step
 * polls that decision while the free button is hidden, and using the spin clears the flag and
 * restarts the cooldown. The frame update only sets what can be pressed and handles the space key.
 */
#include "frontend/rewards/SpinManager.h"

#include <cstdio>

#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/system/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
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
    const std::uint64_t now = NowTicks();
    const std::string nowText = engine::WallClock::Now().TicksText();
    if (!store.HasKey(SaveKeys::lastFreeSpinUsed))
        store.SetString(SaveKeys::lastFreeSpinUsed, nowText);
    // The flag is what gives the first run its free spin: the last use has just been recorded as
    // now, so the cooldown alone would refuse it.
    if (!store.HasKey(SaveKeys::hasFreeSpin)) store.SetInt(SaveKeys::hasFreeSpin, 1);
    const auto stored =
        engine::DateTime::ParseTicks(store.GetString(SaveKeys::lastFreeSpinUsed, nowText));
    if (stored) {
        lastFreeSpinUsed = static_cast<std::uint64_t>(stored->Ticks());
    } else {
        engine::Log::Warning("Stored 'lastFreeSpinUsed' is not a tick count; read as used now");
        lastFreeSpinUsed = now;
        store.SetString(SaveKeys::lastFreeSpinUsed, nowText);
    }
}

void SpinManager::ShowFreeButton(bool free) {
    if (FreeSpinBtn) FreeSpinBtn->SetActive(free);
    if (SpinBtn) SpinBtn->SetActive(!free);
}

// Ticks are 100 ns, so dividing by 10000 gives milliseconds, the unit of TimeToOpen. With
// TimeToOpen at 10800000 and one hour gone, (10800000 - 3600000) / 1000 leaves 7200 seconds. The
// result turns negative once the cooldown is over.
float SpinManager::SecondsLeft() const {
    // Unsigned on purpose: a clock set back before the last free spin wraps to a huge elapsed
    // time, and the spin is simply available.
    const std::uint64_t elapsedMs = (NowTicks() - lastFreeSpinUsed) / 10000;
    return (TimeToOpen - static_cast<float>(elapsedMs)) / 1000.f;
}

// The stored flag wins over the clock, and the clock counts only once the time left is below zero.
// Loading on demand lets this be asked before Start has run.
bool SpinManager::HasFreeSpin() {
    if (!loaded_) Load();
    if (engine::SettingsStore::Instance().GetInt(SaveKeys::hasFreeSpin, 0) > 0) return true;
    if (SecondsLeft() < 0.f) {
        if (timeText) timeText->text = "00:00:00";
        return true;
    }
    return false;
}

std::string SpinManager::FormatTimeLeft(float seconds) {
    const long long s = seconds > 0.f ? static_cast<long long>(seconds) : 0;
    char buf[48];
    // Fractions of a second are dropped. For 11225 seconds: 11225 / 3600 is 3 hours, the remaining
    // 425 / 60 is 7 minutes, and 11225 % 60 is 5 seconds.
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
        // A missing currency manager counts as not being able to pay.
        const bool affordable = currency && currency->GetCoins() >= SpinWheel::kSpinPrice;
        paid->interactable = !turning && affordable;
        if (NeedCoinsNote) NeedCoinsNote->SetActive(!affordable);
    }
    if (engine::Input::GetKeyDown(engine::Key::Space)) {
        if (FreeSpinBtn && FreeSpinBtn->activeSelf()) {
            if (engine::Button* b = ButtonOf(FreeSpinBtn)) b->Press();
        } else if (SpinBtn && SpinBtn->activeSelf()) {
            if (engine::Button* b = ButtonOf(SpinBtn)) b->Press();
        }
    }
}

// The time and the flag must change together: a flag left at 1 would keep the spin free whatever
// the clock says. Both are saved before the wheel is asked to turn, so quitting during the turn
// does not bring the free spin back.
void SpinManager::UseFreeSpin() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    const engine::DateTime now = engine::WallClock::Now();
    lastFreeSpinUsed = static_cast<std::uint64_t>(now.Ticks());
    store.SetString(SaveKeys::lastFreeSpinUsed, now.TicksText());
    ShowFreeButton(false);
    store.SetInt(SaveKeys::hasFreeSpin, 0);
    store.Save();
    if (_spinWheel) _spinWheel->Spin(false);
}

void SpinManager::UsePaidSpin() {
    if (_spinWheel) _spinWheel->Spin(true);
}

void SpinManager::OpenSpinPanel() {
    isSpinPanelOpened = true;
    if (_spinPanel) _spinPanel->SetActive(true);
}

void SpinManager::CloseSpinPanel() {
    isSpinPanelOpened = false;
    if (_spinPanel) _spinPanel->SetActive(false);
}
