#include "battle/BallPool.h"

#include "engine/core/GameObject.h"

void BallPool::Start() {
    inactiveBalls.clear();
}

engine::GameObject& BallPool::GetBall() {
    engine::GameObject* ball = nullptr;
    // Balls destroyed while spare (a scene change) are dropped from the stack.
    while (!ball && !inactiveBalls.empty()) {
        ball = inactiveBalls.back().get();
        inactiveBalls.pop_back();
    }
    if (!ball) ball = &engine::Instantiate(ballTemplate);
    ball->SetActive(true);
    return *ball;
}

void BallPool::ReturnBall(engine::GameObject& ball) {
    ball.SetActive(false);
    inactiveBalls.emplace_back(ball);
}
