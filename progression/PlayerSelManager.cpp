/*
 * Shows one character of the roster at a time and keeps what is owned, how many ads were watched
 * and who was picked in the settings store. SelectedPlayerNum is the index being browsed;
 * selectedPlayer, the battle's choice, changes on loading and on selecting. Browsing ends in
 * UpdatePlayer, which replaces the model, fills in the stats and then sets the buttons from
 * ownership. The model's PlayerStatus calls back into this class when it is enabled, setting
 * AdsToWatchNum and the unlock buttons, so Instance has to be in place before a model is spawned.
 */
#include "progression/PlayerSelManager.h"

#include <algorithm>
#include <iomanip>
#include <set>
#include <sstream>

#include "combat/AudioManager.h"
#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Shown.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/CurrencyManager.h"
#include "progression/PlayerStatus.h"

using engine::SettingsStore;

namespace {

// Labels are optional in the scene, so an unset one is passed over.
void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// A stat as it reads beside its slider: 0.45 -> "0.45", 0.5 -> "0.5".
std::string StatText(float value) {
    // Without std::fixed the precision counts significant digits, not decimals: 0.456 gives
    // "0.46", but 1.234 gives "1.2" and 100 gives "1e+02". The format suits small stats.
    std::ostringstream out;
    out << std::setprecision(2) << value;
    return out.str();
}

}  // namespace

bool PlayerSelManager::IsOwned(int n) {
    // The starter is everyone's from the first run, though "Cars0" is written only once the
    // roster has been opened: a first battle must not offer it for an ad.
    return n == 0 || SettingsStore::Instance().GetInt(SaveKeys::Cars(n), 0) == 1;
}

int PlayerSelManager::AdsWatched(int n) {
    return std::max(0, SettingsStore::Instance().GetInt(SaveKeys::AdsToWatch(n), 0));
}

int PlayerSelManager::LoadSelection() {
    static std::set<int> warned;  // once per damaged value and run
    const int stored = SettingsStore::Instance().GetInt(SaveKeys::SelectedPlayer, 0);
    int n = stored;
    // The range is tested before IsOwned, so a stray index is not used to build a "Cars" key.
    // Index 0 skips the tests because the starter needs no ownership record.
    if (n != 0 && (n < 0 || n >= kCameraManCount || !IsOwned(n))) {
        // insert().second is true only the first time this value goes into the set, which is what
        // limits the warning.
        if (warned.insert(stored).second)
            engine::Log::Warning("stored SelectedPlayer " + std::to_string(stored) +
                                 (n < 0 || n >= kCameraManCount ? " is outside the roster"
                                                                : " is a character not owned") +
                                 "; character 0 plays");
        // Only the value in memory falls back to 0; the stored one is left alone. A stored
        // character that becomes owned later is therefore picked up by the next load, unless
        // SelectButtonFn has written another choice by then.
        n = 0;
    }
    selectedPlayer = n;
    return n;
}

void PlayerSelManager::Awake() {
    // Must come before UpdatePlayer: PlayerStatus::OnEnable on the spawned model returns without
    // doing anything when there is no Instance.
    Instance = this;
    // The count is static and outlives the scene. A PlayerStatus whose own count is 0 keeps
    // whatever stands here, so a requirement from an earlier visit has to be cleared first.
    AdsToWatchNum = 0;
    // Called for its effect on selectedPlayer. SelectedPlayerNum is not set from it, so the roster
    // opens on the character browsed last in this run.
    LoadSelection();
    SettingsStore& store = SettingsStore::Instance();
    if (store.GetInt(SaveKeys::FirstTime, 0) == 0) {
        store.SetInt(SaveKeys::FirstTime, 1);
        if (SelectedPlayerNum == 0) store.SetInt(SaveKeys::Cars(0), 1);
    }
    engine::Show(statsPanel, true);
    UpdatePlayer();
}

const PlayerSelManager::Character* PlayerSelManager::Browsed() const {
    // Besides giving callers a null to test, this keeps std::clamp valid: with an empty roster its
    // upper bound would be -1, below the lower bound 0, which is undefined.
    if (_playersData.empty()) return nullptr;
    return &_playersData[std::clamp(SelectedPlayerNum, 0,
                                    static_cast<int>(_playersData.size()) - 1)];
}

void PlayerSelManager::nextPlayer() {
    AudioManager::Play("Btn1Sound");
    // The cast to int matters for an empty roster: size() - 1 in unsigned arithmetic would wrap to
    // a huge number, while here 0 < -1 is false and the index stays. Browsing stops at the last
    // character rather than wrapping round.
    if (SelectedPlayerNum < static_cast<int>(_playersData.size()) - 1) ++SelectedPlayerNum;
    UpdatePlayer();
}

