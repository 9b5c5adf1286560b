/*
 * Draws the day's quests into a fixed set of rows and sums them up on the menu button. Start
 * renews the quests before its first refresh; after that every frame reads the slots again, and
 * texts and active states are written only when they differ.
 */
#include "frontend/menu/QuestsBoard.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/store/SettingsStore.h"
#include "progression/DailyQuests.h"
#include "progression/PlayerProgress.h"

namespace {

template <class T>
void SetText(engine::Ref<T>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

}  // namespace

std::string QuestsBoard::Caption(int done, int total) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "QUESTS %d/%d", done, total);
    return buf;
}

// 47100 seconds are 785 minutes, shown as 13h 05m. Part minutes are dropped, so the last minute
// reads 0h 00m, as does a negative time.
std::string QuestsBoard::RenewLine(double seconds) {
    const int minutes = static_cast<int>(std::max(0.0, seconds) / 60.0);
    char buf[48];
    std::snprintf(buf, sizeof buf, "New quests in %dh %02dm", minutes / 60, minutes % 60);
    return buf;
}

void QuestsBoard::Start() {
    // The store is saved only when Renew reports a change.
    if (DailyQuests::Renew()) engine::SettingsStore::Instance().Save();
    Refresh();
}

void QuestsBoard::Refresh() {
    const ProgressData* data = PlayerProgress::Data();
    const std::vector<DailyQuests::Slot> today = DailyQuests::Today();
    int done = 0;
    for (int i = 0; i < kRows; ++i) {
        Row& row = rows[i];
        // Rows beyond the day's quests are hidden and skipped, and so is every row when there is
        // no progress data.
        const bool shown = data && i < static_cast<int>(today.size());
        if (row.root && row.root->activeSelf() != shown) row.root->SetActive(shown);
        if (!shown) continue;
        const DailyQuests::Slot& slot = today[i];
        const ProgressData::Goal& quest = data->quests[slot.quest];
        // Progress past the target is capped: 7 toward 5 shows 5/5 and a full bar.
        const int progress = std::min(slot.progress, quest.target);
        // Counts quests already paid, not those that have merely reached their target.
        done += slot.paid ? 1 : 0;
        SetText(row.text, quest.text);
        SetText(row.count, std::to_string(progress) + "/" + std::to_string(quest.target));
        char reward[16];
        std::snprintf(reward, sizeof reward, "+%d", quest.coins);
        SetText(row.reward, reward);
        if (row.bar)
            row.bar->fillAmount = static_cast<float>(progress) / static_cast<float>(quest.target);
        // The tick and the coin text trade places once the quest is paid.
        if (row.tick && row.tick->activeSelf() != slot.paid) row.tick->SetActive(slot.paid);
        if (row.reward && row.reward->gameObject().activeSelf() == slot.paid)
            row.reward->gameObject().SetActive(!slot.paid);
    }
    SetText(buttonText, Caption(done, static_cast<int>(today.size())));
    SetText(renewText, RenewLine(DailyQuests::SecondsLeft()));
}
