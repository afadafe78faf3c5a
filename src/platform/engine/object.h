// Base of scene objects and components: a liveness token, so that references held in
// fields read as empty once the thing they point at has been destroyed.
#pragma once

#include <cassert>
#include <memory>

namespace dig {

class Object {
  public:
    Object() : life_(std::make_shared<char>(1)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<char> lifeToken() const { return life_; }
    // Destruction was asked for; the object is freed at the end of the frame.
    bool isDestroyed() const { return destroyed_; }

  protected:
    friend class World;
    void markDestroyed() { destroyed_ = true; }
    std::shared_ptr<char> life_;
    bool destroyed_ = false;
};

// A reference to a scene object or component that reads as empty once its target is gone.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const {
        // A destroyed target stays readable until the end of the frame in which it was
        // destroyed (scripts still finish with it in that frame), then the reference reads
        // as empty.
        if (!ptr_ || life_.expired()) return nullptr;
        return ptr_;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferenced an empty scene reference");
        return p;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    // The raw pointer even when destroyed; for identity checks only.
    T* raw() const { return ptr_; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace dig
