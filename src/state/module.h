#pragma once
namespace dig {
void registerStateModule();  // every shared flag of the game with its default
}
