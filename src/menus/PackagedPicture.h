// Loading one of the game's branded pictures ("UserSplash.jpg", "ConsentS1.jpg", ...) into the
// image of a scene object, as a timed sequence: the file is looked up when the sequence starts
// and shown on the next frame. A missing file writes "filenotfound" and its reason to the
// debug log and leaves the image as it was.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace dig {

class GameObject;

// `afterwards` runs once the request is over, whether the picture was shown or missing (a
// consent panel is shown without its picture rather than not at all).
Routine loadPackagedPicture(Ref<GameObject> target, std::string file,
                            std::function<void()> afterwards = {});

}  // namespace dig
