/*
 * Sets the mode before searching its entries; the first match ends the search, even without an
 * object.
 */
#include "battle/ModeManager.h"

bool ModeManager::_modeObjs::ActivateMode(_mode Mode) {
    if (Mod != Mode) return false;
    if (_gameObject) _gameObject->SetActive(false);
    return true;
}

void ModeManager::Start() {
    Mode = _mode::_1v1;
    for (_modeObjs& entry : ModeObjs)
        if (entry.ActivateMode(Mode)) break;
}
