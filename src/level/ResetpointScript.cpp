#include "level/ResetpointScript.h"

#include <limits>
#include <sstream>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/rigidbody.h"

namespace dig {

namespace {
std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

void ResetpointScript::start() {
    GameObject* spawn = createObject("CarSpawnPoint");
    spawn->transform().setPosition(transform().position());
    spawn->transform().setEulerAngles(transform().eulerAngles());
    carSpawnPoint = spawn;

    if (!resetPointsParent)
        if (GameObject* found = GameObject::find(kDefaultParentName))
            resetPointsParent = &found->transform();

    resetPoints.clear();
    resetPoints.push_back(&spawn->transform());
    if (resetPointsParent) {
        for (int i = 0; i < resetPointsParent->childCount(); ++i) {
            resetPoints.push_back(resetPointsParent->getChild(i));
            Log::debug("check");
        }
    }
    // The vehicle stands on the spawn point now.
    leastDistance = distance(transform().position(), spawn->transform().position());
    checkPointNo = 0;
    Log::debug("sATART Least Distance" + number(leastDistance));
}

void ResetpointScript::update() {
    // The spawn point keeps the start pose. The choice starts afresh each frame so that it
    // follows the vehicle; on equal distances the earlier entry stays chosen.
    Vec3 at = transform().position();
    float best = std::numeric_limits<float>::infinity();
    int bestIndex = 0;
    for (size_t i = 0; i < resetPoints.size(); ++i) {
        if (!resetPoints[i]) continue;  // a point removed with its content
        float d = distance(at, resetPoints[i]->position());
        if (d < best) {
            best = d;
            bestIndex = static_cast<int>(i);
        }
    }
    if (best == std::numeric_limits<float>::infinity()) return;
    leastDistance = best;
    checkPointNo = bestIndex;
}

void ResetpointScript::VehicleReset() {
    Log::debug("hi");
    if (checkPointNo < 0 || checkPointNo >= static_cast<int>(resetPoints.size())) return;
    Transform* point = resetPoints[static_cast<size_t>(checkPointNo)].get();
    if (!point) return;
    // Upright on the point, facing along its heading.
    float heading = point->eulerAngles().y;
    transform().setPositionAndRotation(point->position(), Quat::euler({0, heading, 0}));
    // A tipped or sliding machine starts from rest on the point.
    if (auto* body = gameObject().getComponent<Rigidbody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
}

void ResetpointScript::describe(TypeBuilder<ResetpointScript>& t) {
    t.field("resetPointsParent", &ResetpointScript::resetPointsParent);
    t.field("resetPoints", &ResetpointScript::resetPoints);
    t.field("leastDistance", &ResetpointScript::leastDistance);
    t.field("checkPointNo", &ResetpointScript::checkPointNo);
    t.field("carSpawnPoint", &ResetpointScript::carSpawnPoint);
    t.op("VehicleReset", &ResetpointScript::VehicleReset);
}

}  // namespace dig
