#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SpinWheel;

// The spin panel's buttons and the free spin. The first run starts with a free spin; after a
// free spin is used it comes back once `TimeToOpen` milliseconds have passed on the wall clock,
// and meanwhile the paid button shows and `timeText` counts down each physics step.
//
// The last free spin is kept as local wall-clock ticks (100 ns since 0001-01-01), as text; an
// integer holding the ticks reads the same. A clock set back before the last free spin makes
// that spin count as used now (logged once): the cooldown starts again. A stored value that is
// not a tick count is read as "used now" (logged once) and rewritten.
//
// The paid button is not interactable below the spin's price, and neither button is while the
// wheel turns; `NeedCoinsNote` (optional) says why exactly while the price cannot be paid. The
// space key taps whichever spin button is showing, through the UI's hit test, so nothing
// covered (by the prize panel, say) is pressed. Closing the panel mid-turn finishes the turn.
class SpinManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> FreeSpinBtn;
    engine::Ref<engine::GameObject> SpinBtn;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::GameObject> NeedCoinsNote;
    std::uint64_t lastFreeSpinUsed = 0;
    float TimeToOpen = 3.f;  // milliseconds; the real cooldown comes with the scene
    engine::Ref<engine::GameObject> _spinPanel;
    engine::Ref<SpinWheel> _spinWheel;
    bool isSpinPanelOpened = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    bool HasFreeSpin();
    void UpdateText();
    void UseFreeSpin();
    void UsePaidSpin();
    void OpenSpinPanel();
    void CloseSpinPanel();

    // "3h 07m 05s" for 3 h 7 min 5 s, whole seconds rounded up; never negative.
    static std::string FormatTimeLeft(float seconds);

private:
    // Reads (and on the first run writes) the stored free-spin state. Done before the first
    // frame, or earlier when someone asks whether a free spin waits (the menu's badge).
    void Load();
    float SecondsLeft();
    void ShowFreeButton(bool free);

    bool loaded_ = false;
    bool warnedClock_ = false;
};
