/*
 * Hides the lock pictures of open levels once, on start.
 */
#include "menus/Locks.h"

#include "platform/engine/game_object.h"
#include "platform/store/settings_store.h"
#include "state/progress_keys.h"

namespace dig {

void Locks::start() {
    // With "locks" at 2, pictures 0, 1 and 2 are hidden; a negative value hides none.
    for (size_t i = 0;
         i < locks.size() && static_cast<int>(i) <= SettingsStore::getInt(keys::Locks); ++i)
        if (GameObject* lock = locks[i].get()) lock->setActive(false);
}

void Locks::describe(TypeBuilder<Locks>& t) {
    t.field("locks", &Locks::locks);
}

}  // namespace dig
