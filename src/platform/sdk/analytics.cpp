// Sections: state | events | the events table | dependency check | messaging
#include "platform/sdk/analytics.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/engine/log.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_store.h"

namespace dig {

// ---------------------------------------------------------------- state

struct AnalyticsSdk::State {
    // Guards the fields below. It is not recursive, so callbacks have to run with it released:
    // they may call back into the SDK.
    mutable std::mutex m;
    std::vector<std::string> events;
    bool failing = false;
    std::string dependencyStatus = "available";
    // Each thread has to be joined before its object is destroyed, or the program terminates;
    // waitForChecks() and the destructor do that.
    std::vector<std::thread> checks;
    // One counter serves both handler maps, so an id belongs to a single subscriber and
    // unsubscribe() need not know its kind.
    int nextId = 1;
    std::map<int, TokenHandler> tokenHandlers;
    std::map<int, MessageHandler> messageHandlers;

    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    // The table now open, empty while events stay in memory. logEvent() compares it with the
    // wanted file to decide whether to reopen.
    std::string dbFile;
    std::string failedFile;  // a file that would not open; reported once

    // Joins before closing, since a check's continuation may still be logging through this
    // connection.
    ~State() {
        for (auto& t : checks)
            if (t.joinable()) t.join();
        closeDb();
    }
    // The statement goes first: sqlite3_close refuses a connection that still has one. Clearing
    // the handles makes a second call harmless, and clearing dbFile makes the next logEvent() open
    // the table again.
    void closeDb() {
        if (insert) sqlite3_finalize(insert);
        if (db) sqlite3_close(db);
        insert = nullptr;
        db = nullptr;
        dbFile.clear();
    }
};

AnalyticsSdk& AnalyticsSdk::instance() {
    static AnalyticsSdk sdk;
    return sdk;
}

AnalyticsSdk::State& AnalyticsSdk::state() const {
    static State s;
    return s;
}

// ---------------------------------------------------------------- the events table

// Events live beside the saved profile; a profile kept in memory (unit tests) keeps the
// events in memory too.
static std::string wantedEventsFile() {
    // A backend that is not a SqliteStore has no folder to put the table in. Otherwise the table
    // is the profile's neighbour: saves/profile.db gives saves/analytics.sqlite.
    auto* profile = dynamic_cast<SqliteStore*>(&SettingsStore::backend());
    if (!profile) return "";
    return (std::filesystem::path(profile->path()).parent_path() / "analytics.sqlite").string();
}

std::string AnalyticsSdk::eventsFile() const {
    std::lock_guard lock(state().m);
    return state().dbFile;
}

// On false, db may still hold a handle, because SQLite usually returns one even from a failed
// open. The caller reads the error text from it and then has to close it.
static bool openEventsDb(sqlite3*& db, sqlite3_stmt*& insert, const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return false;
    // Rows from earlier runs are kept. An insert gives only the name; the id and the UTC time are
    // filled in by the table, and the growing id is what readEventsTable() sorts by.
    const char* schema =
        "CREATE TABLE IF NOT EXISTS events ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " name TEXT NOT NULL,"
        " logged_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')));";
    if (sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    return sqlite3_prepare_v2(db, "INSERT INTO events (name) VALUES (?1);", -1, &insert, nullptr) ==
           SQLITE_OK;
}

// Uses a read-only connection of its own, so it needs neither the lock nor the SDK's handles and
// creates no file. A missing file or table gives an empty list.
std::vector<std::string> AnalyticsSdk::readEventsTable(const std::string& file) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM events ORDER BY id;", -1, &q, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(q) == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(q, 0);
                int n = sqlite3_column_bytes(q, 0);
                // Built from the byte count, so a name containing a zero byte is not cut short.
                out.emplace_back(reinterpret_cast<const char*>(t), static_cast<size_t>(n));
            }
        }
        // Reached after a failed prepare as well: finalizing a null statement does nothing.
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return out;
}

// ---------------------------------------------------------------- events

void AnalyticsSdk::logEvent(const std::string& name) {
    State& s = state();
    // Held through the table write, so that the table and the list in memory get events from
    // several threads in the same order.
    std::lock_guard lock(s.m);
    // Thrown before anything is stored, so a failed event appears neither in the table nor in
    // events().
    if (s.failing) throw AnalyticsError("analytics SDK: the event " + name + " was not sent");
    std::string file = wantedEventsFile();
    // Checked for each event because the settings backend can change while the program runs. The
    // old table is then closed, and a new one opened if the new backend has a file.
    if (file != s.dbFile) {
        s.closeDb();
        // After a failed open dbFile stays empty, so every later event comes through here again;
        // failedFile keeps it from retrying and logging the same file each time.
        if (!file.empty() && file != s.failedFile) {
            if (openEventsDb(s.db, s.insert, file)) {
                s.dbFile = file;
            } else {
                Log::error("analytics: the events table " + file +
                           " cannot be opened: " + (s.db ? sqlite3_errmsg(s.db) : "out of memory") +
                           "; events are kept in memory");
                // Only after the message above, which still needs the connection for its error
                // text.
                s.closeDb();
                s.failedFile = file;
            }
        }
    }
    if (s.insert) {
        // The name is bound as a parameter, never pasted into the statement.
        sqlite3_reset(s.insert);
        sqlite3_bind_text(s.insert, 1, name.data(), static_cast<int>(name.size()),
                          SQLITE_TRANSIENT);
        // A failed insert is logged but not thrown, and the name still joins the list in memory.
        if (sqlite3_step(s.insert) != SQLITE_DONE)
            Log::error("analytics: the event " + name + " was not stored: " + sqlite3_errmsg(s.db));
        sqlite3_clear_bindings(s.insert);
    }
    s.events.push_back(name);
}

