#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <stdexcept>
#include <vector>

// Bytes that must not outlive their use: wiped when destroyed or cleared.
class SecretBytes final {
public:
    SecretBytes() = default;
    explicit SecretBytes(std::size_t size) : bytes_(size) {}
    SecretBytes(const char* data, std::size_t size);
    ~SecretBytes() { wipe(); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    SecretBytes(SecretBytes&& other) noexcept : bytes_(std::move(other.bytes_)) {}
    SecretBytes& operator=(SecretBytes&& other) noexcept;

    [[nodiscard]] unsigned char* data() { return bytes_.data(); }
    [[nodiscard]] const unsigned char* data() const { return bytes_.data(); }
    [[nodiscard]] std::size_t size() const { return bytes_.size(); }
    [[nodiscard]] bool empty() const { return bytes_.empty(); }
    void resize(std::size_t size);
    void wipe();

    // The UTF-8 form of a text; the temporary copy is wiped too.
    [[nodiscard]] static SecretBytes fromUtf8(const QString& text);

private:
    std::vector<unsigned char> bytes_;
};

// Failures of the crypto library itself (not a wrong password): a storage error upstream.
class CryptoError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t backupKeyLength = 32;
inline constexpr std::size_t backupTagLength = 16;

// Bytes from the operating system's secure random source; throws CryptoError when it fails.
[[nodiscard]] QByteArray secureRandomBytes(int count);

// Argon2id (version 0x13), parallelism 1, 32 bytes, no secret and no associated data.
// Throws CryptoError, also when the memory cannot be had.
[[nodiscard]] SecretBytes deriveBackupKey(const QString& password, const QByteArray& salt,
                                          quint32 memoryKiB, quint32 iterations);

// AES-256-GCM with a 12-byte nonce; the ciphertext is as long as the plaintext.
void aes256GcmEncrypt(const SecretBytes& key, const QByteArray& nonce, const QByteArray& associated,
                      const unsigned char* plaintext, std::size_t plaintextLength,
                      unsigned char* ciphertext, unsigned char* tag);

// False when the tag does not authenticate the data; other failures throw CryptoError.
[[nodiscard]] bool aes256GcmDecrypt(const SecretBytes& key, const QByteArray& nonce,
                                    const QByteArray& associated, const unsigned char* ciphertext,
                                    std::size_t ciphertextLength, const unsigned char* tag,
                                    SecretBytes& plaintext);
