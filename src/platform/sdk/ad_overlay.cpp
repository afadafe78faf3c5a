#include "platform/sdk/internal/ad_overlay.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/link_opener.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace dig {
namespace {

struct Parts {
    Ref<GameObject> root, banner, interstitial, rewarded;
    Ref<Text> bannerText, bannerTag, interstitialText, rewardedText;
    Ref<Image> rewardedBar;
};
Parts& parts() {
    static Parts p;
    return p;
}

GameObject* child(GameObject* parent, const std::string& name) {
    GameObject* o = createObject(name);
    o->transform().setParent(&parent->transform(), false);
    return o;
}

RectTransform* place(GameObject* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos,
                     Vec2 size) {
    auto* r = o->addComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return r;
}

Text* label(GameObject* parent, const std::string& name, const std::string& text, int size,
            Color color, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 sizeDelta, bool bold) {
    GameObject* o = child(parent, name);
    place(o, anchorMin, anchorMax, {0.5f, 0.5f}, pos, sizeDelta);
    auto* t = o->addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    t->bold = bold;
    return t;
}

void build() {
    Parts& p = parts();
    GameObject* root = createObject("AdOverlay");
    dontDestroyOnLoad(root);
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortingOrder = AdOverlay::kSortingOrder;
    p.root = root;

    GameObject* banner = child(root, "Banner");
    place(banner, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {320, 46});
    auto* bi = banner->addComponent<Image>();
    bi->color = {0.97f, 0.97f, 0.95f, 1};
    bi->sprite = "gen:rounded";
    GameObject* tagObj = child(banner, "Tag");
    place(tagObj, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {44, 22});
    auto* tag = tagObj->addComponent<Image>();
    tag->color = {1.0f, 0.76f, 0.12f, 1};
    tag->sprite = "gen:rounded";
    p.bannerTag = label(tagObj, "Label", "AD", 13, {0.15f, 0.12f, 0.05f, 1}, {0, 0}, {1, 1}, {0, 0},
                        {0, 0}, true);
    p.bannerText = label(banner, "Text", "Heavy machines for every site", 15,
                         {0.2f, 0.22f, 0.28f, 1}, {0, 0}, {1, 1}, {24, 0}, {-60, 0}, false);
    banner->setActive(false);
    p.banner = banner;

    GameObject* inter = child(root, "Interstitial");
    place(inter, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    inter->addComponent<Image>()->color = {0.02f, 0.03f, 0.06f, 0.92f};
    // A click anywhere on it closes it, as the close button does.
    inter->addComponent<Button>()->onClick.addListener(
        [] { AdMediation::instance().closeInterstitial(); });
    GameObject* card = child(inter, "Card");
    place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {560, 300});
    auto* ci = card->addComponent<Image>();
    ci->color = {0.16f, 0.38f, 0.66f, 1};
    ci->sprite = "gen:rounded";
    label(card, "Title", "Sponsored", 40, {1, 1, 1, 1}, {0, 1}, {1, 1}, {0, -50}, {-40, 60}, true);
    p.interstitialText = label(card, "Text", "", 22, {0.9f, 0.94f, 1, 1}, {0, 0.5f}, {1, 0.5f},
                               {0, 0}, {-60, 80}, false);
    GameObject* close = child(inter, "Close");
    place(close, {1, 1}, {1, 1}, {1, 1}, {-16, -16}, {120, 52});
    auto* xi = close->addComponent<Image>();
    xi->color = {0.9f, 0.9f, 0.9f, 1};
    xi->sprite = "gen:rounded";
    auto* button = close->addComponent<Button>();
    button->onClick.addListener([] { AdMediation::instance().closeInterstitial(); });
    label(close, "Label", "CLOSE  X", 18, {0.1f, 0.1f, 0.12f, 1}, {0, 0}, {1, 1}, {0, 0}, {0, 0},
          true);
    inter->setActive(false);
    p.interstitial = inter;

    // A rewarded video: it plays its length, then reports "watched to the end"; CLOSE before
    // that stops it without a reward.
    GameObject* video = child(root, "Rewarded");
    place(video, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    video->addComponent<Image>()->color = {0.01f, 0.02f, 0.03f, 0.96f};
    video->addComponent<Button>();  // takes the clicks meant for the game under it
    GameObject* screen = child(video, "Screen");
    place(screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {600, 300});
    auto* si = screen->addComponent<Image>();
    si->color = {0.55f, 0.3f, 0.08f, 1};
    si->sprite = "gen:rounded";
    label(screen, "Title", "Rewarded video", 36, {1, 0.9f, 0.6f, 1}, {0, 1}, {1, 1}, {0, -48},
          {-40, 56}, true);
    p.rewardedText = label(screen, "Text", "", 22, {1, 1, 1, 1}, {0, 0.5f}, {1, 0.5f}, {0, -10},
                           {-60, 70}, false);
    GameObject* track = child(screen, "Track");
    place(track, {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-80, 14});
    auto* ti = track->addComponent<Image>();
    ti->color = {0.2f, 0.12f, 0.04f, 1};
    ti->sprite = "gen:rounded";
    GameObject* bar = child(track, "Bar");
    place(bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* bi2 = bar->addComponent<Image>();
    bi2->color = {1.0f, 0.76f, 0.12f, 1};
    bi2->type = ImageType::Filled;
    p.rewardedBar = bi2;
    GameObject* stop = child(video, "Close");
    place(stop, {1, 1}, {1, 1}, {1, 1}, {-16, -16}, {200, 52});
    auto* stopImage = stop->addComponent<Image>();
    stopImage->color = {0.9f, 0.9f, 0.9f, 1};
    stopImage->sprite = "gen:rounded";
    stop->addComponent<Button>()->onClick.addListener(
        [] { AdMediation::instance().closeRewardedVideo(); });
    label(stop, "Label", "CLOSE (NO REWARD)", 15, {0.1f, 0.1f, 0.12f, 1}, {0, 0}, {1, 1}, {0, 0},
          {0, 0}, true);
    video->setActive(false);
    p.rewarded = video;
}

// Banner positions of the placement configuration, as anchors on the overlay canvas.
void anchorBanner(RectTransform& r, const std::string& position, bool big) {
    float x = 0.5f, y = position.rfind("bottom", 0) == 0 ? 0.0f : 1.0f;
    if (position.find("left") != std::string::npos) x = 0;
    if (position.find("right") != std::string::npos) x = 1;
    r.anchorMin = r.anchorMax = r.pivot = {x, y};
    r.anchoredPosition = {x == 0 ? 8.0f : x == 1 ? -8.0f : 0.0f, y == 0 ? 4.0f : -4.0f};
    r.sizeDelta = big ? Vec2{300, 60} : Vec2{320, 46};
}

}  // namespace

GameObject* AdOverlay::buildNativeView(GameObject* panel, int placement) {
    GameObject* view = child(panel, "NativeAd");
    place(view, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* back = view->addComponent<Image>();
    back->color = {0.96f, 0.95f, 0.9f, 1};
    back->sprite = "gen:rounded";
    GameObject* tagObj = child(view, "Tag");
    place(tagObj, {0, 1}, {0, 1}, {0, 1}, {8, -5}, {124, 18});
    auto* tag = tagObj->addComponent<Image>();
    tag->color = {1.0f, 0.76f, 0.12f, 1};
    tag->sprite = "gen:rounded";
    label(tagObj, "Label", "AD " + std::to_string(placement) + "  SPONSORED", 11,
          {0.15f, 0.12f, 0.05f, 1}, {0, 0}, {1, 1}, {0, 0}, {0, 0}, true);
    GameObject* pic = child(view, "Picture");
    place(pic, {0, 0}, {0, 0}, {0, 0}, {8, 6}, {44, 44});
    auto* pi = pic->addComponent<Image>();
    pi->color = {0.2f, 0.45f, 0.75f, 1};
    pi->sprite = "gen:rounded";
    label(pic, "Glyph", "4x4", 16, {1, 1, 1, 1}, {0, 0}, {1, 1}, {0, 0}, {0, 0}, true);
    // Beside the picture, under the tag.
    Text* headline = label(view, "Headline", "Off-road trucks", 15, {0.12f, 0.14f, 0.2f, 1}, {0, 1},
                           {1, 1}, {30, -36}, {-76, 22}, true);
    headline->alignment = TextAnchor::MiddleLeft;
    Text* body = label(view, "Body", "Ad network stand-in", 11, {0.3f, 0.32f, 0.38f, 1}, {0, 1},
                       {1, 1}, {30, -56}, {-76, 18}, false);
    body->alignment = TextAnchor::MiddleLeft;
    return view;
}

GameObject* AdOverlay::buildIconView(GameObject* icon, int placement, const std::string& link) {
    GameObject* view = child(icon, "IconAd");
    place(view, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* back = view->addComponent<Image>();
    back->color = {0.95f, 0.42f, 0.16f, 1};
    back->sprite = "gen:rounded";
    view->addComponent<Button>()->onClick.addListener([link] {
        if (!link.empty()) LinkOpener::open(link);
    });
    label(view, "Glyph", "GAME", 15, {1, 1, 1, 1}, {0, 0.35f}, {1, 1}, {0, 0}, {0, 0}, true);
    GameObject* tagObj = child(view, "Tag");
    place(tagObj, {0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-8, 18});
    auto* tag = tagObj->addComponent<Image>();
    tag->color = {1.0f, 0.76f, 0.12f, 1};
    tag->sprite = "gen:rounded";
    label(tagObj, "Label", "AD " + std::to_string(placement), 11, {0.15f, 0.12f, 0.05f, 1}, {0, 0},
          {1, 1}, {0, 0}, {0, 0}, true);
    return view;
}

void AdOverlay::sync() {
    AdMediation& sdk = AdMediation::instance();
    int banner = sdk.bannerPlacement(), inter = sdk.interstitialPlacement();
    int video = sdk.rewardedPlaying();
    Parts& p = parts();
    if (!p.root) {
        if (banner < 0 && inter < 0 && video < 0) return;
        build();
    }
    if (banner >= 0) {
        std::string pos = sdk.bannerPosition();
        bool big = pos.find("left") != std::string::npos || pos.find("right") != std::string::npos;
        anchorBanner(*p.banner->getComponent<RectTransform>(), pos, big);
        p.bannerTag->text = "AD " + std::to_string(banner);  // the placement, for testers
    }
    if (p.banner->activeSelf() != (banner >= 0)) p.banner->setActive(banner >= 0);
    if (inter >= 0)
        p.interstitialText->text =
            "A full-screen ad (placement " + std::to_string(inter) + "). Click to close.";
    if (p.interstitial->activeSelf() != (inter >= 0)) p.interstitial->setActive(inter >= 0);
    if (video >= 0) {
        float left = sdk.rewardedSecondsLeft(), length = sdk.rewardedSeconds();
        int whole = static_cast<int>(left + 0.999f);
        p.rewardedText->text = "Placement " + std::to_string(video) + ": the reward in " +
                               std::to_string(whole) + " s";
        p.rewardedBar->setFillAmount(length > 0 ? 1.0f - left / length : 1.0f);
    }
    if (p.rewarded->activeSelf() != (video >= 0)) p.rewarded->setActive(video >= 0);
}

}  // namespace dig
