// The backup reader on arbitrary bytes: header checks, decryption and the plaintext's key.
#include "backends/local/backup_crypto.h"
#include "backends/local/backup_file_format.h"
#include "core/app_failure.h"

#include <QtEndian>

#include <cstdint>
#include <cstdlib>

namespace {

const QString password = QStringLiteral("fuzz");

void open(const QByteArray& file)
{
    try {
        const OpenedBackup opened = openBackupBytes(password, file);
        if (opened.databaseKey.size() != 64 || opened.databaseSize() + 64 + 60 != static_cast<std::size_t>(file.size())) {
            std::abort();
        }
    } catch (const AppFailure&) {
    } catch (const CryptoError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The header as given, with its real bounds.
    try {
        (void)readBackupHeader(input.first(std::min<qsizetype>(input.size(), backupPrefixLength)));
    } catch (const AppFailure&) {
    }

    // The whole reader, with the cost made cheap so the run stays fast.
    if (input.size() >= 16) {
        QByteArray cheap = input;
        qToBigEndian(quint32(8), cheap.data() + 8);
        qToBigEndian(quint32(1), cheap.data() + 12);
        open(cheap);
    }

    // Authentic files whose plaintext is the input: reaches the checks after decryption.
    const QByteArray salt(16, 's');
    const QByteArray nonce(12, 'n');
    QByteArray file = QByteArrayLiteral("ZELBACK2") + QByteArray(8, '\0') + salt + nonce;
    qToBigEndian(quint32(8), file.data() + 8);
    qToBigEndian(quint32(1), file.data() + 12);
    const QByteArray associated = file;
    file.resize(backupPrefixLength + input.size());
    const SecretBytes key = deriveBackupKey(password, salt, 8, 1);
    auto* out = reinterpret_cast<unsigned char*>(file.data());
    aes256GcmEncrypt(key, nonce, associated, reinterpret_cast<const unsigned char*>(input.constData()),
                     static_cast<std::size_t>(input.size()), out + backupPrefixLength, out + backupHeaderLength);
    open(file);
    return 0;
}
