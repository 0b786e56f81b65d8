/*
 * Initialises libcrypto without its exit handler and turns a failure into an exception.
 */
#include "core/crypto_library.h"

#include <openssl/crypto.h>

#include <stdexcept>

void prepareCryptoLibrary()
{
    if (OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) != 1) {
        throw std::runtime_error("libcrypto cannot be initialised");
    }
}
