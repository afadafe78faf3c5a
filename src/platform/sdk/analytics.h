// The analytics and messaging SDK as the game sees it: a local stand-in. Events are names
// without parameters; each is appended to the events table beside the saved profile
// (analytics.sqlite in the data directory, when the profile is a file) and kept in memory
// for tests. The start-up dependency check completes on a worker thread. Failures can be
// injected so that tests can show the facade's guards.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace dig {

class AnalyticsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A push message as the messaging side delivers it.
struct PushMessage {
    std::string sender;
    std::vector<std::pair<std::string, std::string>> data;  // in the order received
    bool notificationOpened = false;                        // opened by tapping its notification
};

class AnalyticsSdk {
  public:
    static AnalyticsSdk& instance();

    // Logs an event by name, exactly as given (blanks included). Throws AnalyticsError when
    // failing is switched on.
    void logEvent(const std::string& name);

    // Events since start-up (or the last reset), oldest first.
    std::vector<std::string> events() const;
    size_t eventCount() const;
    bool loggedSince(size_t mark, const std::string& name) const;

    // The dependency check: completes on a worker thread with "available" or a failure status
    // and runs done there. Whoever passes done keeps it to subscribing handlers and logging.
    void checkDependencies(std::function<void(const std::string& status)> done);
    void waitForChecks();  // joins finished and running checks

    // Messaging handlers (thread-safe; the dependency check's continuation may subscribe).
    using TokenHandler = std::function<void(const std::string& sender, const std::string& token)>;
    using MessageHandler = std::function<void(const std::string& sender, const PushMessage& m)>;
    int subscribeToken(TokenHandler h);
    int subscribeMessages(MessageHandler h);
    void unsubscribe(int id);
    size_t subscriberCount() const;
    // Hands a token or a message to every subscriber (the push stand-in calls these).
    void deliverToken(const std::string& sender, const std::string& token);
    void deliverMessage(const PushMessage& m);

    // Failure injection.
    void setFailing(bool fail);                      // logEvent throws
    void setDependencyStatus(const std::string& s);  // default "available"

    // The events table on disk: the file in use ("" while events stay in memory), and the
    // names stored in a table file, oldest first.
    std::string eventsFile() const;
    static std::vector<std::string> readEventsTable(const std::string& file);

    void reset();  // program-start state (waits for running checks first)

  private:
    AnalyticsSdk() = default;
    struct State;
    State& state() const;
};

}  // namespace dig
