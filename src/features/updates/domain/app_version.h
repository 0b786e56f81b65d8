#pragma once

#include <QHashFunctions>
#include <QString>

#include <stdexcept>

// The text of AppVersion::parse's refusal.
class VersionFormatError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AppVersion {
    QString version;  // three decimal numbers joined by points
    qint64 build = 0;

    // Checks both values; throws VersionFormatError "Неверная версия: {version}-{build}".
    [[nodiscard]] static AppVersion parse(const QString& version, qint64 build);

    // This (the feed's) version is newer than the running one.
    [[nodiscard]] bool isNewerThan(const AppVersion& other) const;
    // "{version}-{build}".
    [[nodiscard]] QString label() const;

    friend bool operator==(const AppVersion&, const AppVersion&) = default;
};

[[nodiscard]] size_t qHash(const AppVersion& version, size_t seed = 0) noexcept;
