/*
 * Compares two points each frame and applies the catch-up while they are close; no flag records
 * that it has happened, so a listed object switched back meanwhile is overruled on the next close
 * frame.
 */
#include "level/CameraPlay.h"

#include "level/mover_link.h"
#include "platform/anim/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"

namespace dig {

void CameraPlay::update() {
    GameObject* catchUp = CatchUpPoint.get();
    GameObject* follower = FollowerPoint.get();
    if (!catchUp || !follower) return;
    // Exactly 1 m still counts as caught up.
    if (distance(catchUp->transform().position(), follower->transform().position()) > 1.0f) return;
    // A catch-up point without a parent skips this part, yet the two lists below are still
    // switched.
    if (Transform* p = catchUp->transform().parent()) {
        stopMover(&p->gameObject());
        if (auto* anim = p->gameObject().getComponent<Animation>()) anim->CrossFade("idle");
    }
    // Hiding comes first, so an object in both lists ends up shown.
    for (const Ref<GameObject>& o : disablePoints)
        if (GameObject* g = o.get()) g->setActive(false);
    for (const Ref<GameObject>& o : enablePoints)
        if (GameObject* g = o.get()) g->setActive(true);
}

void CameraPlay::btn_restart() {
    // A scene outside the scene list (a test level) starts again by its name.
    const int index = SceneManager::activeBuildIndex();
    if (index >= 0)
        SceneManager::loadScene(index);
    else
        SceneManager::loadScene(SceneManager::activeSceneName());
}

void CameraPlay::describe(TypeBuilder<CameraPlay>& t) {
    t.field("CatchUpPoint", &CameraPlay::CatchUpPoint)
        .field("FollowerPoint", &CameraPlay::FollowerPoint)
        .field("disablePoints", &CameraPlay::disablePoints)
        .field("enablePoints", &CameraPlay::enablePoints);
    t.op("btn_restart", &CameraPlay::btn_restart);
}

}  // namespace dig
