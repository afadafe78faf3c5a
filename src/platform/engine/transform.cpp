/*
 * Keeps a scene object's pose as local position, rotation and scale under its parent, and works
 * out world poses on demand. A change to the local pose takes a new stamp from one shared counter;
 * the largest stamp along the parent chain tells refreshWorld whether the cached matrix and
 * rotation still hold, so moving a parent costs its children nothing until they are read.
 * World-space setters convert into the parent's space and store local values. setParent and
 * setParentQuiet keep parent_ and the parent's children_ in step.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace dig {

// Goes up to the root first, so that parent_->world_ is current before it is used here. With an
// own stamp of 5 under a parent at 9 the version is 9: a cache stamped 5 is rebuilt and stamped 9,
// and the next call skips the work.
unsigned long Transform::refreshWorld() const {
    // The same sums as working the chain out afresh, so a cached pose equals a fresh one.
    unsigned long above = parent_ ? parent_->refreshWorld() : 0;
    unsigned long v = localVersion_ > above ? localVersion_ : above;
    if (v != world_.stamp) {
        Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
        world_.matrix = parent_ ? parent_->world_.matrix * local : local;
        world_.rotation =
            parent_ ? (parent_->world_.rotation * localRotation_).normalized() : localRotation_;
        world_.stamp = v;
    }
    return v;
}

const Transform::WorldPose& Transform::world() const {
    refreshWorld();
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
    const WorldPose& w = world();
    if (inverseStamp_ != w.stamp) {
        worldInverse_ = w.matrix.inverse();
        inverseStamp_ = w.stamp;
    }
    return worldInverse_;
}

// Needs only the parent's matrix, so asking for a position does not rebuild this transform's own.
Vec3 Transform::position() const {
    return parent_ ? parent_->world().matrix.transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().transformPoint(world) : world;
    touch();
}

Quat Transform::rotation() const {
    return parent_ ? world().rotation : localRotation_;
}

void Transform::setRotation(Quat world) {
    localRotation_ =
        parent_ ? (parent_->rotation().inverse() * world).normalized() : world.normalized();
    touch();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

// With the counter at 10 and 3 writes, drawStamps returns 13, so end_ is 14, next_ is 11 and take
// hands out 11, 12 and 13.
Transform::StampRun::StampRun(unsigned long writes) {
    end_ = drawStamps(writes) + 1;
    next_ = end_ - writes;
}

// Past the end of the run each stamp is drawn singly, so too low a count still gives unique
// stamps.
unsigned long Transform::StampRun::take() {
    return next_ < end_ ? next_++ : drawStamps(1);
}

// The run must not be mixed with other changes below this transform: a child touched later at 15
// keeps version 15 when its parent then takes 12, and its cached pose would go stale. Under a
// parent the ordinary setters do the work and the run is not used.
void Transform::setPositionAndRotation(Vec3 p, Quat q, StampRun& stamps) {
    if (parent_) {
        setPosition(p);
        setRotation(q);
        return;
    }
    localPosition_ = p;
    localRotation_ = q.normalized();
    localVersion_ = stamps.take();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::translate(Vec3 d, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::rotate(Vec3 e, Space space) {
    Quat q = Quat::euler(e);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    Quat q = Quat::angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - position();
    if (length(dir) < 1e-6f) return;
    setRotation(Quat::lookRotation(dir, up));
}

void Transform::setParent(Transform* p, bool keepWorld) {
    if (p == parent_ || p == this) return;
    if (p && p->isChildOf(*this)) return;  // would make a loop
    // The world pose has to be read before the links change, as it depends on the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = p ? p->lossyScale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 becomes a local 3; on an axis where the
        // parent's scale is 0 the world value is kept, which avoids the division.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    touch();
    World::get().reparented(gameObject());
}

void Transform::setParentQuiet(Transform* p) {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    touch();  // a new chain above: poses worked out under the old one are stale
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::getChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

// Each step takes the first child of that name that is not destroyed and never goes back: with two
// children "a", only the first is searched for the "b" of "a/b". Any missing part gives null.
Transform* Transform::find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (!c->gameObject().isDestroyed() && c->gameObject().name == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::detachChildren() {
    // setParent erases from children_, so the loop runs over a copy.
    auto copy = children_;
    for (Transform* c : copy)
        c->setParent(nullptr, true);
}

namespace {
std::atomic<unsigned long> g_stamps{0};  // transforms of a loading thread stamp too
}

unsigned long Transform::drawStamps(unsigned long n) {
    return g_stamps.fetch_add(n) + n;
}

void Transform::touch() {
    localVersion_ = ++g_stamps;
}

unsigned long Transform::versionWithParents() const {
    // Stamps come from one counter for all transforms, so the newest change anywhere up the
    // chain (a re-parent stamps the child itself) is the largest: the value never repeats.
    unsigned long above = parent_->version();
    return localVersion_ > above ? localVersion_ : above;
}

}  // namespace dig
