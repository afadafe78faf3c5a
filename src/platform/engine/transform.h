// Position, rotation and scale of a scene object, local to its parent, and the hierarchy.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace dig {

enum class Space { Self, World };

class Transform : public Component {
  public:
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touch();
    }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        touch();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touch();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    void setPositionAndRotation(Vec3 p, Quat q);

    // Version stamps for a run of pose writes with nothing else in between (the physics writes
    // every moving body's pose after each step), drawn from the counter at once: one locked
    // add for the whole run instead of one per write.
    class StampRun {
      public:
        explicit StampRun(unsigned long writes);
        unsigned long take();

      private:
        unsigned long next_, end_;
    };
    void setPositionAndRotation(Vec3 p, Quat q, StampRun& stamps);
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());
    void lookAt(const Transform& target, Vec3 worldUp = Vec3::up()) {
        lookAt(target.position(), worldUp);
    }

    Mat4 localToWorldMatrix() const { return world().matrix; }
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(Vec3 local) const { return localToWorldMatrix().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const {
        return worldToLocalMatrix().transformPoint(world);
    }
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }

    // Hierarchy. Re-parenting keeps the world pose unless told otherwise.
    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* getChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name; "a/b" walks down by names.
    Transform* find(const std::string& nameOrPath) const;
    int siblingIndex() const;
    bool isChildOf(const Transform& other) const;
    void detachChildren();

    // Bumped whenever the local pose changes here or above (physics and renderer watch it).
    unsigned long version() const { return parent_ ? versionWithParents() : localVersion_; }

  private:
    friend class GameObject;
    friend class World;
    void touch();
    static unsigned long drawStamps(unsigned long n);  // the last of n fresh stamps
    // The world pose, kept until something in the chain above changes (its version moves):
    // physics, cameras and scripts ask for positions many times a frame, and working the
    // chain out each time cost more than the rest of the engine frame.
    struct WorldPose {
        Mat4 matrix;
        Quat rotation;
        unsigned long stamp = ~0ul;  // the version it was made at; ~0: never made
    };
    const WorldPose& world() const;
    unsigned long refreshWorld() const;  // the version; brings world_ up to date
    unsigned long versionWithParents() const;

  public:
    // For loaders: links under a parent without keeping the world pose or telling the world.
    void setParentQuiet(Transform* p);

  private:
    void clearLinks() {
        parent_ = nullptr;
        children_.clear();
    }
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    unsigned long localVersion_ = 0;  // next to parent_: version() reads both
    std::vector<Transform*> children_;
    mutable WorldPose world_;
    mutable Mat4 worldInverse_;
    mutable unsigned long inverseStamp_ = ~0ul;
};

}  // namespace dig
