/*
 * Converts a banner side to and from its scene name and turns it into the matching banner call.
 */
#include "services/BannerPostion.h"

#include "services/QuenzarAds.h"

namespace dig {

const char* enumName(BannerPostion v) {
    return v == BannerPostion::TopRight ? "TopRight" : "TopLeft";
}

// Names match exactly, case included; an unknown one leaves `out` as it was.
bool enumFromName(const std::string& s, BannerPostion& out) {
    if (s == "TopLeft") {
        out = BannerPostion::TopLeft;
        return true;
    }
    if (s == "TopRight") {
        out = BannerPostion::TopRight;
        return true;
    }
    return false;
}

void showBigBanner(QuenzarAds& ads, BannerPostion where) {
    if (where == BannerPostion::TopRight)
        ads.ShowBigBannerTopRight();
    else
        ads.ShowBigBannerTopLeft();
}

}  // namespace dig
