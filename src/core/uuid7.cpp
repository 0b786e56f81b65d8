/*
 * Assembles 16 bytes from a time stamp, a counter and random data and writes them as hexadecimal
 * with dashes. nextStamp keeps the last stamp and counter in statics under a mutex, so calls from
 * several threads draw distinct, rising pairs. Text order follows that order because the highest
 * bytes are written first.
 */
#include "core/uuid7.h"

#include <QByteArray>
#include <QDateTime>

#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <stdexcept>

namespace {

void fillRandom(unsigned char* bytes, int count)
{
    if (RAND_bytes(bytes, count) != 1) {
        throw std::runtime_error("random source failed");
    }
}

// The millisecond stamp with a 12-bit counter behind it, so identifiers made within
// one millisecond still sort in the order they were made.
std::pair<std::uint64_t, std::uint16_t> nextStamp()
{
    static std::mutex mutex;
    static std::uint64_t lastMillis = 0;
    static std::uint16_t counter = 0;

    const std::lock_guard lock(mutex);
    auto millis = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    // The clock can repeat a millisecond or step back; the last stamp is then kept and the counter
    // moves on.
    if (millis <= lastMillis) {
        millis = lastMillis;
        if (++counter > 0x0FFF) {
            // Past 4095 the counter no longer fits its twelve bits, so the stamp runs ahead of the
            // clock by a millisecond.
            ++millis;
            counter = 0;
        }
    } else {
        std::array<unsigned char, 2> start{};
        fillRandom(start.data(), static_cast<int>(start.size()));
        // A random start below the middle leaves room to count up.
        counter = static_cast<std::uint16_t>(((start[0] << 8) | start[1]) & 0x07FF);
    }
    lastMillis = millis;
    return {millis, counter};
}

}  // namespace

QString newUuid7()
{
    std::array<unsigned char, 16> bytes{};
    fillRandom(bytes.data() + 8, 8);
    const auto [millis, counter] = nextStamp();
    for (int i = 0; i < 6; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(millis >> (8 * (5 - i)));
    }
    // The high half of this byte is the version, 7; the low half takes the counter's top four
    // bits.
    bytes[6] = static_cast<unsigned char>(0x70 | (counter >> 8));
    bytes[7] = static_cast<unsigned char>(counter & 0xFF);
    // The top bits 10 mark the UUID variant; six random bits remain.
    bytes[8] = static_cast<unsigned char>(0x80 | (bytes[8] & 0x3F));

    const QByteArray hex = QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()).toHex();
    return QString::fromLatin1(hex.left(8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-' +
                               hex.mid(20));
}
