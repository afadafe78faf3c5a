#include "services/reward_lookup.h"

#include <exception>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/sdk/ad_mediation.h"
#include "services/QuenzarAds.h"

namespace dig::reward {

Component* findShownByName(const std::string& typeName) {
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects()) {
            if (o->isDestroyed() || !o->activeInHierarchy()) continue;
            if (Component* c = o->getComponent(typeName)) return c;
        }
    return nullptr;
}

Component* rewardedVideo() {
    return findShownByName("RewardedVideo");
}

int rewardNo() {
    const StaticFieldInfo* f = Registry::findStatic("RewardedVideo", "RewardNo");
    if (!f) return 0;
    Value v = f->get();
    return v.is<int>() ? v.as<int>() : 0;
}

bool reloadRewardedVideo(const std::string& logLine) {
    if (!rewardedVideo()) return false;
    try {
        AdMediation::instance().loadRewardedVideo(rewardNo());
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
    Log::debug(logLine);
    return true;
}

Component* rewardedButton(const std::string& field) {
    Component* rv = rewardedVideo();
    const FieldInfo* f = rv && rv->type() ? rv->type()->findField(field) : nullptr;
    if (!f) return nullptr;
    Value v = f->get(*rv);
    return v.is<Component*>() ? v.as<Component*>() : nullptr;
}

void setInteractable(Component* button, bool on) {
    if (!button || !button->type()) return;
    if (const FieldInfo* i = button->type()->findField("interactable")) i->set(*button, on);
}

void watchVideo() {
    if (Component* rv = rewardedVideo()) {
        if (const OpInfo* op = rv->type() ? rv->type()->findOp("OnShowRewardedVideo", 0) : nullptr) {
            op->invoke(*rv, {});
            return;
        }
    }
    if (QuenzarAds* ads = QuenzarAds::Instance()) ads->ShowRewardedVideo();
}

}  // namespace dig::reward