void PlayerSelManager::PreviousPlayer() {
    if (SelectedPlayerNum != 0) --SelectedPlayerNum;
    UpdatePlayer();
}

void PlayerSelManager::UpdatePlayer() {
    if (_playersData.empty()) {
        engine::Log::Error("PlayerSelManager: the roster holds no character");
        return;
    }
    const int count = static_cast<int>(_playersData.size());
    // The index is static and may come from a roster of another size, so it is brought into range
    // before it is used for ownership and the arrow buttons.
    SelectedPlayerNum = std::clamp(SelectedPlayerNum, 0, count - 1);
    // The model comes first because SoldForCoinsOnly below reads the PlayerStatus of
    // CurrentPlayer; with the old model still there, the ad button would follow the previous
    // character. The button states set below also have the last word over those the new model's
    // OnEnable asks for.
    TurnOnSelectedPlyer();
    UpdateStats();
    const bool unlocked = IsOwned(SelectedPlayerNum);
    // Only a model in the UnlockByCoins state loses the ad offer. A locked character whose model
    // has no PlayerStatus, or another state, shows both ways to unlock it.
    engine::Show(UnlockWithAdBtn, !unlocked && !SoldForCoinsOnly());
    engine::Show(BuyButton, !unlocked);
    engine::Show(SelectButton, unlocked);
    engine::Show(SelectButton2, unlocked);
    if (PreviousButton) PreviousButton->interactable = SelectedPlayerNum > 0;
    if (NextButton) NextButton->interactable = SelectedPlayerNum < count - 1;
    // Written again from the sliders, so a stat outside a slider's range shows what it shows.
    if (speedSlider) Write(speedValue, StatText(speedSlider->value()));
    if (attackSlider) Write(attackValue, StatText(attackSlider->value()));
    if (healthSlider) Write(healthValue, StatText(healthSlider->value()));
}

void PlayerSelManager::TurnOnSelectedPlyer() {
    const Character* c = Browsed();
    // The old model goes before the early return, so a character without a model leaves the stage
    // empty and CurrentPlayer unset.
    if (CurrentPlayer) engine::Destroy(*CurrentPlayer);
    CurrentPlayer.reset();
    if (!c || !c->_Player) return;
    engine::GameObject& clone =
        engine::Instantiate(c->_Player, SpawnPoint ? &SpawnPoint->transform() : nullptr);
    CurrentPlayer = clone;
}

void PlayerSelManager::UpdateStats() {
    const Character* c = Browsed();
    if (!c) return;
    Write(Playernames,
          c->displayName.empty() ? std::string(PlayerTypeName(c->name)) : c->displayName);
    // These raw values last only for a stat without a slider; UpdatePlayer writes the others again
    // from the sliders set below.
    Write(healthValue, StatText(c->Health));
    Write(attackValue, StatText(c->Attack));
    Write(speedValue, StatText(c->speed));
    if (healthSlider) healthSlider->SetValue(c->Health);
    if (attackSlider) attackSlider->SetValue(c->Attack);
    if (speedSlider) speedSlider->SetValue(c->speed);
    Write(PriceText, std::to_string(c->cost));
    Write(EdgeText, c->edge);
}

void PlayerSelManager::UnlockWithAdFun() {
    PlayerUnlockingUiWithAd();
}

void PlayerSelManager::UnlockWithCoinsFun() {
    PlayerUnlockingWithCoins();
}

void PlayerSelManager::UnlockWithLevelsFun() {
    engine::Log::Info("UnlockingWithLevels");
}

void PlayerSelManager::PlayerUnlockingWithCoins() {
    engine::Log::Info("PlayerStatsUpdated");
    // The owned branch brings up the select buttons but leaves the buy and ad buttons as they are;
    // Buy and UpdatePlayer set those themselves afterwards.
    if (IsOwned(SelectedPlayerNum)) {
        engine::Show(SelectButton, true);
        engine::Show(SelectButton2, true);
        return;
    }
    engine::Show(SelectButton, false);
    engine::Show(SelectButton2, false);
    engine::Show(BuyButton, true);
    // A coin character is sold for its price alone: it has no ad count to show.
    engine::Show(UnlockWithAdBtn, false);
    if (const Character* c = Browsed()) Write(PriceText, std::to_string(c->cost));
}

bool PlayerSelManager::SoldForCoinsOnly() const {
    const PlayerStatus* status =
        CurrentPlayer ? CurrentPlayer->GetComponent<PlayerStatus>() : nullptr;
    return status && status->CurrentUnlockState == PlayerStatus::UnlockStates::UnlockByCoins;
}

