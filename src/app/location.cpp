/*
 * Splits an address at its "?" into path and query, joins it again, and reads the query as decoded
 * name and value pairs. The query is kept in its encoded form and decoded on each read. Encoding
 * and decoding work on UTF-8 bytes, so a character outside ASCII becomes several escapes.
 */
#include "app/location.h"

#include <QByteArray>

namespace {

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Returns -1 for a character that is not a hex digit, which the decoder uses to recognise a broken
// escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

QString encodeQueryComponent(const QString& text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    // Three bytes out for each byte in is the worst case, when every byte is escaped.
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (isUnreserved(c)) {
            out.append(c);
        } else if (c == ' ') {
            out.append('+');
        } else {
            // Without the unsigned cast, a byte above 0x7F could be negative and index outside the
            // digits. "é" is C3 A9 in UTF-8 and becomes "%C3%A9".
            const auto byte = static_cast<unsigned char>(c);
            out.append('%');
            out.append(digits[byte >> 4]);
            out.append(digits[byte & 0x0F]);
        }
    }
    return QString::fromLatin1(out);
}

// Gathers raw bytes and converts them at the end, since one character may be spread over several
// escapes. "a+b%2B" gives "a b+", while a cut-off "%4" stays as written.
QString decodeQueryComponent(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '+') {
            out.append(' ');
        } else if (c == '%' && i + 2 < bytes.size() && hexValue(bytes[i + 1]) >= 0 &&
                   hexValue(bytes[i + 2]) >= 0) {
            out.append(static_cast<char>(hexValue(bytes[i + 1]) * 16 + hexValue(bytes[i + 2])));
            i += 2;
        } else {
            // A stray "%" stays as it is rather than eating the characters after it.
            out.append(c);
        }
    }
    return QString::fromUtf8(out);
}

Location Location::parse(const QString& text)
{
    // Only the first "?" separates; later ones belong to the query.
    const qsizetype mark = text.indexOf(QLatin1Char('?'));
    if (mark < 0) {
        return Location{text, QString()};
    }
    return Location{text.left(mark), text.mid(mark + 1)};
}

QString Location::toString() const
{
    // An empty query drops the "?", so "/orders?" comes back as "/orders".
    return query.isEmpty() ? path : path + QLatin1Char('?') + query;
}

QueryParameters Location::queryParameters() const
{
    QueryParameters parameters;
    if (query.isEmpty()) {
        return parameters;
    }
    // Splits before decoding, so an encoded "%26" or "%3D" stays inside its value. Only the first
    // "=" divides a part: "a=b=c" gives "a" with "b=c". Repeated names are all kept, in order.
    for (const QString& part : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals < 0) {
            parameters.append({decodeQueryComponent(part), QString()});
        } else {
            parameters.append(
                {decodeQueryComponent(part.left(equals)), decodeQueryComponent(part.mid(equals + 1))});
        }
    }
    return parameters;
}

// Returns the first match when a name is repeated. A name without a value gives an empty string,
// and only a missing name gives nullopt.
std::optional<QString> Location::queryParameter(const QString& name) const
{
    for (const auto& [key, value] : queryParameters()) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}