std::vector<std::string> AnalyticsSdk::events() const {
    std::lock_guard lock(state().m);
    return state().events;
}

size_t AnalyticsSdk::eventCount() const {
    std::lock_guard lock(state().m);
    return state().events.size();
}

// mark is an earlier eventCount(). With mark 3 and five events, the ones at 3 and 4 are compared;
// a mark at or past the end finds nothing.
bool AnalyticsSdk::loggedSince(size_t mark, const std::string& name) const {
    std::lock_guard lock(state().m);
    const auto& e = state().events;
    for (size_t i = mark; i < e.size(); ++i)
        if (e[i] == name) return true;
    return false;
}

void AnalyticsSdk::setFailing(bool fail) {
    std::lock_guard lock(state().m);
    state().failing = fail;
}

// ---------------------------------------------------------------- dependency check

void AnalyticsSdk::setDependencyStatus(const std::string& status) {
    std::lock_guard lock(state().m);
    state().dependencyStatus = status;
}

void AnalyticsSdk::checkDependencies(std::function<void(const std::string&)> done) {
    State& s = state();
    std::lock_guard lock(s.m);
    // Copied before the thread starts, so a later setDependencyStatus() does not change a check
    // already under way.
    std::string status = s.dependencyStatus;
    s.checks.emplace_back([status, done = std::move(done)] {
        if (done) done(status);
    });
}

// The threads are moved out under the lock but joined without it: a continuation that subscribes
// or logs needs the lock, and joining while holding it would deadlock. For the same reason a
// continuation must not call this, as it would wait for itself. Checks started after the swap are
// not waited for.
void AnalyticsSdk::waitForChecks() {
    std::vector<std::thread> running;
    {
        std::lock_guard lock(state().m);
        running.swap(state().checks);
    }
    for (auto& t : running)
        if (t.joinable()) t.join();
}

// ---------------------------------------------------------------- messaging

int AnalyticsSdk::subscribeToken(TokenHandler h) {
    std::lock_guard lock(state().m);
    int id = state().nextId++;
    state().tokenHandlers[id] = std::move(h);
    return id;
}

int AnalyticsSdk::subscribeMessages(MessageHandler h) {
    std::lock_guard lock(state().m);
    int id = state().nextId++;
    state().messageHandlers[id] = std::move(h);
    return id;
}

// An unknown id is ignored. A delivery that has already copied its handlers can still call the
// removed one.
void AnalyticsSdk::unsubscribe(int id) {
    std::lock_guard lock(state().m);
    state().tokenHandlers.erase(id);
    state().messageHandlers.erase(id);
}

size_t AnalyticsSdk::subscriberCount() const {
    std::lock_guard lock(state().m);
    return state().tokenHandlers.size() + state().messageHandlers.size();
}

// Handlers are copied under the lock and called without it, on the caller's thread, in the order
// they subscribed. They may therefore subscribe or unsubscribe; the change counts from the next
// delivery.
void AnalyticsSdk::deliverToken(const std::string& sender, const std::string& token) {
    std::vector<TokenHandler> hs;
    {
        std::lock_guard lock(state().m);
        for (auto& [id, h] : state().tokenHandlers)
            hs.push_back(h);
    }
    for (auto& h : hs)
        h(sender, token);
}

void AnalyticsSdk::deliverMessage(const PushMessage& m) {
    std::vector<MessageHandler> hs;
    {
        std::lock_guard lock(state().m);
        for (auto& [id, h] : state().messageHandlers)
            hs.push_back(h);
    }
    for (auto& h : hs)
        h(m.sender, m);
}

// Waits before taking the lock, which running continuations may need. Rows already in the table
// stay on disk. Ids start again at 1, so one kept from before the reset could remove a newer
// subscriber.
void AnalyticsSdk::reset() {
    waitForChecks();
    State& s = state();
    std::lock_guard lock(s.m);
    s.closeDb();
    s.events.clear();
    s.failing = false;
    s.dependencyStatus = "available";
    s.tokenHandlers.clear();
    s.messageHandlers.clear();
    s.failedFile.clear();
    s.nextId = 1;
}

}  // namespace dig
