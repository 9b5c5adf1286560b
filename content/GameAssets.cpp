/*
 * Owns the game's loaded data records and fills them at start. Each record is a function-local
 * static, so the accessors at the end hand out the same object that LoadGameAssets writes into.
 * Loading runs step by step and stops at the first failing status. Progress, ad pacing and text
 * size are also passed on to the classes that work with them, each right after its own file has
 * loaded.
 */
#include "content/GameAssets.h"

#include "combat/SoundBank.h"
#include "content/BattleScene.h"
#include "content/PromoArt.h"
#include "content/WearableLook.h"
#include "data/AdPacingData.h"
#include "data/Assets.h"
#include "data/DailyRewardData.h"
#include "data/LevelObjectives.h"
#include "data/LevelSelectData.h"
#include "data/MenuSettings.h"
#include "data/ProgressData.h"
#include "data/QX_CustomAdData.h"
#include "data/RosterData.h"
#include "data/SpinWheelData.h"
#include "data/TextSizeData.h"
#include "data/WearablesData.h"
#include "frontend/ads/AdPacing.h"
#include "frontend/settings/TextSize.h"
#include "progression/PlayerProgress.h"

namespace content {
namespace {

// Built on the first call and kept until the program ends, so references handed out stay valid.
// The accessors below follow the same pattern.
SoundBank& Bank() {
    static SoundBank bank;
    return bank;
}
SpinWheelData& Wheel() {
    static SpinWheelData wheel;
    return wheel;
}
// PlayerProgress is given this record's address, which is why it must not be a local of the
// loader.
ProgressData& Progress() {
    static ProgressData progress;
    return progress;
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
LevelSelectData& SelectData() {
    static LevelSelectData data;
    return data;
}
// Held by shared pointer because callers share ownership. The loader fills the object in place;
// putting a new pointer here would leave earlier holders with the old data.
std::shared_ptr<LevelObjectives>& ObjectiveData() {
    static auto data = std::make_shared<LevelObjectives>();
    return data;
}
std::shared_ptr<QX_CustomAdData>& PromoData() {
    static auto data = std::make_shared<QX_CustomAdData>();
    return data;
}

MenuSettings& Menu() {
    static MenuSettings menu;
    return menu;
}
TextSizeData& TextSteps() {
    static TextSizeData steps;
    return steps;
}
}  // namespace

// A failure leaves the records of earlier steps filled and those of later steps at their defaults,
// so the caller has to check the status before using any of them.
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
    if (AssetStatus status =
            ProgressData::Load(Assets::DataFile(ProgressData::kFileName), Progress());
        !status.ok())
        return status;
    // Reached only once the file has loaded, so a failed load never installs the record.
    PlayerProgress::Use(&Progress());
    if (AssetStatus status = MenuSettings::Load(Assets::DataFile(MenuSettings::kFileName), Menu());
        !status.ok())
        return status;
    // A local, unlike the other records: it ends with this function, so nothing may keep a pointer
    // to it.
    AdPacingData pacing;
    if (AssetStatus status = AdPacingData::Load(Assets::DataFile(AdPacingData::kFileName), pacing);
        !status.ok())
        return status;
    AdPacing::Get().Configure(pacing);
    if (AssetStatus status =
            TextSizeData::Load(Assets::DataFile(TextSizeData::kFileName), TextSteps());
        !status.ok())
        return status;
    TextSize::Use(&TextSteps());
    if (AssetStatus status = RosterData::Load(Assets::DataFile(RosterData::kFileName), Roster());
        !status.ok())
        return status;
    // Also takes WearableLook::Knows, which links the wearables file to the looks the game can
    // build.
    if (AssetStatus status = WearablesData::Load(Assets::DataFile(WearablesData::kFileName), Wear(),
                                                 WearableLook::Knows);
        !status.ok())
        return status;
    if (AssetStatus status =
            LevelSelectData::Load(Assets::DataFile(LevelSelectData::kFileName), SelectData());
        !status.ok())
        return status;
    // Writes through the pointer, so anyone already holding the result of Objectives() sees the
    // loaded data.
    if (AssetStatus status =
            LevelObjectives::Load(Assets::DataFile(LevelObjectives::kFileName), *ObjectiveData());
        !status.ok())
        return status;
    // The last step's status is the overall result: getting this far means that every earlier step
    // was ok.
    return QX_CustomAdData::Load(Assets::DataFile(QX_CustomAdData::kFileName), *PromoData(),
                                 PaintPromoArt);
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

const LevelSelectData& LevelSelect() {
    return SelectData();
}

// The pointer converts to one to const, so callers can keep the data alive but not change it.
std::shared_ptr<const LevelObjectives> Objectives() {
    return ObjectiveData();
}

std::shared_ptr<const QX_CustomAdData> Promotions() {
    return PromoData();
}

const MenuSettings& MenuAssets() {
    return Menu();
}

}  // namespace content
