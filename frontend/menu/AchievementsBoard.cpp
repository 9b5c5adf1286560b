/*
 * Redraws the achievement cells from the saved progress on enable and on every frame, so nothing
 * has to tell it about a change. The two helpers write to a label or object only when its state
 * differs, which keeps an unchanged frame free of writes.
 */
#include "frontend/menu/AchievementsBoard.h"

#include "progression/Achievements.h"
#include "progression/PlayerProgress.h"

namespace {

void SetText(engine::Ref<engine::Text>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

void Show(engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void AchievementsBoard::Refresh() {
    const ProgressData* data = PlayerProgress::Data();
    // Without progress data the cells and the summary keep what they showed last.
    if (!data) return;
    const std::vector<Achievements::Standing> all = Achievements::All();
    const int next = Achievements::Next(all);
    int done = 0;
    for (const Achievements::Standing& s : all) {
        if (s.index >= static_cast<int>(cells.size())) break;
        Cell& cell = cells[s.index];
        const ProgressData::Goal& goal = data->achievements[s.index];
        done += s.done ? 1 : 0;
        SetText(cell.text, goal.text);
        SetText(cell.count, std::to_string(s.value) + "/" + std::to_string(goal.target));
        // A value of 40 toward a target of 100 fills the bar to 0.4.
        if (cell.bar)
            cell.bar->fillAmount = static_cast<float>(s.value) / static_cast<float>(goal.target);
        Show(cell.tick, s.done);
        Show(cell.next, s.index == next);
    }
    SetText(summary, std::to_string(done) + " of " + std::to_string(all.size()) + " done");
}
