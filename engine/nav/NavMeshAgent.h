#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMesh;

// A path-following mover on its scene's navigation mesh (a DetourCrowd agent). While enabled
// on an active object it moves its object's Transform once per frame (see NavMesh.h for when)
// and turns it to face its motion at angularSpeed; agents steer around each other.
//
//   - A fresh agent with no path: remainingDistance() is 0, pathPending() false.
//   - SetDestination snaps the point to the mesh; false (and nothing changes) when no mesh
//     lies near it. Until the crowd has planned the path, pathPending() is true and
//     remainingDistance() is the straight distance.
//   - Within stoppingDistance of the destination the agent stops; remainingDistance() keeps
//     reporting the distance left.
//   - isStopped = true (or Stop()) halts the agent at once; destinations set while stopped are
//     kept and followed once isStopped is false again.
//   - Game code may move the Transform (a teleport): the agent continues from there. An agent
//     that is off the mesh is put back on its nearest polygon. A Rigidbody on the agent's
//     object should be kinematic: a dynamic body's pose, written by physics, is a teleport too.
// Plain fields are read every frame.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;          // metres per second
    float acceleration = 8.f;    // metres per second squared
    float angularSpeed = 120.f;  // degrees per second
    float stoppingDistance = 0.f;
    float radius = 0.5f;
    float height = 2.f;
    bool isStopped = false;
    bool updateRotation = true;

    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasDestination_; }
    void ResetPath();
    void Stop() { SetStopped(true); }
    void Resume() { SetStopped(false); }
    void SetStopped(bool stopped);

    float remainingDistance() const;
    bool pathPending() const;
    Vec3 velocity() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // True once the polygon the agent stood on was switched off (NavMesh::SetAreaEnabled): it
    // is off the mesh where it stood, until it is placed again (moved, warped, re-enabled).
    bool lostGround() const { return lostGround_; }
    // Places the agent at the mesh point nearest `position`; false when there is none.
    bool Warp(Vec3 position);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMesh;

    void ApplyParams();
    void RequestTarget();
    void AfterCrowdUpdate(float dt);

    NavMesh* mesh_ = nullptr;
    int meshIndex_ = -1;
    int crowdIndex_ = -1;
    Vec3 destination_{0.f};
    bool hasDestination_ = false;
    bool targetRequested_ = false;
    bool arrived_ = false;
    bool appliedStopped_ = false;
    bool lostGround_ = false;
    float appliedSpeed_ = -1.f;
    float appliedAcceleration_ = -1.f;
    float appliedRadius_ = -1.f;
    float appliedHeight_ = -1.f;
    std::uint64_t syncedVersion_ = 0;
};

}  // namespace engine
