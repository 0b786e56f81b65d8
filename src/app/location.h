#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// Query components are written by hand: QUrlQuery neither writes a space as "+" nor reads
// "+" back as a space.
[[nodiscard]] QString encodeQueryComponent(const QString& text);
[[nodiscard]] QString decodeQueryComponent(const QString& text);

using QueryParameters = QList<std::pair<QString, QString>>;

// A location of the router: a path and the query text after "?", as typed.
struct Location {
    QString path;
    QString query;

    [[nodiscard]] static Location parse(const QString& text);
    [[nodiscard]] QString toString() const;
    // Decoded name and value pairs, in their order in the query.
    [[nodiscard]] QueryParameters queryParameters() const;
    // The first value of the parameter, decoded; nothing when the query lacks it.
    [[nodiscard]] std::optional<QString> queryParameter(const QString& name) const;
};
