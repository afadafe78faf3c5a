/*
 * Pays through the purse's random coin win at every enabling, or nothing without a purse.
 */
#include "services/GiveReward.h"

#include "services/Coins_manager.h"

namespace dig {

void GiveReward::onEnable() {
    if (Coins_manager* purse = Coins_manager::instance.get()) purse->OnWinCoins();
}

void GiveReward::describe(TypeBuilder<GiveReward>&) {}

}  // namespace dig
