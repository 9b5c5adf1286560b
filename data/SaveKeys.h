#pragma once

#include <string>
#include <string_view>

// Every key of the saved game, in one place, so no key is spelled twice. Keys are
// case-sensitive ("Coins" is the balance, "coins" the reward box's own tally). Pattern keys join
// a word and plain decimal integers with no separator: ULevels(2) is "uLevels2", Item(1, 2) is
// "Item12".
//
// Key                      type     when absent    meaning
// Coins                    int      coin default   coin balance (CurrencyManager only writes it)
// Crystals                 int      gem default    gem balance
// CoinsUnreadable          string   absent         a Coins value that said no number, set aside
// CrystalsUnreadable       string   absent         a Crystals value that said no number
// firstTimeUpdate          presence first run      the starting currencies were granted
// uLevels<m>               int      0              highest unlocked level id of map m
// Mode<m>                  int      0              1 = map m unlocked
// Chapter<c>               int      0              1 = chapter c unlocked (all maps)
// TutorialDone             presence not done       a level has been won once
// SelectedPlayer           int      0              character chosen for battle
// FirstTime                int      0              the roster has run before
// Cars<n>                  int      0              1 = character n unlocked
// AdsToWatch<n>            int      0              ads watched toward unlocking character n
// Item<t>isUnlocked<i>     int      0              1 = wearable i of item type t bought
// Item<n><t>               int      -1             wearable of type t worn by character n
// firstTime                int      0              the profile name box was offered
// SelectedAvatar           int      0              chosen avatar picture
// PlayerName               string   empty          the player's name
// Sfx, Music               int      per reader     sound-effects / music setting: a level 0-3
//                                                  (the stepped menu, the audio manager) or
//                                                  1/0 for on/off (the switches panel)
// Quality                  int      measured / 2   graphics quality level, restored at start
//                                                  (QualityChoice is its one writer)
// QualitySlow              int      0              a bit a quality level the start measure found
//                                                  unable to hold 30 frames a second here
// QualityFeatures          int      7              High's and Ultra's costly parts the start
//                                                  measure found to hold here, a bit each:
//                                                  1 per-pixel light, 2 multisampling, 4 the
//                                                  soft shadow filter
// GraphicsLevel            int      2              the stepped menu's graphics level, written
//                                                  with Quality; the menu shows the level in
//                                                  force
// hasFreeSpin              int      0              1 = a free spin is waiting
// lastFreeSpinUsed         string   now            ticks of 100 ns since 0001-01-01, local clock
// lastReward               int      -1 / 0         last claimed day (0-6) of the daily reward
// lastRewardTime           string   absent         "yyyy/MM/dd HH:mm:ss" of the last claim
// coins                    int      0              the reward box's coin tally, not the balance
// Xp                       int      0              the reward box's experience tally
// Difficulty               int      0              battle difficulty: 0 normal, 1 hard, 2 easy
// Fullscreen               int      0              1 = the window opens fullscreen (F11)
// KeyMoveUp ... KeyHit     string   absent         the key an action is on, by name ("W",
//                                                  "SPACE"); absent: W, S, A, D, Space
// TextSize                 string   absent         the UI's text-size step by name ("LARGE",
//                                                  textsize.json); absent: the first step
// PendingPrize             int      absent         a won battle's prize, saved with its unlock
//                                                  and paid into Coins when the panel shows (or
//                                                  at the next start, after a kill)
// PendingSpinPrize         string   absent         the wheel's drawn prize while it turns,
//                                                  saved with the spin's price, as lines
//                                                  "<key>+<amount>" or "<key>=<amount>"; paid
//                                                  when the wheel stops (or at the next start)
// PendingRewardBox         string   absent         the reward box's amount while it counts,
//                                                  saved with the daily claim, in the same
//                                                  form; paid when the count ends (or at the
//                                                  next start)
// Stars<m>Level<l>         int      0              most stars a win of level l of map m earned
// BestTime<m>Level<l>      int      absent         whole seconds of its shortest win
// BestKills<m>Level<l>     int      absent         most knock-outs by the player in one win
// AdBattles                int      0              battles begun, for the interstitial caps
// AdInterstitialBattles    int      absent         AdBattles when the last interstitial showed
// AdInterstitialAt         string   absent         "yyyy/MM/dd HH:mm:ss" of the last
//                                                  interstitial, local clock
// AdClosedAt               string   absent         the same, of the last full-screen ad closed
// FreeCoinsAdDay           string   absent         the same, of the last free-coins ad paid
// FreeCoinsAdCount         int      0              free-coins ads paid on FreeCoinsAdDay's day
// DoublePrizeOffer         int      absent         a won battle's prize that one rewarded ad
//                                                  may pay once more, saved with PendingPrize;
//                                                  gone once paid, at the next battle or start
// PlayerLevel              int      1              the player level whose coins are paid; the
//                                                  level itself follows from Xp, the
//                                                  player's experience
// TotalWins, TotalBattles, int      0              battles won, battles played, opponents
//   TotalKnockouts                                 knocked out, over the whole save
// QuestsTime               string   absent         "yyyy/MM/dd HH:mm:ss" the day's quests were
//                                                  drawn; absent = none drawn yet
// Quest<i>                 int      absent         the quest (index in the table) of slot i
// QuestProgress<i>         int      0              how far slot i's quest has got
// QuestPaid<i>             int      0              1 = slot i's quest is done and paid
// QuestsDone               int      0              daily quests completed, over the save
class SaveKeys {
public:
    static constexpr std::string_view Coins = "Coins";
    // KeyMoveUp, KeyMoveDown, KeyMoveLeft, KeyMoveRight, KeyHit, KeyHide: a key's name ("W").
    static constexpr std::string_view KeyPrefix = "Key";
    static constexpr const char* kActionNames[] = {"MoveUp",    "MoveDown", "MoveLeft",
                                                   "MoveRight", "Hit",      "Hide"};
    // 1 while the game runs fullscreen (F11), so the next start opens the same way.
    static constexpr std::string_view Fullscreen = "Fullscreen";
    // The text-size step's name ("LARGE"); absent: the first step, at scale 1.
    static constexpr std::string_view TextSize = "TextSize";
    static constexpr std::string_view Crystals = "Crystals";
    static constexpr std::string_view firstTimeUpdate = "firstTimeUpdate";
    static constexpr std::string_view TutorialDone = "TutorialDone";
    static constexpr std::string_view SelectedPlayer = "SelectedPlayer";
    static constexpr std::string_view FirstTime = "FirstTime";
    static constexpr std::string_view firstTime = "firstTime";
    static constexpr std::string_view SelectedAvatar = "SelectedAvatar";
    static constexpr std::string_view PlayerName = "PlayerName";
    static constexpr std::string_view Sfx = "Sfx";
    static constexpr std::string_view Music = "Music";
    static constexpr std::string_view Quality = "Quality";
    static constexpr std::string_view QualitySlow = "QualitySlow";
    static constexpr std::string_view QualityFeatures = "QualityFeatures";
    static constexpr std::string_view GraphicsLevel = "GraphicsLevel";
    static constexpr std::string_view hasFreeSpin = "hasFreeSpin";
    static constexpr std::string_view lastFreeSpinUsed = "lastFreeSpinUsed";
    static constexpr std::string_view lastReward = "lastReward";
    static constexpr std::string_view lastRewardTime = "lastRewardTime";
    static constexpr std::string_view coins = "coins";
    static constexpr std::string_view Xp = "Xp";
    static constexpr std::string_view PendingPrize = "PendingPrize";
    static constexpr std::string_view Difficulty = "Difficulty";
    static constexpr std::string_view PendingSpinPrize = "PendingSpinPrize";
    static constexpr std::string_view PendingRewardBox = "PendingRewardBox";
    static constexpr std::string_view AdBattles = "AdBattles";
    static constexpr std::string_view AdInterstitialBattles = "AdInterstitialBattles";
    static constexpr std::string_view AdInterstitialAt = "AdInterstitialAt";
    static constexpr std::string_view AdClosedAt = "AdClosedAt";
    static constexpr std::string_view FreeCoinsAdDay = "FreeCoinsAdDay";
    static constexpr std::string_view FreeCoinsAdCount = "FreeCoinsAdCount";
    static constexpr std::string_view DoublePrizeOffer = "DoublePrizeOffer";
    static constexpr std::string_view PlayerLevel = "PlayerLevel";
    static constexpr std::string_view TotalWins = "TotalWins";
    static constexpr std::string_view TotalBattles = "TotalBattles";
    static constexpr std::string_view TotalKnockouts = "TotalKnockouts";
    static constexpr std::string_view QuestsTime = "QuestsTime";
    static constexpr std::string_view QuestsDone = "QuestsDone";

    static std::string ULevels(int map) { return Join("uLevels", map); }
    static std::string Mode(int map) { return Join("Mode", map); }
    static std::string Chapter(int chapter) { return Join("Chapter", chapter); }
    static std::string Cars(int character) { return Join("Cars", character); }
    static std::string AdsToWatch(int character) { return Join("AdsToWatch", character); }
    static std::string ItemIsUnlocked(int itemType, int item) {
        return Join("Item", itemType) + "isUnlocked" + std::to_string(item);
    }
    static std::string Stars(int map, int level) {
        return Join("Stars", map) + Join("Level", level);
    }
    static std::string BestTime(int map, int level) {
        return Join("BestTime", map) + Join("Level", level);
    }
    static std::string BestKills(int map, int level) {
        return Join("BestKills", map) + Join("Level", level);
    }
    static std::string Quest(int slot) { return Join("Quest", slot); }
    static std::string QuestProgress(int slot) { return Join("QuestProgress", slot); }
    static std::string QuestPaid(int slot) { return Join("QuestPaid", slot); }
    static std::string Item(int character, int itemType) {
        return Join("Item", character) + std::to_string(itemType);
    }

private:
    static std::string Join(std::string_view word, int n) {
        return std::string(word) + std::to_string(n);
    }
};
