/*
 * Picks a random enemy template from one of two lists, both getters sharing one draw helper.
 */
#include "data/EnemyCardList.h"

#include "engine/core/Random.h"

namespace {
const engine::Template& Draw(const std::vector<EnemyCardList::EnemyData>& list) {
    // Static because the caller gets a reference that must outlive this call.
    static const engine::Template kNone;
    if (list.empty()) return kNone;
    return list[engine::Random::Range(0, static_cast<int>(list.size()))].Template;
}
}  // namespace

const engine::Template& EnemyCardList::GetTVenemy() const {
    return Draw(_TVenemyData);
}

const engine::Template& EnemyCardList::GetZorbulenemy() const {
    return Draw(_ZorbulEnemyData);
}
