#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Switches off the object of the first entry that belongs to the mode in play. Only the
// one-against-one mode is ever played, whatever Mode is authored with.
class ModeManager : public engine::Component {
public:
    enum class _mode : int { _1v1 = 0, _2v2 = 1, _4v4 = 2, _Touchdown = 3 };

    struct _modeObjs {
        _mode Mod = _mode::_1v1;
        engine::Ref<engine::GameObject> _gameObject;

        // When Mod is `Mode`: deactivates _gameObject and returns true. Otherwise false.
        bool ActivateMode(_mode Mode);
    };

    _mode Mode = _mode::_1v1;
    std::vector<_modeObjs> ModeObjs;

    void Start() override;
};
