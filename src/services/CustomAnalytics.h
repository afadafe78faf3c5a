// The analytics facade: every analytics event of the game goes through here. An event name
// is built by plain concatenation and sent exactly as built (blanks included, except in the
// operations that replace blanks with "_"), mirrored to the debug log, and no failure of the
// analytics SDK ever reaches the calling script.
#pragma once

#include <string>

#include "state/service_flags.h"

namespace dig {

// Its cached consent `ConsentValue` (-1 until first read): state/service_flags.h.
class CustomAnalytics : public CustomAnalyticsState {
  public:
    // "level_started_" + level + "_" + levelNo, blanks kept. The one the game's scripts use.
    static void logLevelStarted(std::string level, std::string levelNo);
    static void logLevelStarted(std::string world, std::string level, std::string levelNo);
    static void logLevelFailed(std::string level, std::string levelNo);
    static void logLevelFailed(std::string world, std::string level, std::string levelNo);
    static void logLevelCompleted(std::string level, std::string levelNo);
    static void logLevelCompleted(std::string world, std::string level, std::string levelNo);
    static void logNotificationOpened(std::string level);  // "Open_" + level, blanks kept
    static void logDesignEvent(std::string eventName);
    static int getConsentValue();

    // Every blank becomes "_".
    static std::string blankReplaced(std::string text);

    // The operations scenarios call by name.
    static void registerOps();
};

}  // namespace dig
