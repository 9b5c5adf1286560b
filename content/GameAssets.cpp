#include "content/GameAssets.h"

#include "combat/SoundBank.h"
#include "content/BattleScene.h"
#include "data/Assets.h"

namespace content {
namespace {
SoundBank& Bank() {
    static SoundBank bank;
    return bank;
}
}  // namespace

AssetStatus LoadGameAssets() {
    if (AssetStatus status = LoadBattleAssets(); !status.ok()) return status;
    return SoundBank::Load(Assets::DataFile(SoundBank::kFileName), Bank());
}

const SoundBank& Sounds() {
    return Bank();
}

}  // namespace content
