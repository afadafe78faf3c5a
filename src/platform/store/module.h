#pragma once
namespace dig {
void registerStoreModule();  // the store's place at the end of each frame
}
