/*
 * Gives three sliders their starting values, then copies each value into its label on every
 * update, so no change callback is needed.
 */
#include "progression/CharacterSelection.h"

#include <iomanip>
#include <sstream>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

void Follow(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::Text>& label) {
    if (!slider || !label) return;
    std::ostringstream out;
    // Two significant digits, not two decimals: 0.5 prints as 0.5 and 0.256 as 0.26.
    out << std::setprecision(2) << slider->value();
    label->text = out.str();
}

}  // namespace

void CharacterSelection::Start() {
    Instance = this;
    if (speedSlider) speedSlider->SetValue(0.5f);
    if (attackSlider) attackSlider->SetValue(0.3f);
    if (healthSlider) healthSlider->SetValue(0.2f);
    Update();
}

void CharacterSelection::Update() {
    Follow(speedSlider, speedValue);
    Follow(attackSlider, attackValue);
    Follow(healthSlider, healthValue);
}
