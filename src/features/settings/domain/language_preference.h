#pragma once

#include "core/container.h"

#include <QFuture>
#include <QLocale>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class LanguagePreference {
public:
    virtual ~LanguagePreference() = default;

    [[nodiscard]] virtual std::optional<QString> languageCode() const = 0;
    // Fails with StorageFailure when the file cannot be written.
    [[nodiscard]] virtual QFuture<void> save(const QString& languageCode) = 0;
};

inline const Provider<LanguagePreference> languagePreferenceProvider{"languagePreferenceProvider"};

// The chosen interface language, or none to follow the system's.
class SelectedLocale final : public QObject {
    Q_OBJECT
public:
    explicit SelectedLocale(Container& container, QObject* parent = nullptr);

    [[nodiscard]] const std::optional<QLocale>& state() const { return state_; }
    // Stores the bare language code in its current form ("iw" is stored as "he").
    // A failed save reaches the caller; the choice stays in effect for this run.
    [[nodiscard]] QFuture<void> select(const QLocale& locale);

Q_SIGNALS:
    void changed(const std::optional<QLocale>& locale);

private:
    Container& container_;
    std::optional<QLocale> state_;
};

inline const Provider<SelectedLocale> selectedLocaleProvider{
    "selectedLocaleProvider", [](Container& container) { return std::make_shared<SelectedLocale>(container); }};
