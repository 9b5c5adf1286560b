#pragma once

// The character chosen in the roster, handed to the battle and the shop. It lives for the whole
// run; the roster reloads it from the save each time it is created. It sits here rather than in
// the roster so the battle can read it without reaching into another game folder.
class PlayerSelection {
public:
    static inline int selectedPlayer = 0;  // index into the camera-headed characters
};
