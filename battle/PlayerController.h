#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The player's character: its animation and movement speed, and the win it celebrates.
class PlayerController : public engine::Component {
public:
    engine::Ref<engine::Animator> PlayerAnim;
    float speed = 6.f;

    void WinController() {
        if (PlayerAnim) PlayerAnim->SetTrigger("Win");
    }
};
