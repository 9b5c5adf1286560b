/*
 * Runs an endless routine, begun in Start, that launches pooled balls.
 */
#include "battle/Ballpooling.h"

#include "combat/Q_ObjectPooler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

void Ballpooling::Start() {
    StartRoutine(Fire());
}

void Ballpooling::BallPar(engine::Vec3 point) {
    engine::Instantiate(ballParticle, point, engine::QuatIdentity());
}

engine::Routine Ballpooling::Fire() {
    for (;;) {
        if (Canon && Q_ObjectPooler::instance) {
            engine::GameObject* ball = Q_ObjectPooler::instance->SpawnFromPool(
                "ball", Canon->position(), Canon->rotation());
            rb = ball ? ball->GetComponent<engine::Rigidbody>() : nullptr;
            if (rb) rb->AddForce(Canon->forward() * x, engine::ForceMode::Force);
        }
        engine::Log::Warning("BallToSpawn");
        // The wait stands outside the check, so a missing Canon, pool or ball costs one shot and
        // not the routine; without it the loop would never yield.
        co_await engine::Wait(kInterval);
    }
}
