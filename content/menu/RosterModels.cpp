/*
 * Packs one roster character into a template whose factory builds the menu model on demand: a
 * root, the animated fighter below it, sparks, wearables, and the unlock status on the root. The
 * Animator goes on before the sparks, which bind to its events.
 */
#include "content/menu/RosterModels.h"

#include <string>

#include "content/FighterLook.h"
#include "content/FighterTemplates.h"
#include "content/WearableLook.h"
#include "content/menu/MenuStage.h"
#include "data/RosterData.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "progression/PlayerStatus.h"

namespace content::menu {

engine::Template RosterModel(int n, const RosterData& roster, const WearablesData& wear) {
    // The entry is copied into the factory, so the roster data need not outlive it; wear is held
    // by reference and must.
    const RosterData::Entry entry = roster.characters.at(n);
    return {"menu model " + std::string(PlayerTypeName(entry.Name)),
            [entry, &wear]() -> engine::GameObject& {
                const PlayerType type = entry.Name;
                engine::GameObject& root =
                    engine::GameObject::Create("menu model " + std::string(PlayerTypeName(type)));
                engine::GameObject& model = engine::GameObject::Create("Model", &root.transform());
                auto& animator = model.AddComponent<engine::Animator>(MenuFighterAnimation());
                FighterLook::Build(model, type, animator);
                AddMenuSparks(model);
                WearableLook::Dress(root, model, type, wear);
                auto& status = root.AddComponent<PlayerStatus>();
                // The cast goes by number, so both enums must keep matching values.
                status.CurrentUnlockState =
                    static_cast<PlayerStatus::UnlockStates>(static_cast<int>(entry.unlock));
                status.AdsToWatch = entry.AdsToWatch;
                return root;
            }};
}

}  // namespace content::menu
