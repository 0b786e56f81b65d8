#pragma once

#include "core/container.h"
#include "core/enum_names.h"

#include <QFuture>
#include <QObject>

#include <memory>
#include <optional>

enum class AppThemeName { graphite, navy, night };

template <>
struct EnumNames<AppThemeName> {
    static constexpr std::array<const char*, 3> names{"graphite", "navy", "night"};
};

enum class NavigationPlacement { side, top };

template <>
struct EnumNames<NavigationPlacement> {
    static constexpr std::array<const char*, 2> names{"side", "top"};
};

// No value equality: every selection counts as a change.
struct Appearance {
    AppThemeName theme = AppThemeName::graphite;
    NavigationPlacement navigation = NavigationPlacement::top;

    [[nodiscard]] Appearance copyWith(std::optional<AppThemeName> theme = std::nullopt,
                                      std::optional<NavigationPlacement> navigation = std::nullopt) const;
};

class AppearancePreference {
public:
    virtual ~AppearancePreference() = default;

    [[nodiscard]] virtual Appearance appearance() const = 0;
    // Fails with StorageFailure when the file cannot be written.
    [[nodiscard]] virtual QFuture<void> saveAppearance(const Appearance& appearance) = 0;
};

inline const Provider<AppearancePreference> appearancePreferenceProvider{"appearancePreferenceProvider"};

// The current appearance; a selection takes effect at once and is stored after.
class AppearanceNotifier final : public QObject {
    Q_OBJECT
public:
    explicit AppearanceNotifier(Container& container, QObject* parent = nullptr);

    [[nodiscard]] const Appearance& state() const { return state_; }
    // A failed save reaches the caller; the selection stays in effect for this run.
    [[nodiscard]] QFuture<void> select(const Appearance& appearance);

Q_SIGNALS:
    void changed(const Appearance& appearance);

private:
    Container& container_;
    Appearance state_;
};

inline const Provider<AppearanceNotifier> appearanceProvider{
    "appearanceProvider", [](Container& container) { return std::make_shared<AppearanceNotifier>(container); }};
