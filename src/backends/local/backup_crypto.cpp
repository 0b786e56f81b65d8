/*
 * Holds secrets in buffers that erase themselves, derives a key from a password with Argon2id, and
 * encrypts or decrypts one block of memory with AES-256-GCM. The password passes through a wiped
 * UTF-8 copy into the derivation, and the resulting key goes to either cipher function, which sets
 * up a fresh context for each call. Decryption succeeds only with the same key, nonce, associated
 * data and tag that encryption used. Library failures leave as CryptoError, while a tag mismatch
 * is an ordinary false result.
 */
#include "backends/local/backup_crypto.h"

#include <argon2.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// As the deleter of a unique_ptr, this frees the context on every exit, including when require()
// throws halfway through an operation.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

CipherContext newCipherContext()
{
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) {
        throw CryptoError("cipher context could not be created");
    }
    return context;
}

// OpenSSL reports success as exactly 1 and failure as 0 or a negative number, so a plain truth
// test would let negative results through.
void require(int result, const char* what)
{
    if (result != 1) {
        throw CryptoError(what);
    }
}

// EVP takes int lengths; a database never comes near this, but a hostile size must not wrap.
int checkedLength(std::size_t length)
{
    if (length > static_cast<std::size_t>(INT_MAX)) {
        throw CryptoError("data too large to encrypt");
    }
    return static_cast<int>(length);
}

const unsigned char* bytesOf(const QByteArray& array)
{
    return reinterpret_cast<const unsigned char*>(array.constData());
}

// EVP gets bare pointers without lengths, so a short key or nonce would be read past its end;
// hence the check up front. The order matters: the cipher is chosen first, then the nonce length,
// and only then are key and nonce loaded.
void initialise(EVP_CIPHER_CTX* context, bool encrypt, const SecretBytes& key, const QByteArray& nonce)
{
    if (key.size() != backupKeyLength || nonce.size() != 12) {
        throw CryptoError("wrong key or nonce length");
    }
    const EVP_CIPHER* cipher = EVP_aes_256_gcm();
    if (encrypt) {
        require(EVP_EncryptInit_ex(context, cipher, nullptr, nullptr, nullptr), "cipher init failed");
        require(EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, 12, nullptr), "nonce length refused");
        require(EVP_EncryptInit_ex(context, nullptr, nullptr, key.data(), bytesOf(nonce)), "key setup failed");
    } else {
        require(EVP_DecryptInit_ex(context, cipher, nullptr, nullptr, nullptr), "cipher init failed");
        require(EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, 12, nullptr), "nonce length refused");
        require(EVP_DecryptInit_ex(context, nullptr, nullptr, key.data(), bytesOf(nonce)), "key setup failed");
    }
}

}  // namespace

