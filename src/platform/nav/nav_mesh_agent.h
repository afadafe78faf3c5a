// A navigation agent: walks its object over the navigation mesh to a destination, around
// whatever stands in the way, at `speed`, turning along the path at `angularSpeed`.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

namespace dig {

class NavMeshAgent : public Component {
  public:
    float speed = 3.5f;          // m/s
    float angularSpeed = 240;    // degrees per second
    float stoppingDistance = 0;  // stops this far short of the destination
    float baseOffset = 0;        // the object's origin above the walked surface
    bool isStopped = false;      // holds still, keeping its path

    Vec3 destination() const { return destination_; }
    void setDestination(Vec3 target);
    void SetDestination(Vec3 target) { setDestination(target); }
    void stop() { isStopped = true; }
    void resume() { isStopped = false; }
    void Stop() { stop(); }
    void Resume() { resume(); }

    bool hasPath() const { return next_ < corners_.size(); }
    float remainingDistance() const;
    const std::vector<Vec3>& pathCorners() const { return corners_; }
    // A destination has been given and its path is still to be planned (in the next update).
    bool pathPending() const { return needsPlan_; }

    void update() override;

    static void describe(TypeBuilder<NavMeshAgent>& t);

  private:
    void plan();
    float groundHeight(Vec3 at);
    Vec3 destination_{};
    bool hasDestination_ = false;
    bool needsPlan_ = false;
    std::vector<Vec3> corners_;
    size_t next_ = 0;
    Vec3 expectedAt_{};
    bool moved_ = false;  // expectedAt_ holds where this agent last put its object
    bool warned_ = false;
    bool groundKnown_ = false;  // the ground was looked for at groundAt_
    Vec3 groundAt_{};
    float meshAt_ = 0;           // the mesh's height there
    float groundAboveMesh_ = 0;  // there, the ground's height less the mesh's
};

}  // namespace dig
