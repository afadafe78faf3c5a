#include "platform/crypto/module.h"

#include "platform/crypto/rijndael256.h"
#include "platform/engine/log.h"

namespace dig {

void registerCryptoModule() {
    // Computing the tables is cheap; checking them here makes a fault one clear line at
    // start-up instead of a privacy text that fails later.
    const std::string& problem = crypto::rijndaelTablesProblem();
    if (!problem.empty())
        Log::error("crypto: the Rijndael tables failed their check (" + problem +
                   "); the privacy text cannot be deciphered");
}

}  // namespace dig
