#pragma once

#include <string>
#include <vector>

#include "data/PlayerSelection.h"
#include "data/PlayerType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine
class Loading;

// The character roster: browse the camera-headed characters one at a time (the model on the
// stage, its name, stats and price beside it), buy a locked one with coins or unlock it with
// rewarded ads, and select an owned one for battle. The roster's index n is the character's
// PlayerType, the battle's card index and the n of the keys "Cars" + n and "AdsToWatch" + n.
class PlayerSelManager : public engine::Component {
public:
    struct Character {
        engine::Template _Player;  // the menu model, with its PlayerStatus
        PlayerType name = PlayerType::CamSecurity;
        std::string displayName;  // what the player reads; the type's own name when empty
        float Health = 0.f;
        float speed = 0.f;
        float Attack = 0.f;
        int cost = 0;
        std::string edge;  // what the stats do in battle, in words
    };

    engine::Ref<Loading> _loadingScreen;  // not used by the roster
    // The browsed fighter's stats in battle terms (may be absent).
    engine::Ref<engine::Text> EdgeText;
    engine::Ref<engine::GameObject> SpawnPoint;
    std::vector<Character> _playersData;
    engine::Ref<engine::GameObject> SelectButton;
    engine::Ref<engine::GameObject> SelectButton2;
    engine::Ref<engine::GameObject> statsPanel;
    engine::Ref<engine::GameObject> BuyButton;
    engine::Ref<engine::GameObject> buyWarning;
    engine::Ref<engine::GameObject> CoinImg;  // not used
    engine::Ref<engine::GameObject> UnlockWithAdBtn;
    engine::Ref<engine::GameObject> CurrentPlayer;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> PreviousButton;
    engine::Ref<engine::Text> AdsWatchedTxt;
    engine::Ref<engine::Text> TotalAdsToWatchTxt;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Slider> speedSlider;
    engine::Ref<engine::Slider> attackSlider;
    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::Text> speedValue;
    engine::Ref<engine::Text> attackValue;
    engine::Ref<engine::Text> healthValue;
    engine::Ref<engine::Text> Playernames;

    static inline engine::Ref<PlayerSelManager> Instance;
    // The character chosen for battle: the cross-scene selection kept in data/.
    static inline int& selectedPlayer = PlayerSelection::selectedPlayer;
    static inline int SelectedPlayerNum = 0;  // the character being browsed
    static inline int AdsToWatchNum = 0;      // ads that unlock the last ad-unlock character shown

    void Awake() override;

    void nextPlayer();
    void PreviousPlayer();
    void UpdatePlayer();
    void Buy();
    void UnlockWithAd();
    void SelectButtonFn();
    void SelectBtn2();
    void TurnOnSelectedPlyer();
    void CheckPlayerStatus();
    void UnlockWithAdFun();
    void UnlockWithCoinsFun();
    void UnlockWithLevelsFun();

    // The stored choice for battle: a value outside the roster, or a character not owned, reads
    // as character 0 (with one warning per run), since a stray value would start a battle with
    // no player. Sets selectedPlayer and returns it.
    static int LoadSelection();
    // Character n is owned ("Cars" + n is 1); the starter, 0, always is.
    static bool IsOwned(int n);
    // Ads watched toward unlocking character n ("AdsToWatch" + n), never below 0.
    static int AdsWatched(int n);

private:
    void UpdateStats();
    void PlayerUnlockingWithCoins();
    void PlayerUnlockingUiWithAd();
    engine::Routine buywarning();
    const Character* Browsed() const;
    // The model on show is bought with coins and never unlocked by ads.
    bool SoldForCoinsOnly() const;
};
