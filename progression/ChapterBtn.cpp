/*
 * Opens a chapter by writing its flag to the store, then draws the button from that flag.
 * OnEnable() writes before UpdateUI() reads, so a chapter opened just now already shows open.
 */
#include "progression/ChapterBtn.h"

#include "data/AppController.h"
#include "data/SaveKeys.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "progression/LevelProgress.h"

int ChapterBtn::Threshold(int chapter) {
    switch (chapter) {
        case 1:
            return 9;
        case 2:
            return 19;
        case 3:
            return 29;  // past the end of a 25-level map: no chapter 3 is authored
        default:
            return -1;
    }
}

void ChapterBtn::OnEnable() {
    const int p = LevelProgress::Read(AppController::SelectedEnvironment);
    const int threshold = Threshold(id);
    // The first test keeps out the -1 of chapters with no threshold, which a progress of 0 would
    // otherwise pass. For chapter 1, progress 9 opens it and 8 does not.
    if (threshold >= 0 && p >= threshold) {
        engine::SettingsStore::Instance().SetInt(SaveKeys::Chapter(id), 1);
        if (_outline) _outline->SetActive(true);
    }
    UpdateUI();
}

void ChapterBtn::UpdateUI() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    if (id == 0) store.SetInt(SaveKeys::Chapter(0), 1);
    _mode = store.GetInt(SaveKeys::Chapter(id), 0);
    locked = _mode != 1;
    if (LockImage) LockImage->SetActive(locked);
    if (_btn) _btn->SetInteractable(!locked);
    if (!locked && _outline) _outline->SetActive(true);
}
