// Sections: configuration | requests | operations | notifications | simulation
#include "platform/sdk/ad_mediation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/content_files.h"
#include "platform/engine/content_json.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/sdk/internal/ad_overlay.h"

namespace dig {

// Everything the simulation remembers, kept in one value so that reset() can replace it whole. A
// placement of -1 means that nothing of that kind is shown, and the seconds left beside it count
// only while it is 0 or more.
struct AdMediation::State {
    bool configured = false;
    std::map<int, AdPlacement> placements;
    float rewardedSeconds = 5.0f;      // length of a rewarded video
    float rewardedLoadSeconds = 0.5f;  // time a rewarded video takes to load
    float interstitialSeconds = 4.0f;  // an interstitial closes by itself after this
    std::string rateLink, moreLink;

    std::vector<AdRequest> requests;
    // Request names that throw at any placement, unlike AdPlacement::fail, which makes any request
    // at one placement throw.
    std::set<std::string> failingRequests;
    bool initialised = false, consent = false;
    int banner = -1;
    int interstitial = -1;
    float interstitialLeft = 0;
    int rewarded = -1;
    float rewardedLeft = 0;
    std::map<int, float> loading;  // placement -> seconds left
    // Filled by tick() when a loading time runs out and emptied by showRewardedVideo(); a
    // placement moves from loading to here and is never in both.
    std::set<int> ready;
    Ref<GameObject> listener;
    // The drawn native and icon ads: the view made inside the game's object, by placement.
    struct View {
        Ref<GameObject> target, view;
        int placement;
    };
    std::vector<View> natives, icons;
    std::vector<std::string> pending;  // notifications to deliver
};

// Gives the state without reading the configuration. tick() and the plain queries use it, so
// running frames or looking at what is shown does not touch the file.
AdMediation::State& AdMediation::plainState() {
    static State s;
    return s;
}

AdMediation& AdMediation::instance() {
    static AdMediation sdk;
    return sdk;
}

// ---------------------------------------------------------------- configuration

// Store links are kept as store addresses in the configuration and handed out as https
// addresses of the store's web pages, so that any desktop browser opens them.
static std::string storeToHttps(const std::string& link) {
    const std::string details = "market://details?id=", search = "market://search?q=";
    // rfind with position 0 matches only at the very start, so a store address in the middle of
    // another link is not rewritten. A link of any other kind comes back empty.
    if (link.rfind(details, 0) == 0)
        return "https://play.google.com/store/apps/details?id=" + link.substr(details.size());
    if (link.rfind(search, 0) == 0)
        return "https://play.google.com/store/search?q=" + link.substr(search.size());
    if (link.rfind("https://", 0) == 0) return link;
    return "";
}

// The configuration is read on the first request (or look-up) after start-up, so that a
// frame loop that never asks for an ad never reads it.
AdMediation::State& AdMediation::state() {
    State& s = plainState();
    if (s.configured) return s;
    // Set before the file is read, so a missing or broken file is reported once and not on each
    // call. Only reset() makes the next use read again.
    s.configured = true;
    const char* file = "ads/placements.json";
    auto text = ContentFiles::read(file);
    if (!text) {
        Log::error(std::string(file) + ": missing; every placement shows a bottom banner");
        return s;
    }
    // Checked before parsing: text nested too deeply is reported and never handed to the parser,
    // and all settings keep their defaults.
    if (auto at = jsonTooDeep(*text)) {
        Log::error(std::string(file) + ": " + *at + ": " + jsonTooDeepReason());
        return s;
    }
    try {
        auto j = nlohmann::json::parse(*text);
        // 1e39 seconds read as infinity: an ad that never ends. Such a value keeps its default.
        auto seconds = [&](const char* key, float& out) {
            // A missing key gives the present default back. A value of the wrong type throws and
            // ends the reading in the catch below.
            float v = j.value(key, out);
            if (std::isfinite(v))
                out = v;
            else
                Log::error(std::string(file) + ": /" + key + ": past what a float holds");
        };
        seconds("rewardedSeconds", s.rewardedSeconds);
        seconds("rewardedLoadSeconds", s.rewardedLoadSeconds);
        seconds("interstitialSeconds", s.interstitialSeconds);
        s.rateLink = storeToHttps(j.value("rateLink", std::string()));
        s.moreLink = storeToHttps(j.value("moreLink", std::string()));
        // The list itself and the index of each entry are required; the other fields have
        // defaults. An entry that throws stops the loop, but the times, links and placements read
        // before it stay in force.
        for (const auto& p : j.at("placements")) {
            AdPlacement a;
            a.index = p.at("index").get<int>();
            a.format = p.value("format", a.format);
            a.position = p.value("position", a.position);
            a.fail = p.value("fail", false);
            a.interstitial = p.value("interstitial", true);
            // When an index appears twice, the later entry replaces the earlier one.
            s.placements[a.index] = a;
        }
    } catch (const std::exception& e) {
        Log::error(std::string(file) + ": " + e.what());
    }
    return s;
}

// The pointer leads into the map itself. Adding other placements does not move it, but reset()
// leaves it dangling, so look it up anew instead of keeping it.
const AdPlacement* AdMediation::placement(int index) {
    auto& p = state().placements;
    auto it = p.find(index);
    return it == p.end() ? nullptr : &it->second;
}

void AdMediation::setPlacementFails(int index, bool fail) {
    auto& p = state().placements;
    // A placement the file does not list can be made to fail too; its new entry has the defaults
    // of AdPlacement, a banner at the bottom.
    if (!p.count(index)) p[index].index = index;
    p[index].fail = fail;
}

void AdMediation::setRequestFails(const std::string& name, bool fail) {
    if (fail)
        state().failingRequests.insert(name);
    else
        state().failingRequests.erase(name);
}

void AdMediation::setRewardedSeconds(float seconds) {
    state().rewardedSeconds = seconds;
}
float AdMediation::rewardedSeconds() {
    return state().rewardedSeconds;
}
float AdMediation::interstitialSeconds() {
    return state().interstitialSeconds;
}

// ---------------------------------------------------------------- requests

void AdMediation::request(const std::string& name, int index) {
    State& s = state();
    // Recorded before any failure is thrown, so failed requests show up in requests() as well. The
    // operations call this first, so a throw leaves what is on screen and what is loading
    // unchanged.
    s.requests.push_back({name, index});
    if (s.failingRequests.count(name)) throw AdSdkError("ad SDK: " + name + " failed");
    // Requests without a placement pass -1 and can fail only by name. An index missing from the
    // configuration does not fail here.
    if (index >= 0) {
        const AdPlacement* p = placement(index);
        if (p && p->fail)
            throw AdSdkError("ad SDK: " + name + " failed at placement " + std::to_string(index));
    }
}

// This is the live list, not a copy: it grows with later requests, and references to its elements
// may become invalid when it does.
const std::vector<AdRequest>& AdMediation::requests() const {
    return plainState().requests;
}
size_t AdMediation::requestCount() const {
    return requests().size();
}

// Take requestCount() as the mark before an action and ask afterwards: with a mark of 3 the search
// starts at the fourth request. A negative index accepts any placement.
bool AdMediation::requestedSince(size_t mark, const std::string& name, int index) const {
    const auto& r = requests();
    for (size_t i = mark; i < r.size(); ++i)
        if (r[i].name == name && (index < 0 || r[i].placement == index)) return true;
    return false;
}

// ---------------------------------------------------------------- operations

void AdMediation::initialise(bool consent) {
    request("initialise", -1);
    State& s = state();
    s.initialised = true;
    s.consent = consent;
    // Only queued here; the listener hears of it in a later tick(), not inside this call.
    notify("onAdsInitialization");
}

void AdMediation::loadRewardedVideo(int index) {
    request("load-rewarded", index);
    State& s = state();
    // Asking again while the video loads or is ready changes nothing. Restarting the countdown
    // would let a game that asks each frame put off the end of loading forever.
    if (!s.ready.count(index) && !s.loading.count(index)) s.loading[index] = s.rewardedLoadSeconds;
}

bool AdMediation::isRewardedVideoReady(int index) {
    request("is-rewarded-ready", index);
    return state().ready.count(index) > 0;
}

void AdMediation::showRewardedVideo(int index) {
    request("show-rewarded", index);
    State& s = state();
    // The request is already recorded, but without a loaded video, or during another one, nothing
    // starts and no notification is queued.
    if (!s.ready.count(index) || s.rewarded >= 0) return;  // nothing loaded, or one is playing
    s.ready.erase(index);  // a video is watched once; the game loads the next one
    s.rewarded = index;
    s.rewardedLeft = s.rewardedSeconds;
    notify("onRewardedVideoAdShown");
}

void AdMediation::showBanner(int index) {
    request("show-banner", index);
    // There is a single banner: a new one replaces the last, and hideBanner() needs no index.
    state().banner = index;
}

void AdMediation::hideBanner() {
    request("hide-banner", -1);
    state().banner = -1;
}

void AdMediation::showInterstitial(int index) {
    request("show-interstitial", index);
    const AdPlacement* p = placement(index);
    // An unfilled interstitial is no error: the request is recorded, nothing is shown and the
    // listener hears nothing. A placement missing from the configuration counts as filled.
    if (p && !p->interstitial) return;  // the network fills none for this screen
    State& s = state();
    s.interstitial = index;
    s.interstitialLeft = s.interstitialSeconds;
    notify("onInterstitialAdShown");
}

// A view already shown in the same object is kept, so asking twice draws one ad.
static void showView(std::vector<AdMediation::State::View>& views, GameObject* target, int index,
                     const std::function<GameObject*()>& build) {
    // Entries whose view or target no longer exists are dropped first, so the search below
    // compares only living targets.
    std::erase_if(views, [](const auto& v) { return !v.view || !v.target; });
    if (!target) return;
    for (auto& v : views)
        if (v.target.get() == target) {
            // The kept view takes over the new index, so a later hide has to name this placement
            // and not the one it was first shown for.
            v.placement = index;
            return;
        }
    // build() runs only here, so no second view is made for an object that already has one.
    views.push_back({target, build(), index});
}

static void removeViews(std::vector<AdMediation::State::View>& views, GameObject* target,
                        int index) {
    std::erase_if(views, [&](const auto& v) {
        bool gone = !v.view || !v.target;
        // A null target matches any object: hideNativeAd() clears the placement in all panels,
        // while removeIconAd() with an icon touches that one alone.
        bool match = (target ? v.target.get() == target : true) && v.placement == index;
        // The view is destroyed before its entry goes, since the entry holds the reference used to
        // reach it. Entries already gone are only removed from the list, whatever their placement.
        if (!gone && match) destroy(v.view.get());
        return gone || match;
    });
}

void AdMediation::showNativeAd(GameObject* panel, int index) {
    request("show-native", index);
    showView(state().natives, panel, index,
             [&] { return AdOverlay::buildNativeView(panel, index); });
    notify("onNativeAdLoaded");
}

void AdMediation::hideNativeAd(int index) {
    request("hide-native", index);
    removeViews(state().natives, nullptr, index);
}

void AdMediation::showIconAd(GameObject* icon, int index) {
    request("show-icon", index);
    // A copy that lives until the end of this call; the builder below captures it by reference,
    // which works because showView() runs it at once and does not store it.
    std::string link = state().moreLink;
    showView(state().icons, icon, index,
             [&] { return AdOverlay::buildIconView(icon, index, link); });
}

void AdMediation::removeIconAd(GameObject* icon, int index) {
    request("hide-icon", index);
    removeViews(state().icons, icon, index);
}

int AdMediation::nativeAdsShown() const {
    int n = 0;
    // Each true condition adds 1. A view already destroyed but still referenced is not counted, so
    // the number is right straight after a hide.
    for (const auto& v : plainState().natives)
        n += v.view && v.target && !v.view->isDestroyed();
    return n;
}
int AdMediation::iconAdsShown() const {
    int n = 0;
    for (const auto& v : plainState().icons)
        n += v.view && v.target && !v.view->isDestroyed();
    return n;
}

std::string AdMediation::rateLink() {
    request("rate-link", -1);
    return state().rateLink;
}

std::string AdMediation::moreGamesLink() {
    request("more-link", -1);
    return state().moreLink;
}

int AdMediation::bannerPlacement() const {
    return plainState().banner;
}
std::string AdMediation::bannerPosition() const {
    // placement() is not const because it may read the configuration first. That happens only
    // while a banner is shown, as the check for a negative index returns before it.
    auto* self = const_cast<AdMediation*>(this);
    int b = plainState().banner;
    if (b < 0) return "";
    const AdPlacement* p = self->placement(b);
    return p ? p->position : "bottom";
}
int AdMediation::interstitialPlacement() const {
    return plainState().interstitial;
}
int AdMediation::rewardedPlaying() const {
    return plainState().rewarded;
}
bool AdMediation::consentGiven() const {
    return plainState().consent;
}
bool AdMediation::initialised() const {
    return plainState().initialised;
}

void AdMediation::closeInterstitial() {
    // The time left need not be cleared: tick() looks at it only while a placement is set, and the
    // next interstitial sets it anew.
    plainState().interstitial = -1;
}

float AdMediation::rewardedSecondsLeft() const {
    return plainState().rewarded >= 0 ? plainState().rewardedLeft : 0.0f;
}

void AdMediation::closeRewardedVideo() {
    State& s = plainState();
    if (s.rewarded < 0) return;
    Log::debug("ad SDK: rewarded video " + std::to_string(s.rewarded) + " closed before its end");
    // Clearing the placement here keeps tick() from reaching the end of the video, the only place
    // that queues the completion. The video was used up when it was shown and has to be loaded
    // again.
    s.rewarded = -1;
}

// ---------------------------------------------------------------- notifications

void AdMediation::setListener(GameObject* obj) {
    plainState().listener = obj;
}
GameObject* AdMediation::listener() const {
    return plainState().listener.get();
}

void AdMediation::notify(const std::string& handler) {
    // Equal names are not merged: a handler queued twice is called twice, in the order of
    // queueing.
    plainState().pending.push_back(handler);
}

// ---------------------------------------------------------------- simulation

void AdMediation::tick(float dt) {
    State& s = plainState();
    for (auto it = s.loading.begin(); it != s.loading.end();) {
        it->second -= dt;
        if (it->second <= 0) {
            s.ready.insert(it->first);
            // erase() returns the next element, so the loop steps forward by itself only when
            // nothing was removed.
            it = s.loading.erase(it);
        } else {
            ++it;
        }
    }
    // The time is subtracted only while an interstitial is shown, because && stops at the first
    // false part. From 4 seconds with frames of 0.5 it closes in the eighth tick.
    if (s.interstitial >= 0 && (s.interstitialLeft -= dt) <= 0) s.interstitial = -1;
    if (s.rewarded >= 0 && (s.rewardedLeft -= dt) <= 0) {
        s.rewarded = -1;
        // Queued before the list is taken below, so the completion is delivered in this same tick.
        notify("onRewardedVideoAdCompleted");  // watched to the end
    }

    // Delivered by handler name to every component of the listener that has such an
    // operation, as the real SDK sends its messages to a named scene object.
    std::vector<std::string> due;
    // Taking the whole list first lets a handler call the SDK again: what it queues lands in the
    // emptied pending list and waits for the next tick, and the loop's own list does not change
    // under it.
    due.swap(s.pending);
    for (const std::string& handler : due) {
        // Looked up again for each notification, since a handler may have changed the listener.
        // Without a listener the notification is lost, as it has already left the queue.
        GameObject* target = s.listener.get();
        if (!target) continue;
        for (const auto& c : target->components()) {
            if (c->isDestroyed() || !c->type() || !c->type()->findOp(handler)) continue;
            std::string error;
            // A handler that fails is logged, and the remaining components and notifications still
            // get their turn.
            if (!Registry::invoke(*c, handler, {}, &error))
                Log::error("ad SDK: " + handler + ": " + error);
        }
    }
}

void AdMediation::reset() {
    State& s = plainState();
    // Also clears configured, so the file is read again on next use, and drops the recorded
    // requests, injected failures, listener and undelivered notifications. Marks taken from
    // requestCount() before this no longer fit.
    s = State{};
}

}  // namespace dig
