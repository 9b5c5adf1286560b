#include "content/GameAssets.h"

#include "combat/SoundBank.h"
#include "content/BattleScene.h"
#include "data/Assets.h"
#include "data/DailyRewardData.h"
#include "data/SpinWheelData.h"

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
    return DailyRewardData::Load(Assets::DataFile(DailyRewardData::kFileName), Daily());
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

}  // namespace content
