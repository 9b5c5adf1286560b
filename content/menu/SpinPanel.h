#pragma once

struct SpinWheelData;
class SpinManager;

namespace engine {
class Transform;
}

namespace content::menu {

class MenuBuild;

// The spin panel in the main menu's spin place, opened by the menu's SPIN button, which wears a
// badge while a free spin waits.
void BuildSpinPanel(MenuBuild& menu);

// The spin panel, hidden, under `place`: the wheel with a coloured slice, picture and label per
// prize under a fixed pointer, the free-spin and paid-spin buttons with the countdown to the
// next free spin, the coin balance, a close button and the prize panel that shows what the
// wheel paid. Prizes, curves and the cooldown come from `data`.
SpinManager& BuildSpinPanelInto(engine::Transform& place, const SpinWheelData& data);

}  // namespace content::menu
