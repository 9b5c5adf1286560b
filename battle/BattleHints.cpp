/*
 * Leads the player through the hints with a small state machine that Update advances while the
 * battle runs. Each step waits for its own condition (a time, a distance walked, a swing or the
 * player turning invisible) and then calls Show, which records the new step and its start time and
 * writes the panel. Done is the resting state, in which Update returns at once.
 */
#include "battle/BattleHints.h"

#include <string>

#include "battle/GameManager.h"
#include "battle/InvisiblePlayer.h"
#include "combat/PlayerAttack.h"
#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"

namespace {

// The key an action is on now, as the keys panel names it.
std::string KeyOf(engine::Action action) {
    return engine::Input::KeyName(engine::Input::BoundKey(action));
}

std::string TextOf(BattleHints::Step step, bool defending) {
    switch (step) {
        case BattleHints::Step::Side:
            return defending ? "You are a Cameraman: survive the clock, or see every Zorbul fall"
                             : "You are a Zorbul: knock out every Cameraman before time runs out";
        case BattleHints::Step::Move:
            return "Move with the stick (" + KeyOf(engine::Action::MoveUp) +
                   KeyOf(engine::Action::MoveLeft) + KeyOf(engine::Action::MoveDown) +
                   KeyOf(engine::Action::MoveRight) + " or the arrow keys)";
        case BattleHints::Step::Strike:
            // The fighter swings by itself at whoever walks into its reach; HIT only swings
            // sooner, so the hint says what a newcomer will see happen.
            return std::string(defending ? "Run into a Zorbul" : "Run into a Cameraman") +
                   " and your fighter strikes; HIT (" + KeyOf(engine::Action::Hit) + ") swings too";
        case BattleHints::Step::Hide:
            return engine::Input::Worded("{Tap} HIDE (" + KeyOf(engine::Action::Hide) +
                                         ") to turn invisible for 8 seconds");
        default:
            return "";
    }
}

}  // namespace

void BattleHints::Start() {
    // The key's presence alone decides; the value stored under it is not read.
    if (engine::SettingsStore::Instance().HasKey(SaveKeys::TutorialDone)) step_ = Step::Done;
    if (HintPanel) HintPanel->SetActive(false);
}

// The wording is built once, on entering a step, so rebinding a key while a hint is up does not
// change that hint's text.
void BattleHints::Show(Step step) {
    step_ = step;
    shownAt_ = engine::Time::time();
    const GameManager* gm = GameManager::Instance.get();
    const bool defending = gm && gm->PlayerTeam == teamtype::isDefender;
    if (HintText) HintText->text = TextOf(step, defending);
    if (HintPanel) HintPanel->SetActive(step != Step::Done);
}

void BattleHints::Update() {
    if (step_ == Step::Done) return;
    const GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // The end of the battle ends the lesson for now; the next battle starts it over.
    if (gm->outcome() != GameManager::Outcome::Undecided) {
        Show(Step::Done);
        return;
    }
    engine::GameObject* player = gm->ActivePlayer.get();
    // A stopped battle or a missing player only hides the panel; the step is kept, so the same
    // hint returns when both are back.
    if (!gm->_isGameRunning || !player) {
        if (HintPanel && step_ != Step::Waiting) HintPanel->SetActive(false);
        return;
    }
    if (HintPanel && !HintPanel->activeSelf() && step_ != Step::Waiting) HintPanel->SetActive(true);
    // Hiding the panel does not move shownAt_, so whatever the clock gains meanwhile counts toward
    // the Side hint's four seconds.
    const double shown = engine::Time::time() - shownAt_;
    switch (step_) {
        case Step::Waiting:
            // The starting point is taken before the Side hint, so walking during that hint counts
            // too: a player already 2 units away clears the Move hint on the frame after it
            // appears.
            start_ = player->transform().position();
            Show(Step::Side);
            break;
        case Step::Side:
            if (shown >= kSideSeconds) Show(Step::Move);
            break;
        case Step::Move:
            if (glm::distance(player->transform().position(), start_) >= kMovedDistance)
                Show(Step::Strike);
            break;
        case Step::Strike: {
            const auto* attack = player->GetComponentInChildren<PlayerAttack>();
            // Only a defender goes on to Hide; for an attacker the swing ends the lesson.
            if (attack && attack->isAttacking)
                Show(gm->PlayerTeam == teamtype::isDefender ? Step::Hide : Step::Done);
            break;
        }
        case Step::Hide:
            if (InvisiblePlayer::Instance && InvisiblePlayer::Instance->isInVisible)
                Show(Step::Done);
            break;
        case Step::Done:
            break;
    }
}
