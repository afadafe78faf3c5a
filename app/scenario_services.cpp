// Scenario expectations of the service stand-ins: analytics events and ad-SDK requests
// since the last mark.
#include <string>

#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/analytics.h"
#include "scenario_runner.h"

namespace dig {

// Lets scenario scripts deliver push messages and check which analytics events and ad requests
// came after the last mark. The mark hook stores the current length of both logs, and the
// expectations use those counts as the index of the first newer entry. With a mark of 2 and 4
// logged events, entries 2 and 3 are examined. The two text helpers list those same entries, so an
// expectation's message shows what was recorded in that span.
static std::string lastEvents(size_t mark) {
    auto ev = AnalyticsSdk::instance().events();
    if (ev.size() <= mark) return "no events since the mark";
    std::string out;
    for (size_t i = mark; i < ev.size(); ++i)
        out += (out.empty() ? "\"" : ", \"") + ev[i] + "\"";
    return out;
}

// Entries are joined with commas, and a negative placement is left out: "show" with 2 and "load"
// with -1 give "show 2, load".
static std::string lastRequests(size_t mark) {
    const auto& r = AdMediation::instance().requests();
    if (r.size() <= mark) return "no ad requests since the mark";
    std::string out;
    for (size_t i = mark; i < r.size(); ++i) {
        out += out.empty() ? "" : ", ";
        out += r[i].name;
        if (r[i].placement >= 0) out += " " + std::to_string(r[i].placement);
    }
    return out;
}

// "push SENDER opened|received [KEY=VALUE]...": a message handed to the messaging
// subscribers, after the start-up check's continuation has run.
static void push(ScenarioContext& ctx, const std::vector<std::string>& a) {
    // The size test comes first because a[2] exists only with three or more words.
    if (a.size() < 3 || (a[2] != "opened" && a[2] != "received"))
        ctx.error("push needs SENDER opened|received [KEY=VALUE]...");
    PushMessage m;
    m.sender = a[1];
    m.notificationOpened = a[2] == "opened";
    for (size_t i = 3; i < a.size(); ++i) {
        // Splits at the first '=' only, so "k=a=b" gives key "k" and value "a=b". "k=" gives an
        // empty value, while "=v" is refused.
        size_t eq = a[i].find('=');
        if (eq == std::string::npos || eq == 0) ctx.error("push: data is KEY=VALUE, got " + a[i]);
        m.data.emplace_back(a[i].substr(0, eq), a[i].substr(eq + 1));
    }
    AnalyticsSdk::instance().waitForChecks();
    AnalyticsSdk::instance().deliverMessage(m);
}

void registerServicesScenarioCommands(ScenarioRunner& runner) {
    runner.addCommand("push", push);
    runner.addMarkHook([](ScenarioContext& ctx) {
        ctx.marks["event"] = AnalyticsSdk::instance().eventCount();
        ctx.marks["ad"] = AdMediation::instance().requestCount();
    });
    // The whole name is compared, blanks included: quote names that have them.
    runner.addExpectation("event", [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 3) ctx.error("expect event needs NAME (quote it when it has blanks)");
        size_t mark = ctx.marks["event"];
        ctx.expect(AnalyticsSdk::instance().loggedSince(mark, a[2]), "event \"" + a[2] + "\"",
                   lastEvents(mark));
    });
    runner.addExpectation("no-event", [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 3) ctx.error("expect no-event needs NAME (quote it when it has blanks)");
        size_t mark = ctx.marks["event"];
        ctx.expect(!AnalyticsSdk::instance().loggedSince(mark, a[2]), "no event \"" + a[2] + "\"",
                   lastEvents(mark));
    });
    runner.addExpectation("ad", [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 3 && a.size() != 4) ctx.error("expect ad needs REQUEST [PLACEMENT]");
        // -1 means no placement was given; a typed one can't collide with it, since negatives are
        // refused below.
        int placement = -1;
        if (a.size() == 4) {
            char* end = nullptr;
            long p = std::strtol(a[3].c_str(), &end, 10);
            // The empty text needs its own test: strtol leaves end on the terminator there, just
            // as after a full number. "3x" stops at the x and is refused.
            if (a[3].empty() || *end != '\0' || p < 0)
                ctx.error("expect ad: the placement must be a whole number, got " + a[3]);
            placement = static_cast<int>(p);
        }
        size_t mark = ctx.marks["ad"];
        std::string want = "ad request " + a[2] + (placement >= 0 ? " " + a[3] : "");
        ctx.expect(AdMediation::instance().requestedSince(mark, a[2], placement), want,
                   lastRequests(mark));
    });
}

}  // namespace dig
