/*
 * Counts tries down through a delayed call: OnSpin closes the `once` latch and schedules BoolTrue,
 * which takes the try and reopens the latch. The text is rewritten from Tries on each update.
 */
#include "services/TryManager.h"

#include <string>

#include "platform/ui/text.h"
#include "services/CustomAnalytics.h"

namespace dig {

void TryManager::start() {
    // Overwrites a value given to Tries through its described field; IntialTries decides the
    // starting count.
    Tries = IntialTries;
    once = true;
}

void TryManager::update() {
    if (Text* t = TriesText.get()) t->text = "TRIES LEFT: " + std::to_string(Tries);
}

void TryManager::OnSpin() {
    if (!once) return;
    once = false;
    invoke("BoolTrue", 1);
}

void TryManager::BoolTrue() {
    once = true;
    Tries -= 1;
}

void TryManager::ResetTries() {
    Tries = IntialTries;
    CustomAnalytics::logLevelStarted("Spin", "GetFreeTurn");
}

void TryManager::describe(TypeBuilder<TryManager>& t) {
    t.field("Tries", &TryManager::Tries)
        .field("IntialTries", &TryManager::IntialTries)
        .field("TriesText", &TryManager::TriesText);
    t.op("OnSpin", &TryManager::OnSpin)
        .op("BoolTrue", &TryManager::BoolTrue)
        .op("ResetTries", &TryManager::ResetTries);
}

}  // namespace dig
