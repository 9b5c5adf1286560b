#pragma once

// The two sides of a battle. The camera-headed characters always defend, the Zorbul side always
// attacks. The values are stored and compared as integers, so they never change.
enum class teamtype : int {
    isAttacker = 0,
    isDefender = 1,
};