SecretBytes::SecretBytes(const char* data, std::size_t size)
    : bytes_(reinterpret_cast<const unsigned char*>(data), reinterpret_cast<const unsigned char*>(data) + size)
{
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept
{
    // Without this test, a self-move would wipe the very bytes it is meant to keep.
    if (this != &other) {
        wipe();
        bytes_ = std::move(other.bytes_);
    }
    return *this;
}

void SecretBytes::resize(std::size_t size)
{
    if (size < bytes_.size()) {
        // Shrinking a vector leaves the cut-off bytes in its spare capacity, where wipe() no
        // longer reaches them. Going from 48 to 32 bytes, this erases bytes 32 to 47 first.
        OPENSSL_cleanse(bytes_.data() + size, bytes_.size() - size);
        bytes_.resize(size);
        return;
    }
    // Growing may move the buffer: copy by hand so the old one can be wiped.
    std::vector<unsigned char> grown(size);
    std::copy(bytes_.begin(), bytes_.end(), grown.begin());
    wipe();
    bytes_ = std::move(grown);
}

void SecretBytes::wipe()
{
    // Erasing has to precede clear(), which sets the size to 0 but leaves the memory contents
    // alone. OPENSSL_cleanse is used because a plain memset on a dying buffer may be optimised
    // away.
    if (!bytes_.empty()) {
        OPENSSL_cleanse(bytes_.data(), bytes_.size());
    }
    bytes_.clear();
}

SecretBytes SecretBytes::fromUtf8(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    SecretBytes result(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (!utf8.isEmpty()) {
        OPENSSL_cleanse(utf8.data(), static_cast<std::size_t>(utf8.size()));
    }
    return result;
}

QByteArray secureRandomBytes(int count)
{
    QByteArray bytes(count, '\0');
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1) {
        throw CryptoError("secure random source failed");
    }
    return bytes;
}

// The same password, salt and both costs must be given again to get the same key. Argon2 itself
// rejects out-of-range costs or a salt that is too short, and that surfaces as CryptoError.
SecretBytes deriveBackupKey(const QString& password, const QByteArray& salt, quint32 memoryKiB,
                            quint32 iterations)
{
    const SecretBytes secret = SecretBytes::fromUtf8(password);
    SecretBytes key(backupKeyLength);
    const int result = argon2id_hash_raw(iterations, memoryKiB, 1, secret.data(), secret.size(),
                                         salt.constData(), static_cast<std::size_t>(salt.size()),
                                         key.data(), key.size());
    if (result != ARGON2_OK) {
        throw CryptoError(std::string("key derivation failed: ") + argon2_error_message(result));
    }
    return key;
}

// The caller provides room for plaintextLength bytes of ciphertext and backupTagLength bytes of
// tag. A nonce must never be used twice with the same key, or GCM loses its protection.
void aes256GcmEncrypt(const SecretBytes& key, const QByteArray& nonce, const QByteArray& associated,
                      const unsigned char* plaintext, std::size_t plaintextLength,
                      unsigned char* ciphertext, unsigned char* tag)
{
    CipherContext context = newCipherContext();
    initialise(context.get(), true, key, nonce);
    // The associated data's own count, kept apart: the final step writes after the data alone.
    int associatedLength = 0;
    // A null output pointer tells EVP that these bytes are authenticated but not encrypted; they
    // must go in before any plaintext.
    require(EVP_EncryptUpdate(context.get(), nullptr, &associatedLength, bytesOf(associated),
                              checkedLength(static_cast<std::size_t>(associated.size()))),
            "associated data refused");
    int length = 0;
    if (plaintextLength > 0) {
        require(EVP_EncryptUpdate(context.get(), ciphertext, &length, plaintext, checkedLength(plaintextLength)),
                "encryption failed");
    }
    int finalLength = 0;
    // GCM has no padding, so this step adds no bytes; it completes the tag, which can be fetched
    // only afterwards.
    require(EVP_EncryptFinal_ex(context.get(), ciphertext + length, &finalLength), "encryption failed");
    require(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(backupTagLength), tag),
            "tag not available");
}

bool aes256GcmDecrypt(const SecretBytes& key, const QByteArray& nonce, const QByteArray& associated,
                      const unsigned char* ciphertext, std::size_t ciphertextLength,
                      const unsigned char* tag, SecretBytes& plaintext)
{
    CipherContext context = newCipherContext();
    initialise(context.get(), false, key, nonce);
    // Assigning a new buffer also wipes whatever the caller's object held before.
    plaintext = SecretBytes(ciphertextLength);
    // The associated data's own count, kept apart: the final step writes after the data alone.
    int associatedLength = 0;
    require(EVP_DecryptUpdate(context.get(), nullptr, &associatedLength, bytesOf(associated),
                              checkedLength(static_cast<std::size_t>(associated.size()))),
            "associated data refused");
    int length = 0;
    if (ciphertextLength > 0) {
        require(EVP_DecryptUpdate(context.get(), plaintext.data(), &length, ciphertext,
                                  checkedLength(ciphertextLength)),
                "decryption failed");
    }
    // OpenSSL only reads the tag here; the cast is its API's.
    require(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(backupTagLength),
                                const_cast<unsigned char*>(tag)),
            "tag refused");
    int finalLength = 0;
    // Not wrapped in require(), because a mismatch is an expected answer, for example after a
    // wrong password. The bytes already decrypted are unverified until this point, so they are
    // wiped before returning false.
    if (EVP_DecryptFinal_ex(context.get(), plaintext.data() + length, &finalLength) != 1) {
        plaintext.wipe();
        return false;
    }
    return true;
}
