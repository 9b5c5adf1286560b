#include "content/SurvivingManagers.h"

#include "combat/AudioManager.h"
#include "content/GameAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "progression/CurrencyManager.h"
#include "progression/PlayerSelManager.h"

namespace content {
namespace {
// The coins a fresh install starts with.
constexpr int kStartingCoins = 500;
}  // namespace

void EnsureSurvivingManagers() {
    // Held in a build so that the fields below are set before the managers wake.
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.BeginBuild();
    const bool starting = !CurrencyManager::instance;
    if (starting) {
        engine::GameObject& go = engine::GameObject::Create("CurrencyManager");
        go.AddComponent<CurrencyManager>()._CoinDefaultValue = kStartingCoins;
    }
    if (!AudioManager::instance) {
        engine::GameObject& go = engine::GameObject::Create("AudioManager");
        go.AddComponent<AudioManager>().Use(Sounds());
    }
    runtime.EndBuild();
    // The stored choice of character, so that a restart, or a start straight into a battle,
    // plays it before any roster has been opened.
    if (starting) PlayerSelManager::LoadSelection();
}

}  // namespace content
