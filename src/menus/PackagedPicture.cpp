/*
 * Resolves a packaged picture's name, waits a frame, then puts it on the target's image and
 * enables that image.
 */
#include "menus/PackagedPicture.h"

#include "menus/AGameUtils.h"
#include "platform/engine/content_files.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/image.h"

namespace dig {

Routine loadPackagedPicture(Ref<GameObject> target, std::string file,
                            std::function<void()> afterwards) {
    const std::string name = packagedFileName(file);
    std::string error;
    if (name.empty())
        error = " the stored GameId is not a plain identifier";
    else if (!ContentFiles::isSafeName(name) || !ContentFiles::exists(name))
        error = " no packaged file " + name;
    co_await nextFrame();
    if (!error.empty()) {
        Log::debug("filenotfound" + error);
        if (afterwards) afterwards();
        co_return;
    }
    // The target is resolved only after the wait, because it may have changed during that frame;
    // without an object or image, afterwards still runs.
    if (GameObject* go = target.get()) {
        if (Image* image = go->getComponent<Image>()) {
            image->sprite = name;
            image->setEnabled(true);
        }
    }
    if (afterwards) afterwards();
}

}  // namespace dig
