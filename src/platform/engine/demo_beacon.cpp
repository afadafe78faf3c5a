/*
 * Runs the beacon on game time: start books the repeating call and places the marker, and from
 * then on update turns the object while Blink flips the lamp and raises both its own count and the
 * one shared by all beacons. Instance members are published by name in describe, the shared count
 * and its reset in registerDemo.
 */
#include "platform/engine/demo_beacon.h"

#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/transform.h"

namespace dig {

int DemoBeacon::totalBlinks = 0;

void DemoBeacon::start() {
    // Stop cancels by this same text, so the two must stay alike.
    invokeRepeating("Blink", blinkDelay, blinkDelay);
    if (!marker.empty())
        placed = instantiate(marker, transform().position() + Vec3{0, 2, 0}, Quat{});
}

void DemoBeacon::update() {
    transform().rotate({0, spinSpeed * Time::deltaTime(), 0});
}

void DemoBeacon::Blink() {
    ++blinks;
    ++totalBlinks;
    lit = !lit;
    if (lamp) lamp->setActive(lit);
    Log::debug("Beacon blink " + std::to_string(blinks));
}

void DemoBeacon::Stop() {
    cancelInvoke("Blink");
}

// Counts before it waits, so the last pulse is also followed by half a second before the routine
// ends; a times of zero or less adds nothing.
Routine DemoBeacon::Pulse(int times) {
    for (int i = 0; i < times; ++i) {
        ++pulses;
        co_await waitSeconds(0.5f);
    }
}

void DemoBeacon::ResetCount() {
    totalBlinks = 0;
}

void DemoBeacon::describe(TypeBuilder<DemoBeacon>& t) {
    t.field("spinSpeed", &DemoBeacon::spinSpeed);
    t.field("blinkDelay", &DemoBeacon::blinkDelay);
    t.field("lamp", &DemoBeacon::lamp);
    t.field("watched", &DemoBeacon::watched);
    t.field("marker", &DemoBeacon::marker);
    t.field("placed", &DemoBeacon::placed);
    t.field("blinks", &DemoBeacon::blinks);
    t.field("lit", &DemoBeacon::lit);
    t.field("pulses", &DemoBeacon::pulses);
    t.op("Blink", &DemoBeacon::Blink);
    t.op("Stop", &DemoBeacon::Stop);
    t.op("Pulse", &DemoBeacon::Pulse);
}

void DemoBeacon::registerDemo() {
    Registry::registerComponent<DemoBeacon>("DemoBeacon");
    Registry::staticField("DemoBeacon", "totalBlinks", &DemoBeacon::totalBlinks);
    Registry::staticOp("DemoBeacon", "ResetCount", &DemoBeacon::ResetCount);
    ResetRegistry::add("DemoBeacon", [] { totalBlinks = 0; });
}

}  // namespace dig
