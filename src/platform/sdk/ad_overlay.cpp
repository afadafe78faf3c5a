/*
 * Shows the ad simulation's state as UI. sync() asks AdMediation which placements are showing,
 * builds the overlay tree the first time there is one, and from then on only rewrites texts and
 * switches the three panels on and off. Clicks travel the other way: the close buttons call
 * AdMediation, and a later sync() hides the panel once its placement reads negative. Both
 * directions meet in one static Parts, which build() fills and sync() reads. The native and icon
 * builders stay outside this: they hang a view under the caller's object and return it.
 */
#include "platform/sdk/internal/ad_overlay.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/link_opener.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/widgets.h"

namespace dig {
namespace {

// Handles to the nodes that change after building. root doubles as the "already built" flag:
// sync() builds while it is empty and uses the other handles unchecked afterwards, so build() has
// to fill all of them.
struct Parts {
    Ref<GameObject> root, banner, interstitial, rewarded;
    Ref<Text> bannerText, bannerTag, interstitialText, rewardedText;
    Ref<Image> rewardedBar;
};
Parts& parts() {
    static Parts p;
    return p;
}

// The pivot is fixed at the centre, so pos shifts the label's middle, and a negative sizeDelta
// trims a stretched label on both sides before the shift.
Text* label(GameObject* parent, const std::string& name, const std::string& text, int size,
            Color color, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 sizeDelta, bool bold) {
    return ui::text(ui::node(parent, name, anchorMin, anchorMax, {0.5f, 0.5f}, pos, sizeDelta),
                    text, size, color, TextAnchor::MiddleCenter, bold);
}

// Run once, from sync(): a second run would overwrite the handles in Parts while the first tree
// still stood. Each panel is left inactive, and sync() switches it on when its placement shows.
void build() {
    Parts& p = parts();
    GameObject* root = createObject("AdOverlay");
    // Parts lives as long as the process, so the tree it points to has to outlive scene changes
    // too.
    dontDestroyOnLoad(root);
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortingOrder = AdOverlay::kSortingOrder;
    p.root = root;

    GameObject* banner =
        ui::node(root, "Banner", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {320, 46});
    ui::image(banner, {0.97f, 0.97f, 0.95f, 1}, "gen:rounded");
    GameObject* tagObj = ui::node(banner, "Tag", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {44, 22});
    ui::image(tagObj, {1.0f, 0.76f, 0.12f, 1}, "gen:rounded");
    p.bannerTag = label(tagObj, "Label", "AD", 13, {0.15f, 0.12f, 0.05f, 1}, {0, 0}, {1, 1}, {0, 0},
                        {0, 0}, true);
    // Keeps the text clear of the tag. On a 320 wide banner it is 320 - 60 = 260 wide with its
    // middle 24 right of centre, so it runs from 54 to 314, while the tag ends at 6 + 44 = 50.
    p.bannerText = label(banner, "Text", "Heavy machines for every site", 15,
                         {0.2f, 0.22f, 0.28f, 1}, {0, 0}, {1, 1}, {24, 0}, {-60, 0}, false);
    banner->setActive(false);
    p.banner = banner;

    GameObject* inter =
        ui::node(root, "Interstitial", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui::image(inter, {0.02f, 0.03f, 0.06f, 0.92f});
    // A click anywhere on it closes it, as the close button does.
    inter->addComponent<Button>()->onClick.addListener(
        [] { AdMediation::instance().closeInterstitial(); });
    GameObject* card =
        ui::node(inter, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {560, 300});
    ui::image(card, {0.16f, 0.38f, 0.66f, 1}, "gen:rounded");
    label(card, "Title", "Sponsored", 40, {1, 1, 1, 1}, {0, 1}, {1, 1}, {0, -50}, {-40, 60}, true);
    // Empty until sync() writes the placement into it, which happens before the panel is switched
    // on.
    p.interstitialText = label(card, "Text", "", 22, {0.9f, 0.94f, 1, 1}, {0, 0.5f}, {1, 0.5f},
                               {0, 0}, {-60, 80}, false);
    GameObject* close = ui::node(inter, "Close", {1, 1}, {1, 1}, {1, 1}, {-16, -16}, {120, 52});
    ui::image(close, {0.9f, 0.9f, 0.9f, 1}, "gen:rounded");
    auto* button = close->addComponent<Button>();
    button->onClick.addListener([] { AdMediation::instance().closeInterstitial(); });
    label(close, "Label", "CLOSE  X", 18, {0.1f, 0.1f, 0.12f, 1}, {0, 0}, {1, 1}, {0, 0}, {0, 0},
          true);
    inter->setActive(false);
    p.interstitial = inter;

    // A rewarded video: it plays its length, then reports "watched to the end"; CLOSE before
    // that stops it without a reward.
    GameObject* video = ui::node(root, "Rewarded", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui::image(video, {0.01f, 0.02f, 0.03f, 0.96f});
    video->addComponent<Button>();  // takes the clicks meant for the game under it
    GameObject* screen =
        ui::node(video, "Screen", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {600, 300});
    ui::image(screen, {0.55f, 0.3f, 0.08f, 1}, "gen:rounded");
    label(screen, "Title", "Rewarded video", 36, {1, 0.9f, 0.6f, 1}, {0, 1}, {1, 1}, {0, -48},
          {-40, 56}, true);
    p.rewardedText = label(screen, "Text", "", 22, {1, 1, 1, 1}, {0, 0.5f}, {1, 0.5f}, {0, -10},
                           {-60, 70}, false);
    GameObject* track = ui::node(screen, "Track", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-80, 14});
    ui::image(track, {0.2f, 0.12f, 0.04f, 1}, "gen:rounded");
    GameObject* bar = ui::node(track, "Bar", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* bi2 = bar->addComponent<Image>();
    bi2->color = {1.0f, 0.76f, 0.12f, 1};
    // The bar covers the whole track; only the fill amount set in sync() shows progress, and it
    // needs the Filled type to have an effect.
    bi2->type = ImageType::Filled;
    p.rewardedBar = bi2;
    GameObject* stop = ui::node(video, "Close", {1, 1}, {1, 1}, {1, 1}, {-16, -16}, {200, 52});
    ui::image(stop, {0.9f, 0.9f, 0.9f, 1}, "gen:rounded");
    // The one control here that ends the video. The backdrop's button has no listener, unlike the
    // interstitial's, so a stray click does not cost the player the reward.
    stop->addComponent<Button>()->onClick.addListener(
        [] { AdMediation::instance().closeRewardedVideo(); });
    label(stop, "Label", "CLOSE (NO REWARD)", 15, {0.1f, 0.1f, 0.12f, 1}, {0, 0}, {1, 1}, {0, 0},
          {0, 0}, true);
    video->setActive(false);
    p.rewarded = video;
}

// Banner positions of the placement configuration, as anchors on the overlay canvas.
void anchorBanner(RectTransform& r, const std::string& position, bool big) {
    // Only a name that begins with "bottom" goes to the lower edge; any other, an empty one
    // included, goes to the top. The side may stand anywhere in the name, and with neither side
    // the banner is centred. "bottom-left" gives {0, 0}, "top" gives {0.5, 1}.
    float x = 0.5f, y = position.rfind("bottom", 0) == 0 ? 0.0f : 1.0f;
    if (position.find("left") != std::string::npos) x = 0;
    if (position.find("right") != std::string::npos) x = 1;
    // With the pivot on the anchor point, the offset below is the gap between the banner's own
    // edge and the canvas edge, whatever the banner's size. That is why its sign flips between
    // left and right and between bottom and top.
    r.anchorMin = r.anchorMax = r.pivot = {x, y};
    r.anchoredPosition = {x == 0 ? 8.0f : x == 1 ? -8.0f : 0.0f, y == 0 ? 4.0f : -4.0f};
    r.sizeDelta = big ? Vec2{300, 60} : Vec2{320, 46};
}

}  // namespace

// The view stretches over the whole panel and takes no clicks of its own: no Button is added here.
GameObject* AdOverlay::buildNativeView(GameObject* panel, int placement) {
    GameObject* view = ui::node(panel, "NativeAd", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui::image(view, {0.96f, 0.95f, 0.9f, 1}, "gen:rounded");
    GameObject* tagObj = ui::node(view, "Tag", {0, 1}, {0, 1}, {0, 1}, {8, -5}, {124, 18});
    ui::image(tagObj, {1.0f, 0.76f, 0.12f, 1}, "gen:rounded");
    label(tagObj, "Label", "AD " + std::to_string(placement) + "  SPONSORED", 11,
          {0.15f, 0.12f, 0.05f, 1}, {0, 0}, {1, 1}, {0, 0}, {0, 0}, true);
    GameObject* pic = ui::node(view, "Picture", {0, 0}, {0, 0}, {0, 0}, {8, 6}, {44, 44});
    ui::image(pic, {0.2f, 0.45f, 0.75f, 1}, "gen:rounded");
    label(pic, "Glyph", "4x4", 16, {1, 1, 1, 1}, {0, 0}, {1, 1}, {0, 0}, {0, 0}, true);
    // Beside the picture, under the tag.
    Text* headline = label(view, "Headline", "Off-road trucks", 15, {0.12f, 0.14f, 0.2f, 1}, {0, 1},
                           {1, 1}, {30, -36}, {-76, 22}, true);
    // label() centres its text, so both lines are set to the left here to start at the same edge
    // beside the picture.
    headline->alignment = TextAnchor::MiddleLeft;
    Text* body = label(view, "Body", "Ad network stand-in", 11, {0.3f, 0.32f, 0.38f, 1}, {0, 1},
                       {1, 1}, {30, -56}, {-76, 18}, false);
    body->alignment = TextAnchor::MiddleLeft;
    return view;
}

// The caller gets the new view back; nothing in Parts refers to it, so sync() neither updates nor
// hides it.
GameObject* AdOverlay::buildIconView(GameObject* icon, int placement, const std::string& link) {
    GameObject* view = ui::node(icon, "IconAd", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui::image(view, {0.95f, 0.42f, 0.16f, 1}, "gen:rounded");
    // The link is captured by value because the click comes long after the caller's string may be
    // gone. With an empty link the button still takes the click but opens nothing.
    view->addComponent<Button>()->onClick.addListener([link] {
        if (!link.empty()) LinkOpener::open(link);
    });
    // The glyph keeps to the upper 65 % of the icon, leaving the bottom for the tag strip, which
    // spans 4 to 22 above the lower edge.
    label(view, "Glyph", "GAME", 15, {1, 1, 1, 1}, {0, 0.35f}, {1, 1}, {0, 0}, {0, 0}, true);
    GameObject* tagObj = ui::node(view, "Tag", {0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-8, 18});
    ui::image(tagObj, {1.0f, 0.76f, 0.12f, 1}, "gen:rounded");
    label(tagObj, "Label", "AD " + std::to_string(placement), 11, {0.15f, 0.12f, 0.05f, 1}, {0, 0},
          {1, 1}, {0, 0}, {0, 0}, true);
    return view;
}

// A negative placement means that kind of ad is not showing. The three kinds are handled
// independently, and each panel's content is written before it is switched on, so it does not
// appear with the text of an earlier ad.
void AdOverlay::sync() {
    AdMediation& sdk = AdMediation::instance();
    int banner = sdk.bannerPlacement(), inter = sdk.interstitialPlacement();
    int video = sdk.rewardedPlaying();
    Parts& p = parts();
    if (!p.root) {
        // Leaves before build(), so no canvas is made until an ad shows.
        if (banner < 0 && inter < 0 && video < 0) return;
        build();
    }
    if (banner >= 0) {
        // Read again on every call while the banner shows, so a new placement with another
        // position moves the existing banner. Positions at a side get the narrower, taller 300 x
        // 60 shape.
        std::string pos = sdk.bannerPosition();
        bool big = pos.find("left") != std::string::npos || pos.find("right") != std::string::npos;
        anchorBanner(*p.banner->getComponent<RectTransform>(), pos, big);
        p.bannerTag->text = "AD " + std::to_string(banner);  // the placement, for testers
    }
    // setActive is called only on a change, not once a frame; the other two panels do the same.
    if (p.banner->activeSelf() != (banner >= 0)) p.banner->setActive(banner >= 0);
    if (inter >= 0)
        p.interstitialText->text =
            "A full-screen ad (placement " + std::to_string(inter) + "). Click to close.";
    if (p.interstitial->activeSelf() != (inter >= 0)) p.interstitial->setActive(inter >= 0);
    if (video >= 0) {
        float left = sdk.rewardedSecondsLeft(), length = sdk.rewardedSeconds();
        // Rounds up, so the countdown does not reach 0 while a noticeable part of a second
        // remains: 4.2 becomes 5.199 and shows 5, while exactly 5.0 becomes 5.999 and also shows
        // 5.
        int whole = static_cast<int>(left + 0.999f);
        p.rewardedText->text = "Placement " + std::to_string(video) + ": the reward in " +
                               std::to_string(whole) + " s";
        // The share already played: 7.5 s left of 30 gives 0.75. A length of zero would divide by
        // zero, so it shows a full bar instead.
        p.rewardedBar->setFillAmount(length > 0 ? 1.0f - left / length : 1.0f);
    }
    if (p.rewarded->activeSelf() != (video >= 0)) p.rewarded->setActive(video >= 0);
}

}  // namespace dig
