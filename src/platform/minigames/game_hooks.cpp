/*
 * Looks up the game's components, fields and operations by registered name and works them through
 * reflection. Instance access scans the loaded scenes again on each call, so no component pointer
 * is kept here; static members come straight from the registry. Where a name leads nowhere, a read
 * gives its fallback and the other calls do nothing. freeTurnUsed() combines these steps around
 * the rewarded video, then reports.
 */
#include "platform/minigames/game_hooks.h"

#include <exception>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/sdk/ad_mediation.h"

namespace dig::minigames {

Component* hook(const std::string& type) {
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects()) {
            if (o->isDestroyed()) continue;
            if (Component* c = o->getComponent(type)) return c;
        }
    return nullptr;
}

namespace {
const FieldInfo* fieldOf(Component* c, const std::string& field) {
    // Accepts a null component, so callers can pass on what hook() returned and test only the
    // field.
    return c && c->type() ? c->type()->findField(field) : nullptr;
}
}  // namespace

int readInt(const std::string& type, const std::string& field, int fallback) {
    Component* c = hook(type);
    const FieldInfo* f = fieldOf(c, field);
    if (!f) return fallback;
    Value v = f->get(*c);
    // A field of another type, a float say, also gives the fallback.
    return v.is<int>() ? v.as<int>() : fallback;
}

void writeInt(const std::string& type, const std::string& field, int value) {
    Component* c = hook(type);
    if (const FieldInfo* f = fieldOf(c, field)) f->set(*c, value);
}

bool call(const std::string& type, const std::string& operation) {
    Component* c = hook(type);
    const OpInfo* op = c && c->type() ? c->type()->findOp(operation, 0) : nullptr;
    if (!op) return false;
    op->invoke(*c, {});
    return true;
}

void report(const std::string& level, const std::string& levelNo) {
    for (const StaticOpInfo* op : Registry::findStaticOps("CustomAnalytics", "logLevelStarted"))
        if (op->args.size() == 2) {
            op->invoke({Value(level), Value(levelNo)});
            return;
        }
}

void freeTurnUsed() {
    if (Component* rv = hook("RewardedVideo")) {
        int placement = 0;
        if (const StaticFieldInfo* f = Registry::findStatic("RewardedVideo", "RewardNo")) {
            Value v = f->get();
            if (v.is<int>()) placement = v.as<int>();
        }
        // A failed reload is only logged, so the button is still locked and the turn still
        // reported.
        try {
            AdMediation::instance().loadRewardedVideo(placement);
        } catch (const std::exception& e) {
            Log::error(e.what());
        }
        Log::debug("Reload RewardedVideo Reset Game ");
        if (const FieldInfo* f = fieldOf(rv, "FreeTurnButton")) {
            Value b = f->get(*rv);
            // The field may hold something other than a component; null then makes fieldOf() skip
            // the lock.
            Component* button = b.is<Component*>() ? b.as<Component*>() : nullptr;
            if (const FieldInfo* i = fieldOf(button, "interactable")) i->set(*button, false);
        }
    }
    report("Spin", "GetFreeTurn");
}

}  // namespace dig::minigames
