/*
 * Opens a map's card from the progress on the map before it and shows how much of its own map is
 * done. OpenIfEarned records an earned map as a stored flag, and UpdateUI goes by that flag rather
 * than the rule, so a map unlocked by other means opens as well.
 */
#include "progression/MapSelectBtn.h"

#include <cstdio>

#include "data/AppController.h"
#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "progression/LevelProgress.h"

namespace {
constexpr float kPercentDivisor = static_cast<float>(LevelProgress::kLevelsPerMap);
}  // namespace

bool MapSelectBtn::IsEarned(int map) {
    // A counter of 3 on map 0 keeps map 1 closed and 4 opens it. Map 0 stops at the first test, so
    // no counter is read for map -1.
    return map >= 1 && LevelProgress::Read(map - 1) > kOpensAbove;
}

std::string MapSelectBtn::PercentageText(int progress) {
    // A progress of 7 out of 25 gives "28".
    const float value = static_cast<float>(progress) / kPercentDivisor * 100.f;
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

void MapSelectBtn::Awake() {
    // The flag is stored first so that UpdateUI already finds it.
    OpenIfEarned();
    UpdateUI();
}

void MapSelectBtn::Start() {
    UpdateUI();
    OpenIfEarned();
}

void MapSelectBtn::OpenIfEarned() {
    if (IsEarned(id)) engine::SettingsStore::Instance().SetInt(SaveKeys::Mode(id), 1);
}

void MapSelectBtn::UpdateUI() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    if (id == 0) store.SetInt(SaveKeys::Mode(0), 1);
    _mode = store.GetInt(SaveKeys::Mode(id), 0);
    engine::Log::Info(std::to_string(_mode) + std::to_string(id));
    if (_mode == 1) {
        locked = false;
        if (_text) _text->SetActive(false);
        if (_lockObj) _lockObj->SetActive(locked);
        if (_btn) _btn->SetInteractable(!locked);
    }
    const int a = LevelProgress::Read(id);
    if (_percentageText) _percentageText->text = PercentageText(a);
    // Read limits the counter to the map's levels, so the fill stays within 0 to 1.
    if (_percentageFillImage)
        _percentageFillImage->fillAmount = static_cast<float>(a) / kPercentDivisor;
    UpdateOutline();
}

void MapSelectBtn::UpdateOutline() {
    if (_outline) _outline->SetEnabled(id == AppController::SelectedEnvironment);
}
