/*
 * Stores the identifier on awake; while none is stored, packagedFileName returns an empty name.
 */
#include "menus/GameId.h"

#include "platform/engine/log.h"
#include "platform/store/settings_store.h"
#include "state/progress_keys.h"

namespace dig {

void GameId::awake() {
    Log::debug(gameid);
    SettingsStore::setText(keys::GameId, gameid);
}

void GameId::describe(TypeBuilder<GameId>& t) {
    t.field("gameid", &GameId::gameid);
}

}  // namespace dig
