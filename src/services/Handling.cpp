/*
 * Handles the reward scene's banner and buttons: scene changes switch on the animator, and leaving
 * by cancel or pressing GO is also reported to analytics.
 */
#include "services/Handling.h"

#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "services/CustomAnalytics.h"
#include "services/QuenzarAds.h"

namespace dig {

void Handling::start() {
    if (QuenzarAds* ads = QuenzarAds::Instance()) ads->ShowBigBannerTopLeft();
}

void Handling::swtich(int index) {
    SceneManager::loadScene(index);
    if (Animator* a = anim.get()) a->setEnabled(true);
}

void Handling::swtichCancel(int index) {
    // Shares the plain leave path, then reports "level_started_Spin_Cancel", so the two leave
    // buttons differ only in the event.
    swtich(index);
    CustomAnalytics::logLevelStarted("Spin", "Cancel");
}

void Handling::on_go() {
    if (GameObject* p = panel.get()) p->setActive(false);
    CustomAnalytics::logLevelStarted("Spin", "GO");
}

void Handling::describe(TypeBuilder<Handling>& t) {
    t.field("panel", &Handling::panel).field("anim", &Handling::anim);
    t.op("swtich", &Handling::swtich)
        .op("swtichCancel", &Handling::swtichCancel)
        .op("on_go", &Handling::on_go);
}

}  // namespace dig
