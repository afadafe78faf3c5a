/*
 * Collects the colliders a pin touches in a probe, and in the fixed update turns them into at most
 * one sector, whose tag Report() hands to the purse.
 */
#include "services/PrioritiesWheel.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "services/Coins_manager.h"

namespace dig {

void PrioritiesWheel::onTriggerEnter(Collider& other) {
    probe_.touched(other);
}

void PrioritiesWheel::fixedUpdate() {
    if (!probe_.any()) return;
    if (GameObject* sector = probe_.take(gameObject())) Report(sector->tag);
}

void PrioritiesWheel::Report(std::string tag) {
    Log::debug(tag);
    Coins_manager* purse = Coins_manager::instance.get();
    // This string1 is the pin's own flag; the purse's string1 is the text stored for the first
    // pin.
    if (string1) {
        if (purse) {
            purse->string1 = tag;
            // The first pin alone schedules the comparison, so the second pin's tag has to be
            // stored before it runs.
            purse->invoke("compare", 1);
        }
    } else {
        if (purse) purse->string2 = tag;
        Log::debug(std::string("else  ") + (string1 ? "True" : "False"));
    }
}

void PrioritiesWheel::describe(TypeBuilder<PrioritiesWheel>& t) {
    t.field("string1", &PrioritiesWheel::string1);
    t.op("Report", &PrioritiesWheel::Report);
}

}  // namespace dig
