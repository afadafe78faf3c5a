// Pictures for the overlay by name: packaged ones (content/pictures/NAME.png, read with
// stb_image) and the ones drawn here ("gen:circle", "gen:rounded", ...; the list is the UI
// module's Texture). Made on first use and kept; an unknown name gives null once logged.
#pragma once

#include <string>

#include "platform/render/texture_source.h"

namespace dig {

class PictureLibrary {
  public:
    static const TextureSource* get(const std::string& name);
    static void clear();
};

// Draws one of the "gen:" pictures; false for a name that is not one of them.
bool drawPicture(const std::string& name, TextureSource& out);

}  // namespace dig
