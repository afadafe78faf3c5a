// Which big banner a screen's ad trigger asks for: the top-left one (placement 1) or the
// top-right one (placement 0). It names the banner operation, not a placement index.
#pragma once

#include <string>

#include "platform/engine/reflection.h"

namespace dig {

class QuenzarAds;

enum class BannerPostion { TopLeft = 0, TopRight = 1 };

const char* enumName(BannerPostion v);
bool enumFromName(const std::string& s, BannerPostion& out);

// ShowBigBannerTopRight for TopRight, ShowBigBannerTopLeft otherwise.
void showBigBanner(QuenzarAds& ads, BannerPostion where);

// Written in scenes as "TopLeft" / "TopRight" (or 0 / 1).
template <>
struct FieldTraits<BannerPostion, void> {
    static constexpr FieldKind kind = FieldKind::String;
    static Value get(const BannerPostion& e) { return std::string(enumName(e)); }
    static bool set(BannerPostion& e, const Value& v) {
        if (v.is<std::string>()) return enumFromName(v.as<std::string>(), e);
        int i;
        if (!v.toInt(i) || i < 0 || i > 1) return false;
        e = static_cast<BannerPostion>(i);
        return true;
    }
};

}  // namespace dig
