#pragma once

#include <memory>

namespace engine {

// Common base of everything that lives in a scene and can be destroyed while others still point
// at it. An `Ref` taken from an object reads as empty once the object is gone, so long-lived
// references (static instances, routines, callbacks) can test for existence instead of dangling.
class Object {
public:
    Object() : alive_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<char>& aliveToken() const { return alive_; }

private:
    std::shared_ptr<char> alive_;
};

// A non-owning reference that knows when its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) alive_ = target->aliveToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.get()) {
        if (ptr_) alive_ = ptr_->aliveToken();
    }

    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() {
        ptr_ = nullptr;
        alive_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> alive_;
};

}  // namespace engine
