#pragma once

#include "core/container.h"

#include <QFuture>
#include <QObject>

#include <memory>

// The stored choice of the order editor's details view.
class OrderFormPreference {
public:
    virtual ~OrderFormPreference() = default;

    [[nodiscard]] virtual bool showOrderDetails() const = 0;
    // Fails with StorageFailure when it cannot be stored.
    [[nodiscard]] virtual QFuture<void> saveShowOrderDetails(bool show) = 0;
};

inline const Provider<OrderFormPreference> orderFormPreferenceProvider{"orderFormPreferenceProvider"};

// Whether the order editor shows its details; a choice takes effect at once and is
// stored after (a failed save keeps it for this run).
class ShowOrderDetailsNotifier final : public QObject {
    Q_OBJECT
public:
    explicit ShowOrderDetailsNotifier(Container& container, QObject* parent = nullptr);

    [[nodiscard]] bool state() const { return state_; }
    [[nodiscard]] QFuture<void> select(bool show);

Q_SIGNALS:
    void changed(bool show);

private:
    Container& container_;
    bool state_;
};

inline const Provider<ShowOrderDetailsNotifier> showOrderDetailsProvider{
    "showOrderDetailsProvider",
    [](Container& container) { return std::make_shared<ShowOrderDetailsNotifier>(container); }};
