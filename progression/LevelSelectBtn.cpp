#include "progression/LevelSelectBtn.h"

#include <string>

#include "data/AppController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/LevelProgress.h"
#include "progression/LevelRecords.h"
#include "progression/LevelSelectionManager.h"

void LevelSelectBtn::UpdateUI(int ID, LevelSelectionManager& LSM) {
    _LSM = LSM;
    id = ID;
    if (_LevelText) _LevelText->text = std::to_string(ID + 1);
    Level = LevelProgress::Read(AppController::SelectedEnvironment);
    const bool open = Level >= id;
    if (_btn) _btn->SetInteractable(open);
    // A lock that reads as one: shown exactly while the level cannot be played.
    if (_lockObj) _lockObj->SetActive(!open);
    const LevelRecords::Record record = LevelRecords::Read(AppController::SelectedEnvironment, id);
    for (int s = 0; s < static_cast<int>(_stars.size()); ++s)
        if (_stars[s]) _stars[s]->SetActive(s < record.stars);
    if (_caption) {
        const int t = record.bestSeconds;
        _caption->text = record.won() ? "BEST " + std::to_string(t / 60) + ":" +
                                            (t % 60 < 10 ? "0" : "") + std::to_string(t % 60)
                                      : "LEVEL";
    }
    ChangeUI();
}

void LevelSelectBtn::ChangeUI() {
    // Map 2's first levels keep their own outline but show their number like any other: no
    // level is a one-against-one, so none is called one.
    const bool special = AppController::SelectedEnvironment == kDuelMap && id < kDuelLevels;
    if (_LevelText) _LevelText->gameObject().SetActive(true);
    if (Default_Outline) Default_Outline->SetActive(false);
    Default_Outline = special ? OutlineImg_1v1 : OutlineImg_Common;
}

void LevelSelectBtn::UpdateOutline(int CheckId) {
    if (Default_Outline) Default_Outline->SetActive(CheckId == id);
}

void LevelSelectBtn::UpdateOutlineCrntLevel() {
    // On a finished map this marks the last level, since the raw counter would match no button.
    UpdateOutline(
        LevelProgress::PlayableLevel(LevelProgress::Read(AppController::SelectedEnvironment)));
}

void LevelSelectBtn::SelectLevel() {
    if (_LSM) _LSM->SelectLevel(id);
}
