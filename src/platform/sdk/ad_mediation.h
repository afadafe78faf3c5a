// The ad-mediation SDK as the game sees it: a local simulation that stands in for an outside
// ad network. Every request carries a placement index; content/ads/placements.json says what
// each placement shows (format, screen position, whether it fails). Every request is recorded
// under its request name ("show-banner", ...) so that tests can see what the game asked for.
// Banners and interstitials appear as overlays in the window (ad_overlay.h); notifications
// ("onInterstitialAdShown", ...) are delivered by handler name to the components of the
// listener object, between frames on the main thread.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace dig {

class GameObject;

// What the game asked the SDK for. placement is -1 for requests that have none.
struct AdRequest {
    std::string name;
    int placement = -1;
    bool operator==(const AdRequest&) const = default;
};

// One entry of the placement configuration.
struct AdPlacement {
    int index = 0;
    std::string format = "banner";    // banner, interstitial, rewarded, native, icon
    std::string position = "bottom";  // top, bottom, top-left, top-right, bottom-left, bottom-right
    bool fail = false;                // every request at this placement throws
    bool interstitial = true;         // an interstitial asked for here is shown (filled)
};

// A failure inside the SDK (a placement configured to fail, or one injected by a test).
class AdSdkError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class AdMediation {
  public:
    static AdMediation& instance();

    // The operations of the SDK. Each records its request first, then throws AdSdkError when
    // the request fails, else takes effect.
    void initialise(bool consent);
    void loadRewardedVideo(int placement);
    bool isRewardedVideoReady(int placement);
    void showRewardedVideo(int placement);
    void showBanner(int placement);
    void hideBanner();
    void showInterstitial(int placement);
    void showNativeAd(GameObject* panel, int placement);
    void hideNativeAd(int placement);
    void showIconAd(GameObject* icon, int placement);
    void removeIconAd(GameObject* icon, int placement);
    std::string rateLink();       // an https address of the store page
    std::string moreGamesLink();  // an https address of the maker's page in the store

    // Notifications go to this object's components by handler name (none: dropped).
    void setListener(GameObject* obj);
    GameObject* listener() const;

    // What is on screen.
    int bannerPlacement() const;         // -1 while no banner is shown
    std::string bannerPosition() const;  // the shown banner's position, "" when none
    int interstitialPlacement() const;   // -1 while no interstitial is shown
    int rewardedPlaying() const;         // placement of the video being watched, -1 when none
    float rewardedSecondsLeft() const;   // of the video being watched
    int nativeAdsShown() const;          // native ads drawn in the game's panels now
    int iconAdsShown() const;            // icon ads drawn on the game's objects now
    bool consentGiven() const;
    bool initialised() const;
    void closeInterstitial();  // the player closed it (click)
    // The player closed the video before its end: it stops, and no completion is reported.
    void closeRewardedVideo();

    // Requests since start-up (or the last reset).
    const std::vector<AdRequest>& requests() const;
    size_t requestCount() const;
    bool requestedSince(size_t mark, const std::string& name, int placement) const;  // -1: any

    // Configuration and failure injection for tests.
    const AdPlacement* placement(int index);
    void setPlacementFails(int index, bool fail);
    void setRequestFails(const std::string& requestName, bool fail);
    void setRewardedSeconds(float seconds);
    float rewardedSeconds();
    float interstitialSeconds();

    // Advances the simulation by real seconds and delivers due notifications (the sdk
    // subsystem calls this once a frame).
    void tick(float realSeconds);
    void reset();  // program-start state; the configuration is read again on next use

    struct State;

  private:
    AdMediation() = default;
    State& state();              // with the configuration read
    static State& plainState();  // as it is
    void request(const std::string& name, int placement);
    void notify(const std::string& handler);
};

}  // namespace dig
