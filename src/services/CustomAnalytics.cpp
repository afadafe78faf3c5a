/*
 * Turns game events into names for the analytics SDK. Each logging operation hands its work to
 * `guarded`, which runs it at once and turns an exception into a debug line; `send` is the single
 * point that reaches the SDK. The level events come in a two-string and a three-string form, and
 * the world given to the longer one never becomes part of the event name. Consent is read
 * separately, through a small cache over the settings store.
 */
#include "services/CustomAnalytics.h"

#include <exception>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/sdk/analytics.h"
#include "platform/store/settings_store.h"
#include "state/progress_keys.h"

namespace dig {

namespace {
// Runs one operation so that nothing escapes to the caller. The name is built before it is
// handed to the SDK, so an event is sent whole or not at all.
template <class Fn>
void guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::debug(std::string("Analytics: Error in Analytics: ") + e.what());
    } catch (...) {
        // Catches thrown values that are not a `std::exception` and so carry no message to print.
        Log::debug("Analytics: Error in Analytics: unknown failure");
    }
}

void send(const std::string& name) {
    // An exception from here skips the rest of the caller's lambda, so the log lines after a
    // `send` appear only when the call returned normally.
    AnalyticsSdk::instance().logEvent(name);
}
}  // namespace

// Works on its own copy, so the caller's string is unchanged. Only the space character is
// replaced, one for one: "a  b" becomes "a__b", and tabs stay.
std::string CustomAnalytics::blankReplaced(std::string text) {
    for (char& c : text)
        if (c == ' ') c = '_';
    return text;
}

void CustomAnalytics::logLevelStarted(std::string level, std::string levelNo) {
    guarded([&] {
        Log::debug("level  " + level);
        // "Coins" and "Exchange" give "level_started_Coins_Exchange".
        send("level_started_" + level + "_" + levelNo);
        Log::debug("Analytics: level_started" + level + "_" + levelNo);
        Log::debug("Analytics: logLevelStarted:" + level + ":" + levelNo);
    });
}

void CustomAnalytics::logLevelStarted(std::string /*world*/, std::string level,
                                      std::string levelNo) {
    guarded([&] {
        // Unlike the two-string form, this one replaces blanks in the level: "Gold Mine" and "3"
        // give "level_started_Gold_Mine_3". Blanks in `levelNo` stay.
        std::string l = blankReplaced(level);
        send("level_started_" + l + "_" + levelNo);
        Log::debug("Analytics: level_started" + l + "_" + levelNo);
    });
}

void CustomAnalytics::logLevelFailed(std::string level, std::string levelNo) {
    guarded([&] {
        std::string name = "level_failed_" + blankReplaced(level) + "_" + levelNo;
        send(name);
        Log::debug("Analytics: " + name);
    });
}

void CustomAnalytics::logLevelFailed(std::string world, std::string level, std::string levelNo) {
    guarded([&] {
        std::string l = blankReplaced(level);
        // The world is left out of the name, so the same level and number in two worlds count as
        // one event. Only the debug line below tells them apart.
        std::string name = "level_failed_" + l + "_" + levelNo;
        send(name);
        Log::debug("Analytics: " + name);
        Log::debug("Analytics: logLevelFailed:" + world + ":" + l + ":" + levelNo);
    });
}

void CustomAnalytics::logLevelCompleted(std::string level, std::string levelNo) {
    guarded([&] {
        std::string name = "level_completed_" + blankReplaced(level) + "_" + levelNo;
        send(name);
        Log::debug("Analytics: " + name);
    });
}

void CustomAnalytics::logLevelCompleted(std::string /*world*/, std::string level,
                                        std::string levelNo) {
    // Two arguments select the shorter overload, so both forms send the same event. The strings
    // are this function's own copies and can be moved on.
    logLevelCompleted(std::move(level), std::move(levelNo));
}

void CustomAnalytics::logNotificationOpened(std::string level) {
    guarded([&] {
        Log::debug("level  " + level);
        send("Open_" + level);
        Log::debug("Analytics: Open_" + level);
    });
}

void CustomAnalytics::logDesignEvent(std::string eventName) {
    guarded([&] {
        // No prefix is added: the event name is the caller's text with its blanks replaced.
        std::string name = blankReplaced(eventName);
        send(name);
        Log::debug("Analytics: " + name);
    });
}

// A missing key reads as 0 and is looked up again on the next call. Once a 2 has been read, later
// changes in the store are not seen through this cache.
int CustomAnalytics::getConsentValue() {
    // Values above 1 are kept once read; 1 or less is read again each time.
    if (ConsentValue <= 1) ConsentValue = SettingsStore::getInt(keys::ConsentValue, 0);
    return ConsentValue;
}

void CustomAnalytics::registerOps() {
    // Both forms of the level events: a call picks the one by its number of arguments.
    using Two = void (*)(std::string, std::string);
    using Three = void (*)(std::string, std::string, std::string);
    // The casts are needed because the bare name of an overloaded function does not say which form
    // is meant.
    Registry::staticOp("CustomAnalytics", "logLevelStarted", static_cast<Two>(&logLevelStarted));
    Registry::staticOp("CustomAnalytics", "logLevelStarted", static_cast<Three>(&logLevelStarted));
    Registry::staticOp("CustomAnalytics", "logLevelFailed", static_cast<Two>(&logLevelFailed));
    Registry::staticOp("CustomAnalytics", "logLevelFailed", static_cast<Three>(&logLevelFailed));
    Registry::staticOp("CustomAnalytics", "logLevelCompleted",
                       static_cast<Two>(&logLevelCompleted));
    Registry::staticOp("CustomAnalytics", "logLevelCompleted",
                       static_cast<Three>(&logLevelCompleted));
    Registry::staticOp("CustomAnalytics", "logNotificationOpened", &logNotificationOpened);
    Registry::staticOp("CustomAnalytics", "logDesignEvent", &logDesignEvent);
    Registry::staticOp("CustomAnalytics", "getConsentValue", &getConsentValue);
}

}  // namespace dig
