#pragma once
namespace dig {
void registerMiniGamesModule();  // the mini-game package: prize wheel, treasure hunt
}
