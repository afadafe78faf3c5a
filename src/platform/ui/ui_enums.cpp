/*
 * Converts the widget enumerations to and from their names, with one table of names for each. A
 * name's position in its table is the enumerator's value, so the tables must follow the order of
 * the declarations in the header. The public overloads only choose the table; two templates do the
 * work and take the length from the array itself.
 */
#include "platform/ui/ui_enums.h"

namespace dig {

namespace {
const char* const kAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                "MiddleLeft", "MiddleCenter", "MiddleRight",
                                "LowerLeft",  "LowerCenter",  "LowerRight"};
const char* const kTypes[] = {"Simple", "Sliced", "Tiled", "Filled"};
const char* const kFills[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
const char* const kDirs[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};

template <class E, size_t N>
bool lookup(const char* const (&names)[N], const std::string& s, E& out) {
    // The match is exact, case included: "MiddleCenter" is found at index 4. On failure the output
    // is left untouched, so a field keeps its earlier value.
    for (size_t i = 0; i < N; ++i)
        if (s == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}
template <class E, size_t N>
const char* nameOf(const char* const (&names)[N], E v) {
    // A negative value becomes a huge size_t, so the one comparison covers both ends.
    size_t i = static_cast<size_t>(v);
    return i < N ? names[i] : "?";
}
}  // namespace

const char* enumName(TextAnchor v) {
    return nameOf(kAnchors, v);
}
const char* enumName(ImageType v) {
    return nameOf(kTypes, v);
}
const char* enumName(FillMethod v) {
    return nameOf(kFills, v);
}
const char* enumName(SliderDirection v) {
    return nameOf(kDirs, v);
}
bool enumFromName(const std::string& s, TextAnchor& o) {
    return lookup(kAnchors, s, o);
}
bool enumFromName(const std::string& s, ImageType& o) {
    return lookup(kTypes, s, o);
}
bool enumFromName(const std::string& s, FillMethod& o) {
    return lookup(kFills, s, o);
}
bool enumFromName(const std::string& s, SliderDirection& o) {
    return lookup(kDirs, s, o);
}

}  // namespace dig
