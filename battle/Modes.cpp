#include "battle/Modes.h"

#include "data/AppController.h"

void Modes::Start() {
    // An id without a level object is an authoring error; the range test keeps it from
    // reading past the list.
    const int id = AppController::SelectedLevelId;
    if (id >= 0 && id < static_cast<int>(Levels.size()) && Levels[id]) Levels[id]->SetActive(true);
}
