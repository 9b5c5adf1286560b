#pragma once

#include "engine/input/Input.h"

// The battle's actions on the keys the player chose, kept in the save by key name (KeyMoveUp
// and so on: "W", "SPACE"). A stored name the game does not know, or a key that cannot carry an
// action, leaves that action on its default.
class KeyBindings {
public:
    // Puts the saved choices in force (at start).
    static void Load();
    // Puts `key` on `action` and saves it; false when the key cannot carry it. A key already on
    // another action moves: that action takes this one's old key, so no key does two things.
    static bool Choose(engine::Action action, engine::Key key);
    // Every action back on its default key, and the save's choices gone.
    static void Reset();
};
