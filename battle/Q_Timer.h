#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

// The match clock. Counts the level's time down while the battle is live, shows it as mm:ss and
// raises OnTimeUp once, on the frame on which the time reaches zero.
class Q_Timer : public engine::Component {
public:
    engine::Ref<engine::Text> _timeText;  // may be absent
    float _time = 100.f;                  // remaining (counting up: elapsed) seconds
    int lastTime = -1;                    // whole seconds last shown
    bool timeUp = false;
    static inline engine::Ref<Q_Timer> instance;
    static inline engine::Event<> OnTimeUp;
    bool forward = false;  // counts up instead of down; then OnTimeUp never comes

    // Sets the time, clears timeUp and refreshes the label.
    void startTime(float value);
    // Sets the time and shows it at once; the time-up flag and event are left alone.
    void ShowTime(float value);

    // "mm:ss" for t whole seconds: 100 -> "01:40", 600 -> "10:00".
    static std::string TimeText(int t);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Refresh();
};
