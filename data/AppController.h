#pragma once

#include "engine/core/Component.h"

// The selections the menus hand to the battle scene. Only the statics matter; they live for the
// whole run, are never saved, and start at map 0, level 0, chapter 0.
class AppController : public engine::Component {
public:
    static inline int SelectedEnvironment = 0;  // the map; the m of the key "uLevels" + m
    static inline int SelectedLevelId = 0;      // index of the level object in the battle scene
    static inline int SelectedChapter = 0;
};
