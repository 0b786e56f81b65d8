/*
 * Builds and takes apart the bytes of a backup file. sealBackup lays down a 44-byte clear header,
 * encrypts the key text followed by the database under a key derived from the password, and puts
 * the 16-byte tag between the two. Reading goes the other way in two steps: readBackupHeader vets
 * the clear prefix, then openBackup derives the same key from the header's cost and salt and
 * decrypts. The header is the associated data on both sides, so a changed header byte fails
 * decryption just as a changed ciphertext byte does.
 */
#include "backends/local/backup_file_format.h"

#include "core/app_failure.h"

#include <QtEndian>

namespace {

// Files are written with this magic only, while reading accepts the earlier one too. Both must
// stay 8 bytes long, because the offsets of all later fields count from there.
const QByteArray currentMagic = QByteArrayLiteral("ZELBACK2");
const QByteArray earlierMagic = QByteArrayLiteral("DVKBACK2");

QByteArray uint32Bytes(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Does no bounds check: the caller guarantees four bytes from the offset on, which
// readBackupHeader does by its length test.
quint32 uint32At(const QByteArray& bytes, qsizetype offset)
{
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

bool isKeyText(const unsigned char* bytes, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        const unsigned char c = bytes[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// The cost arrives as qint64 but has 32 bits in the file; without the test 4294967296 would be
// stored as 0.
quint32 costField(qint64 value)
{
    if (value < 0 || value > 0xFFFFFFFFLL) {
        throw CryptoError("backup cost out of range");
    }
    return static_cast<quint32>(value);
}

}  // namespace

BackupHeader readBackupHeader(const QByteArray& prefix)
{
    if (prefix.size() < backupPrefixLength) {
        throw InvalidBackupFailure(QStringLiteral("Это не файл копии"));
    }
    const QByteArray magic = prefix.first(8);
    if (magic != currentMagic && magic != earlierMagic) {
        throw InvalidBackupFailure(QStringLiteral("Это не файл копии"));
    }
    BackupHeader header;
    header.memoryKiB = uint32At(prefix, 8);
    header.iterations = uint32At(prefix, 12);
    // These numbers are not authenticated yet and decide how much work the key derivation does, so
    // they are bounded first; the upper memory limit of 1048576 KiB is 1 GiB.
    if (header.memoryKiB < backupMinMemoryKiB || header.memoryKiB > backupMaxMemoryKiB
        || header.iterations < backupMinIterations || header.iterations > backupMaxIterations) {
        throw InvalidBackupFailure(QStringLiteral("Неверные настройки в файле копии"));
    }
    header.salt = prefix.sliced(16, 16);
    header.nonce = prefix.sliced(32, 12);
    return header;
}

QByteArray sealBackup(const QString& databaseKey, const QString& password, const QByteArray& database,
                      const BackupKdfParameters& cost, const QByteArray& salt, const QByteArray& nonce)
{
    if (salt.size() != 16 || nonce.size() != 12) {
        throw CryptoError("wrong salt or nonce length");
    }
    // This counts UTF-16 units; the check of the encoded bytes below also rejects non-ASCII
    // characters, so the stored key takes exactly 64 bytes.
    if (databaseKey.size() != backupStoredKeyLength) {
        throw CryptoError("database key of the wrong form");
    }
    const quint32 memory = costField(cost.memoryKiB);
    const quint32 iterations = costField(cost.iterations);

    QByteArray file;
    file.reserve(backupPrefixLength + backupStoredKeyLength + database.size());
    file += currentMagic;
    file += uint32Bytes(memory);
    file += uint32Bytes(iterations);
    file += salt;
    file += nonce;
    // Taken while the file holds just its 44 header bytes; the resize further down leaves this
    // copy unchanged.
    const QByteArray associated = file;

    SecretBytes plaintext = SecretBytes::fromUtf8(databaseKey);
    const std::size_t keyLength = plaintext.size();
    if (!isKeyText(plaintext.data(), static_cast<qsizetype>(keyLength))) {
        throw CryptoError("database key of the wrong form");
    }
    plaintext.resize(keyLength + static_cast<std::size_t>(database.size()));
    std::copy(database.constBegin(), database.constEnd(), reinterpret_cast<char*>(plaintext.data()) + keyLength);

    const SecretBytes key = deriveBackupKey(password, salt, memory, iterations);
    // GCM keeps the length, so a 1000-byte database gives 60 + 64 + 1000 = 1124 bytes. The pointer
    // is taken after the resize, which may move the buffer.
    file.resize(backupPrefixLength + static_cast<qsizetype>(plaintext.size()));
    auto* out = reinterpret_cast<unsigned char*>(file.data());
    aes256GcmEncrypt(key, nonce, associated, plaintext.data(), plaintext.size(), out + backupPrefixLength,
                     out + backupHeaderLength);
    return file;
}

OpenedBackup openBackup(const QString& password, const BackupHeader& header, const QByteArray& prefix,
                        const QByteArray& ciphertext)
{
    // Needs the full 60-byte prefix the header was read from: bytes 0 to 43 are authenticated as
    // they stand, earlier magic included, and bytes 44 to 59 are the tag.
    const QByteArray associated = prefix.first(backupHeaderLength);
    const auto* tag = reinterpret_cast<const unsigned char*>(prefix.constData()) + backupHeaderLength;

    const SecretBytes key = deriveBackupKey(password, header.salt, header.memoryKiB, header.iterations);
    OpenedBackup opened;
    if (!aes256GcmDecrypt(key, header.nonce, associated, reinterpret_cast<const unsigned char*>(ciphertext.constData()),
                          static_cast<std::size_t>(ciphertext.size()), tag, opened.plaintext)) {
        throw WrongPasswordFailure(QStringLiteral("Неверный пароль или файл повреждён"));
    }
    // databaseSize() subtracts 64 from an unsigned size, so a shorter plaintext would wrap round
    // to a huge length. Exactly 64 bytes pass and mean an empty database.
    if (opened.plaintext.size() < static_cast<std::size_t>(backupStoredKeyLength)) {
        throw InvalidBackupFailure(QStringLiteral("В копии нет ключа базы"));
    }
    if (!isKeyText(opened.plaintext.data(), backupStoredKeyLength)) {
        throw InvalidBackupFailure(QStringLiteral("Неверный ключ базы в копии"));
    }
    opened.databaseKey = QString::fromLatin1(reinterpret_cast<const char*>(opened.plaintext.data()),
                                             backupStoredKeyLength);
    return opened;
}

OpenedBackup openBackupBytes(const QString& password, const QByteArray& file)
{
    // A short file yields a short prefix, which readBackupHeader rejects before sliced() is asked
    // for an offset past the end.
    const QByteArray prefix = file.first(std::min(file.size(), backupPrefixLength));
    const BackupHeader header = readBackupHeader(prefix);
    return openBackup(password, header, prefix, file.sliced(backupPrefixLength));
}
