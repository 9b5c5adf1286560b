#include "content/GameAssets.h"

#include "combat/SoundBank.h"
#include "content/BattleScene.h"
#include "content/WearableLook.h"
#include "data/Assets.h"
#include "data/DailyRewardData.h"
#include "data/RosterData.h"
#include "data/SpinWheelData.h"
#include "data/WearablesData.h"

namespace content {
namespace {
SoundBank& Bank() {
    static SoundBank bank;
    return bank;
}
SpinWheelData& Wheel() {
    static SpinWheelData wheel;
    return wheel;
}
DailyRewardData& Daily() {
    static DailyRewardData daily;
    return daily;
}
RosterData& Roster() {
    static RosterData roster;
    return roster;
}
WearablesData& Wear() {
    static WearablesData wear;
    return wear;
}
}  // namespace

AssetStatus LoadGameAssets() {
    if (AssetStatus status = LoadBattleAssets(); !status.ok()) return status;
    if (AssetStatus status = SoundBank::Load(Assets::DataFile(SoundBank::kFileName), Bank());
        !status.ok())
        return status;
    if (AssetStatus status =
            SpinWheelData::Load(Assets::DataFile(SpinWheelData::kFileName), Wheel());
        !status.ok())
        return status;
    if (AssetStatus status =
            DailyRewardData::Load(Assets::DataFile(DailyRewardData::kFileName), Daily());
        !status.ok())
        return status;
    if (AssetStatus status = RosterData::Load(Assets::DataFile(RosterData::kFileName), Roster());
        !status.ok())
        return status;
    return WearablesData::Load(Assets::DataFile(WearablesData::kFileName), Wear(),
                               WearableLook::Knows);
}

const SoundBank& Sounds() {
    return Bank();
}

const SpinWheelData& SpinWheelAssets() {
    return Wheel();
}

const DailyRewardData& DailyRewardAssets() {
    return Daily();
}

const RosterData& RosterAssets() {
    return Roster();
}

const WearablesData& WearablesAssets() {
    return Wear();
}

}  // namespace content
