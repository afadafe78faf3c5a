// A picture by name, for images and immediate-mode GUI drawing: a packaged picture
// (content/pictures/NAME.png) or a generated one ("gen:NAME", drawn by the renderer; see
// docs/ui.md for the list). The size is known without a window: read from the PNG header,
// or fixed for generated pictures.
#pragma once

#include <string>

#include "platform/engine/reflection.h"

namespace dig {

class Texture {
  public:
    Texture() = default;
    static Texture named(const std::string& name);  // empty (and one log line) when unknown
    static bool exists(const std::string& name);
    // Size of a generated picture ("gen:circle" -> 64x64); false for other names.
    static bool generatedSize(const std::string& name, int& w, int& h);

    bool empty() const { return name_.empty(); }
    explicit operator bool() const { return !empty(); }
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool operator==(const Texture& o) const { return name_ == o.name_; }

  private:
    std::string name_;
    int width_ = 0, height_ = 0;
};

template <>
struct FieldTraits<Texture, void> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static Value get(const Texture& t) {
        if (t.empty()) return Value();
        return t.name();
    }
    static bool set(Texture& t, const Value& v) {
        if (v.isNone() || (v.is<std::string>() && v.as<std::string>().empty())) {
            t = Texture();
            return true;
        }
        if (!v.is<std::string>() || !Texture::exists(v.as<std::string>())) return false;
        t = Texture::named(v.as<std::string>());
        return true;
    }
};

}  // namespace dig
