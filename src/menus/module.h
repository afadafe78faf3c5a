#pragma once
namespace dig {
void registerMenusModule();  // main menu, mission and level selection
}
