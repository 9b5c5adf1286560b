/*
 * Steps the match time while GameManager has the battle running and passes each change through
 * Refresh, which rewrites the label only when the whole second changes and signals the end at
 * zero. ShowTime bypasses Refresh, so it cannot signal.
 */
#include "battle/Q_Timer.h"

#include "battle/GameManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void Q_Timer::Awake() {
    if (!instance) instance = this;
}

void Q_Timer::Start() {
    timeUp = false;
    Refresh();
}

void Q_Timer::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->_isGameRunning) return;
    // A spent countdown stops here, so Refresh cannot raise OnTimeUp again every frame.
    if (_time <= 0.f) return;
    const float dt = engine::Time::deltaTime();
    _time = forward ? _time + dt : _time - dt;
    Refresh();
}

void Q_Timer::startTime(float value) {
    _time = value;
    timeUp = false;
    Refresh();
}

void Q_Timer::ShowTime(float value) {
    _time = value;
    lastTime = static_cast<int>(_time);
    if (_timeText) _timeText->text = TimeText(lastTime);
}

void Q_Timer::Refresh() {
    const int t = static_cast<int>(_time);  // truncates toward zero
    if (t != lastTime) {
        lastTime = t;
        if (_timeText) _timeText->text = TimeText(t);
    }
    if (_time <= 0.f) {
        timeUp = true;
        OnTimeUp.Raise();
    }
}

std::string Q_Timer::TimeText(int t) {
    const int m = t / 60;
    const int s = t % 60;
    std::string out;
    // Under 600 seconds the minutes have one digit: 65 gives "01:05".
    if (t < 600) out += "0";
    out += std::to_string(m) + ":";
    if (s < 10) out += "0";
    return out + std::to_string(s);
}
