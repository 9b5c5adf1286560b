#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

// A stand-alone stats display: three sliders set once to fixed values, each with a label that
// follows its slider.
class CharacterSelection : public engine::Component {
public:
    engine::Ref<engine::Slider> speedSlider;
    engine::Ref<engine::Slider> attackSlider;
    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::Text> speedValue;
    engine::Ref<engine::Text> attackValue;
    engine::Ref<engine::Text> healthValue;
    static inline engine::Ref<CharacterSelection> Instance;

    void Start() override;
    void Update() override;
};
