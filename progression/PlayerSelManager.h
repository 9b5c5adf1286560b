#pragma once

#include "data/PlayerSelection.h"
#include "engine/core/Component.h"

// The character roster. selectedPlayer is the index into the camera-headed characters that the
// battle spawns for a random pick on the defending side; it is the cross-scene selection kept in
// data/, named here as the roster's own.
class PlayerSelManager : public engine::Component {
public:
    static inline int& selectedPlayer = PlayerSelection::selectedPlayer;
};
