#pragma once

#include <memory>

#include "data/AssetStatus.h"

struct DailyRewardData;
struct RosterData;
struct SpinWheelData;
struct WearablesData;

class SoundBank;
struct LevelObjectives;
struct LevelSelectData;
struct QX_CustomAdData;
struct MenuSettings;

namespace content {

// Reads and checks every authored data asset (levels, card lists, the sound table and its
// clips, the spin wheel, the daily reward, the ad pacing, the roster and the wearables, level
// selection's maps and chapters, the level objectives, the promoted games). Call once at start;
// a fault is one line naming the file and the fault, and the game does not start.
AssetStatus LoadGameAssets();

// The loaded sound table; empty until LoadGameAssets succeeded.
const SoundBank& Sounds();
// The spin wheel's prizes, curves and cooldown, and the daily reward's amounts; defaults until
// LoadGameAssets succeeded.
const SpinWheelData& SpinWheelAssets();
const DailyRewardData& DailyRewardAssets();
// The roster's characters and the shop's wearables; empty until LoadGameAssets succeeded.
const RosterData& RosterAssets();
const WearablesData& WearablesAssets();
// The main menu's settings (store pages, avatars); empty until LoadGameAssets succeeded.
const MenuSettings& MenuAssets();

// The menus' data; empty records until LoadGameAssets succeeded.
const LevelSelectData& LevelSelect();
std::shared_ptr<const LevelObjectives> Objectives();
std::shared_ptr<const QX_CustomAdData> Promotions();

}  // namespace content