void PlayerSelManager::PlayerUnlockingUiWithAd() {
    engine::Log::Info("PlayerStatsUpdated");
    // Returning before any button is touched lets Buy and UnlockWithAd call this after marking the
    // character owned without bringing the unlock buttons back.
    if (IsOwned(SelectedPlayerNum)) return;
    engine::Show(SelectButton, false);
    engine::Show(SelectButton2, false);
    engine::Show(BuyButton, true);
    engine::Show(UnlockWithAdBtn, true);
    if (const Character* c = Browsed()) Write(PriceText, std::to_string(c->cost));
    const int watched = AdsWatched(SelectedPlayerNum);
    Write(AdsWatchedTxt, std::to_string(watched));
    // PlayerStatus::OnEnable stores its count in AdsToWatchNum before calling in here, so the
    // total belongs to the model just enabled.
    Write(TotalAdsToWatchTxt, std::to_string(AdsToWatchNum));
    engine::Log::Info(std::to_string(watched) + " / " + std::to_string(AdsToWatchNum));
}

void PlayerSelManager::Buy() {
    const Character* c = Browsed();
    if (!c) return;
    // Without the coin owner nothing can be charged, so nothing is sold.
    CurrencyManager* coins = CurrencyManager::instance.get();
    // A balance equal to the price is enough.
    if (!coins || coins->GetCoins() < c->cost) {
        StartRoutine(buywarning());
        return;
    }
    AudioManager::Play("Purchased");
    coins->SubtractCoins(c->cost);
    SettingsStore& store = SettingsStore::Instance();
    store.SetInt(SaveKeys::Cars(SelectedPlayerNum), 1);
    store.Save();
    // The character is already marked owned, so this call takes its owned branch and shows the
    // select buttons, and the next one returns at once.
    PlayerUnlockingWithCoins();
    PlayerUnlockingUiWithAd();
    // The screen switches to the owned state at once: the ways to unlock it go.
    engine::Show(BuyButton, false);
    engine::Show(UnlockWithAdBtn, false);
}

engine::Routine PlayerSelManager::buywarning() {
    AudioManager::Play("Buywarning");
    // The reference is copied into the routine's own frame, so hiding the warning after the wait
    // does not read the component's field again.
    engine::Ref<engine::GameObject> warning = buyWarning;
    engine::Show(warning, true);
    co_await engine::Wait(1.0);
    engine::Show(warning, false);
}

void PlayerSelManager::UnlockWithAd() {
    if (_playersData.empty()) return;
    SettingsStore& store = SettingsStore::Instance();
    const int n = SelectedPlayerNum;
    // A count already past the requirement (however it got there) unlocks with this ad.
    const int watched = std::min(AdsWatched(n), std::max(AdsToWatchNum, 1) - 1) + 1;
    // With 2 ads required, stored counts of 0, 1 and 5 become 1, 2 and 2. With a requirement of 0
    // the inner max makes it 1, so the count becomes 1 and this ad unlocks the character.
    store.SetInt(SaveKeys::AdsToWatch(n), watched);
    store.Save();
    engine::Log::Info(std::to_string(watched) + "CurrentAdWatched");
    engine::Log::Info(std::to_string(AdsToWatchNum) + "TotalAdsToWatched");
    if (watched >= AdsToWatchNum) {
        store.SetInt(SaveKeys::Cars(n), 1);
        store.Save();
        engine::Show(UnlockWithAdBtn, false);
        AudioManager::Play("Btn2Sound");
        // The unlocked character can be selected at once, as after a purchase.
        engine::Show(BuyButton, false);
        engine::Show(SelectButton, true);
        engine::Show(SelectButton2, true);
    }
    // While the character is still locked this refreshes the watched and total labels; once it is
    // owned the call changes nothing.
    PlayerUnlockingUiWithAd();
}

void PlayerSelManager::SelectButtonFn() {
    if (_playersData.empty()) return;
    // Ownership is not tested here: the screen offers the select buttons for owned characters, and
    // LoadSelection checks the stored index again when it reads it.
    selectedPlayer = SelectedPlayerNum;
    SettingsStore& store = SettingsStore::Instance();
    store.SetInt(SaveKeys::SelectedPlayer, selectedPlayer);
    store.Save();
    gameObject().SetActive(false);
}

void PlayerSelManager::SelectBtn2() {
    SelectButtonFn();
}

void PlayerSelManager::CheckPlayerStatus() {
    // Browsing goes back to the battle's choice, but only buttons and price follow it here. The
    // model and stats change when UpdatePlayer runs.
    SelectedPlayerNum = selectedPlayer;
    if (IsOwned(SelectedPlayerNum)) {
        engine::Show(SelectButton, true);
        engine::Show(SelectButton2, true);
        engine::Show(BuyButton, false);
        engine::Show(UnlockWithAdBtn, false);
    } else if (const Character* c = Browsed()) {
        Write(PriceText, std::to_string(c->cost));
    }
}
