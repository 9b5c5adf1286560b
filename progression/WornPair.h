#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// One worn item in two pieces on two limbs (a pair of gloves): the piece that carries this
// shows and hides `twin` with itself, so the shop and the dressing code handle one object.
class WornPair : public engine::Component {
public:
    engine::Ref<engine::GameObject> twin;

    void OnEnable() override {
        if (twin) twin->SetActive(true);
    }
    void OnDisable() override {
        if (twin) twin->SetActive(false);
    }
};
