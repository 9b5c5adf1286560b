#pragma once

#include "engine/core/Component.h"

// The character roster. selectedPlayer is the index into the camera-headed characters that the
// battle spawns for a random pick on the defending side.
class PlayerSelManager : public engine::Component {
public:
    static inline int selectedPlayer = 0;
};
