#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

// Base of every behaviour attached to a scene object. The runtime calls the hooks below at
// fixed points (see Runtime.h for the frame order):
//   Awake      once, when the object is first active in the hierarchy (after its whole
//              template or scene has been built);
//   OnEnable   each time the component becomes enabled on an active object;
//   Start      once, at the start of the frame after it was first enabled, before its first
//              FixedUpdate or Update;
//   Update / FixedUpdate / LateUpdate   every frame / fixed step / after the frame's updates;
//   OnTriggerEnter / OnTriggerExit      after the physics step in which a contact began/ended;
//   OnDisable  when it stops being enabled (component disabled, object deactivated, destroyed);
//   OnDestroy  once, when it is destroyed, if Awake ran.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Starts `routine` on this component; it runs up to its first wait before this returns.
    // Starting a routine on a component whose object is inactive does nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the three per-frame hooks tell the runtime that this class does not
    // use them, so it stops calling them; overriding one is all it takes to be called.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;  // enabled on an active object: OnEnable ran and OnDisable has not
    bool awoken_ = false;
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroyed_ = false;
    // Index of this component in the runtime's Update/FixedUpdate/LateUpdate lists, -1 if absent.
    int slot_[3] = {-1, -1, -1};
    bool skip_[3] = {false, false, false};  // hook not overridden
};

}  // namespace engine

#include "engine/core/GameObject.h"
