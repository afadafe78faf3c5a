// Enumerations of the widgets, written by name in scene files ("alignment": "MiddleCenter")
// or by number.
#pragma once

#include <string>

#include "platform/engine/reflection.h"

namespace dig {

// clang-format off
enum class TextAnchor {
    // The values run row by row, three to a row: value / 3 is the row from the top and value % 3
    // the column from the left. LowerCenter is 7, which gives row 2, column 1.
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
// clang-format on
enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

const char* enumName(TextAnchor v);
const char* enumName(ImageType v);
const char* enumName(FillMethod v);
const char* enumName(SliderDirection v);
bool enumFromName(const std::string& s, TextAnchor& out);
bool enumFromName(const std::string& s, ImageType& out);
bool enumFromName(const std::string& s, FillMethod& out);
bool enumFromName(const std::string& s, SliderDirection& out);

// Lets reflection treat an enumeration as a string field that also accepts numbers. Count is the
// bound for those numbers, so a new enumerator needs a larger Count below as well as a name in its
// table.
template <class E, int Count>
struct NamedEnumTraits {
    static constexpr FieldKind kind = FieldKind::String;
    static Value get(const E& e) { return std::string(enumName(e)); }
    static bool set(E& e, const Value& v) {
        // A string is settled by name alone: "3" fails here and is not tried as a number.
        if (v.is<std::string>()) return enumFromName(v.as<std::string>(), e);
        int i;
        // Checked before the cast, so ImageType takes 3 as Filled and refuses 4, leaving the field
        // as it was.
        if (!v.toInt(i) || i < 0 || i >= Count) return false;
        e = static_cast<E>(i);
        return true;
    }
};
template <>
struct FieldTraits<TextAnchor, void> : NamedEnumTraits<TextAnchor, 9> {};
template <>
struct FieldTraits<ImageType, void> : NamedEnumTraits<ImageType, 4> {};
template <>
struct FieldTraits<FillMethod, void> : NamedEnumTraits<FillMethod, 5> {};
template <>
struct FieldTraits<SliderDirection, void> : NamedEnumTraits<SliderDirection, 4> {};

}  // namespace dig
