#pragma once
namespace dig {
void registerCryptoModule();  // checks the cipher's tables once, at start-up
}
