#pragma once

#include "core/container.h"
#include "core/enum_names.h"

#include <QObject>

#include <memory>

// The tabs of the settings page, in their order. Never stored.
enum class SettingsTab { company, documents, application, backup, about };

template <>
struct EnumNames<SettingsTab> {
    static constexpr std::array<const char*, 5> names{"company", "documents", "application", "backup", "about"};
};

// The tab the settings page shows. Other screens set it before they go to "/settings"; it
// lives with the container, so it outlasts the page and a restart after a restore.
class SettingsTabNotifier final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] SettingsTab state() const { return state_; }
    void setState(SettingsTab tab);

Q_SIGNALS:
    void changed(SettingsTab tab);

private:
    SettingsTab state_ = SettingsTab::company;
};

inline const Provider<SettingsTabNotifier> settingsTabProvider{
    "settingsTabProvider", [](Container&) { return std::make_shared<SettingsTabNotifier>(); }};
