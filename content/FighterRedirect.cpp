/*
 * Links a fighter's root and model into one Redirector. The FighterController and EnemyController
 * are looked up, not added, so the one this fighter uses must be on the root before this runs.
 */
#include "content/FighterRedirect.h"

#include "battle/EnemyController.h"
#include "battle/FighterController.h"
#include "combat/HitController.h"
#include "combat/Redirector.h"
#include "engine/core/GameObject.h"

namespace content {

void AddRedirector(engine::GameObject& root, engine::GameObject& model) {
    auto& r = root.AddComponent<Redirector>();
    r.fighterController = root.GetComponent<FighterController>();
    r.enemyController = root.GetComponent<EnemyController>();
    r.hitController = root.AddComponent<HitController>();
    r.Body = model.transform().Find("Body");
    // The head is searched for under the body, so a model without "Body" leaves both null.
    r.Head = r.Body ? r.Body->Find("Head") : nullptr;
}

}  // namespace content
