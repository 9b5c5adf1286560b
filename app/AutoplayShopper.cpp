/*
 * Picks what the coins can buy for the bot and gets there through the menu one tap at a time. Each
 * Step works out its goal afresh from the roster, the caps, ownership and the balance, then looks
 * at which screen is open and taps the one thing that leads closer, so no plan has to be stored
 * between steps. What must outlast a step is kept in bought_, from purchase to selection, and then
 * in fresh_, until TakeFreshCharacter collects it.
 */
#include "app/AutoplayShopper.h"
#include "app/ReportLines.h"

#include <string>

#include "content/GameAssets.h"
#include "data/PlayerSelection.h"
#include "data/RosterData.h"
#include "data/WearablesData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "progression/CurrencyManager.h"
#include "progression/ItemIntililizer.h"
#include "progression/PlayerSelManager.h"
#include "progression/ShopManager.h"

namespace app {
namespace {

constexpr double kTapEvery = 0.4;  // seconds between taps, so each screen is seen
constexpr int kMaxTaps = 40;

// The bot's purchases go out with the battle lines, so a script can follow the balance. A line
// comes after its purchase went through and shows once the purchase is on disk.
void Say(const std::string& line) {
    ReportLines::Say(line);
}

void Announce(const std::string& what, int price) {
    Say("shop: buy " + what + " coins=-" + std::to_string(price));
}

// With no CurrencyManager the balance counts as 0, so nothing with a price above that is within
// reach.
int Coins() {
    return CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : 0;
}

template <class T>
bool Open(const engine::Ref<T>& screen) {
    return screen && screen->gameObject().activeInHierarchy();
}
bool Open(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

// Takes the first match in roster order, not the cheapest. The index is also the number
// PlayerSelManager knows the character by, and a cost equal to the balance is affordable.
int AutoplayShopper::CharacterToBuy() {
    const RosterData& roster = content::RosterAssets();
    for (int n = 0; n < static_cast<int>(roster.characters.size()); ++n) {
        const RosterData::Entry& c = roster.characters[n];
        if (c.unlock == RosterData::Unlock::UnlockByCoins && !PlayerSelManager::IsOwned(n) &&
            c.cost <= Coins())
            return n;
    }
    return -1;
}

int AutoplayShopper::CapToWear() {
    const int n = PlayerSelection::selectedPlayer;
    const auto& caps = content::WearablesAssets().types[0];
    if (n == 0 || ShopsWork::ItemIntililizer::Worn(n, 0, static_cast<int>(caps.size())) != -1)
        return -1;
    int best = -1;
    // Owned caps compete by price like the rest: with 50 coins, an owned cap at 80 and an unowned
    // one at 40, the second wins. On equal prices the earlier one stays.
    for (int i = 0; i < static_cast<int>(caps.size()); ++i) {
        const bool within = ShopManager::IsOwned(0, i) || caps[i].Price <= Coins();
        if (within && (best == -1 || caps[i].Price < caps[best].Price)) best = i;
    }
    return best;
}

bool AutoplayShopper::WantsSomething() {
    return CharacterToBuy() != -1 || CapToWear() != -1;
}

int AutoplayShopper::TakeFreshCharacter() {
    const int n = fresh_;
    fresh_ = -1;
    return n;
}

bool AutoplayShopper::Step(const Tap& tap) {
    const double now = engine::Time::unscaledTime();
    // A last tap ahead of the clock would make the difference below negative and hold back further
    // taps until the clock caught up.
    if (lastTap_ > now) lastTap_ = -1.0;  // a new run of the clock
    if (taps_ >= kMaxTaps) return false;
    const int character = CharacterToBuy();
    const int cap = character == -1 ? CapToWear() : -1;
    const bool shopping = Open(PlayerSelManager::Instance) || Open(ShopManager::instance);
    // An open screen or a bought character not yet selected keeps the errand going with nothing
    // left to buy.
    if (character == -1 && cap == -1 && !shopping && bought_ == -1) {
        taps_ = 0;
        return false;
    }
    if (now - lastTap_ < kTapEvery) return true;
    bool tapped;
    if (bought_ != -1) {
        // The select button shows once the purchase went through; it is tapped a step later,
        // when it has been laid out.
        tapped = Open(PlayerSelManager::Instance) && tap("select");
        if (tapped) {
            fresh_ = bought_;
            Say("shop: select character=" +
                std::string(PlayerTypeName(content::RosterAssets().characters[bought_].Name)));
        }
        if (tapped || !Open(PlayerSelManager::Instance)) bought_ = -1;
    } else if (character != -1)
        tapped = BuyCharacter(character, tap);
    else if (cap != -1)
        tapped = WearCap(cap, tap);
    else  // done: leave whichever screen is open
        tapped = tap("back");
    // An unanswered tap starts no wait, so the next call tries again.
    if (tapped) {
        lastTap_ = now;
        ++taps_;
    }
    return true;
}

bool AutoplayShopper::BuyCharacter(int n, const Tap& tap) {
    if (Open(ShopManager::instance)) return tap("back");
    if (!Open(PlayerSelManager::Instance)) return tap("characters");
    const int at = PlayerSelManager::SelectedPlayerNum;
    if (at < n) return tap("next");
    if (at > n) return tap("previous");
    if (!Open(PlayerSelManager::Instance->BuyButton)) return false;
    const RosterData::Entry& c = content::RosterAssets().characters[n];
    tap("buy");
    // Ownership read after the tap decides whether a purchase is announced, not the tap's own
    // answer.
    if (PlayerSelManager::IsOwned(n)) {
        bought_ = n;
        Announce("character=" + std::string(PlayerTypeName(c.Name)), c.cost);
    }
    return true;
}

bool AutoplayShopper::WearCap(int i, const Tap& tap) {
    if (Open(PlayerSelManager::Instance)) return tap("back");
    if (!Open(ShopManager::instance)) return tap("shop");
    ShopManager& shop = *ShopManager::instance;
    if (shop.CurrentItemType != ShopManager::itemType::Caps) return tap("tab CAPS");
    if (shop.CurrentItemIndex != i) return tap("item 0 " + std::to_string(i));
    if (!ShopManager::IsOwned(0, i)) {
        if (!Open(shop.BuyBtn)) return false;
        const bool tapped = tap("buy");
        // A later step equips it: the cap is owned now, so CapToWear can pick it again even though
        // the coins are spent.
        if (ShopManager::IsOwned(0, i))
            Announce("wearable=Caps[" + std::to_string(i) + "]",
                     content::WearablesAssets().types[0][i].Price);
        return tapped;
    }
    const bool tapped = tap("equip");
    if (tapped) Say("shop: equip wearable=Caps[" + std::to_string(i) + "]");
    return tapped;
}

}  // namespace app
