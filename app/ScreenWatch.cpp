/*
 * Names the current screen by testing what covers the view first, then the scene and its panels.
 * Current compares the runtime's scene load count with the one kept and calls Learn when it
 * differs, so the search by object name runs once per load and later calls read the kept
 * references. Menu objects created after that search stay unknown until the next load.
 */
#include "app/ScreenWatch.h"

#include <string>

#include "battle/UIManager.h"
#include "content/menu/MenuBuild.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdService.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"
#include "frontend/menu/Loading.h"

namespace app {
namespace {

bool Active(const engine::Ref<engine::GameObject>& go) {
    // An empty reference counts as inactive, so callers need no test for an object that was not
    // found.
    return go && go->activeInHierarchy();
}

// An active part of a place that shows something (a place also holds helpers that draw
// nothing, such as the roster's stats follower).
bool Draws(const engine::Transform& t) {
    if (!t.gameObject().activeInHierarchy()) return false;
    if (t.gameObject().GetComponent<engine::Graphic>()) return true;
    // Searches the whole subtree, so a bare container counts when an active descendant has a
    // Graphic; an inactive object rules out everything below it.
    for (const engine::Transform* child : t.children())
        if (Draws(*child)) return true;
    return false;
}

}  // namespace

void ScreenWatch::Learn() {
    engine::Runtime& rt = engine::Runtime::Get();
    sceneLoad_ = rt.sceneLoadCount();
    loading_ = engine::Ref<Loading>(rt.FindObjectOfType<Loading>(true));
    // Cleared before the early return below, so no menu references are carried into another scene.
    menuPlaces_.clear();
    nameBox_ = {};
    if (rt.activeScene().buildIndex() != 1) return;
    using content::menu::MenuPlace;
    for (engine::GameObject* go : rt.activeScene().objects()) {
        if (go->name == "name box") nameBox_ = engine::Ref<engine::GameObject>(go);
        for (int p = 0; p < static_cast<int>(MenuPlace::Count); ++p)
            if (go->name == std::string(MenuPlaceName(static_cast<MenuPlace>(p))) + " place")
                menuPlaces_.emplace_back(go);
    }
}

std::string_view ScreenWatch::Current() {
    engine::Runtime& rt = engine::Runtime::Get();
    if (rt.sceneLoadCount() != sceneLoad_) Learn();
    if (engine::AdService* ads = engine::AdService::TryGet(); ads && ads->overlay().showing())
        return "ad";
    if (loading_ && Active(loading_->loadingPanel)) return "loading";
    switch (rt.activeScene().buildIndex()) {
        case 0:
            return "splash";
        case 1:
            if (Active(nameBox_)) return "menu-panel";
            // An active place is not enough: a child of it must draw something, or the answer
            // stays "menu".
            for (const auto& place : menuPlaces_)
                if (Active(place))
                    for (const engine::Transform* child : place->transform().children())
                        if (Draws(*child)) return "menu-panel";
            return "menu";
        case 2:
            return "level-select";
        case 3:
            // The end panels are tested before the fighter choice and win if both are active. With
            // no UIManager the scene still reports "battle".
            if (const UIManager* ui = UIManager::Instance.get()) {
                if (Active(ui->LevelCompletePanel) || Active(ui->LevelFailedPanel))
                    return "end-panel";
                if (Active(ui->MaincharImg)) return "fighter-choice";
            }
            return "battle";
        default:
            return "other";
    }
}

}  // namespace app
