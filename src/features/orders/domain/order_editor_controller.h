#pragma once

#include "core/app_failure.h"
#include "core/container.h"
#include "core/validation.h"
#include "features/orders/domain/order.h"
#include "features/orders/domain/order_editor_port.h"
#include "features/orders/domain/order_item_fields.h"
#include "features/orders/domain/order_totals.h"
#include "features/settings/domain/workspace_settings.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class ClientVehicleLinksRepository;
class DataRevision;
class OrdersRepository;
class ShowOrderDetailsNotifier;
class UnsavedOrderForm;

enum class OrderSaveError { invalid, conflict, storage };

inline constexpr qsizetype orderNoteMaxLength = 1000;

// Mileage: empty, or ASCII digits below 10 000 000.
[[nodiscard]] bool isValidMileage(const QString& text);

// What a save refused on one line.
struct OrderItemErrors {
    std::optional<FieldError> title;
    bool work = false;
    bool part = false;
    bool cost = false;

    [[nodiscard]] bool any() const { return title || work || part || cost; }
    friend bool operator==(const OrderItemErrors&, const OrderItemErrors&) = default;
};

// The state of one order editor and every operation on it, without widgets: fields, rows,
// totals, validation of the whole model, save, finish, reopen, delete, print and leave.
class OrderEditorController final : public QObject {
    Q_OBJECT
public:
    // Without an order a new one, with a fresh id and one blank line.
    OrderEditorController(Container& container, OrderEditorPort& port, std::optional<Order> order,
        qint64 vatBasisPoints, QObject* parent = nullptr);
    ~OrderEditorController() override;

    // The order as loaded; none for a new one.
    [[nodiscard]] const std::optional<Order>& loadedOrder() const { return order_; }
    [[nodiscard]] bool isStoredOrder() const { return order_.has_value(); }
    [[nodiscard]] const QString& orderId() const { return orderId_; }
    [[nodiscard]] qint64 vatBasisPoints() const { return vat_; }

    [[nodiscard]] const QString& mileage() const { return mileage_; }
    [[nodiscard]] const QString& note() const { return note_; }
    [[nodiscard]] const std::optional<Client>& client() const { return client_; }
    [[nodiscard]] const std::optional<Vehicle>& vehicle() const { return vehicle_; }
    [[nodiscard]] bool isNewClient() const { return newClient_; }
    [[nodiscard]] bool isNewVehicle() const { return newVehicle_; }
    [[nodiscard]] OrderStatus status() const { return status_; }
    [[nodiscard]] AmountBasis inputBasis() const { return inputBasis_; }
    [[nodiscard]] bool showDetails() const;

    [[nodiscard]] int rowCount() const { return static_cast<int>(rows_.size()); }
    [[nodiscard]] OrderItemFields& row(int index) const { return *rows_.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] int indexOf(const OrderItemFields* row) const;

    [[nodiscard]] bool isBusy() const { return busy_; }
    [[nodiscard]] bool isDirty() const { return dirty_; }
    [[nodiscard]] bool isSubmitted() const { return submitted_; }
    [[nodiscard]] bool deleteFailed() const { return deleteFailed_; }
    [[nodiscard]] bool preferenceFailed() const { return preferenceFailed_; }
    [[nodiscard]] std::optional<OrderSaveError> saveError() const { return saveError_; }
    // For a storage error: what it came from.
    [[nodiscard]] StorageCause saveCause() const { return saveCause_; }

    [[nodiscard]] bool isLocked() const { return status_ == OrderStatus::archived; }
    [[nodiscard]] bool canEdit() const { return !busy_ && !isLocked(); }
    [[nodiscard]] bool hasFilledRow() const;
    [[nodiscard]] bool showFinishButton() const;
    [[nodiscard]] bool noteShown() const;
    [[nodiscard]] const OrderTotals& totals() const { return totals_; }
    [[nodiscard]] std::optional<QString> noteToSave() const;

    // Errors found by the last save that validated; each goes to its input.
    [[nodiscard]] bool mileageInvalid() const { return mileageInvalid_; }
    [[nodiscard]] std::optional<FieldError> noteError() const { return noteError_; }
    [[nodiscard]] OrderItemErrors rowErrors(const OrderItemFields* row) const;

    // User edits; each marks the editor dirty.
    void editMileage(const QString& text);
    void editNote(const QString& text);
    void chooseStatus(OrderStatus status);
    // Gives the partner text that the edit set, if any.
    std::optional<OrderItemText> editItem(int row, OrderItemText which, const QString& text);
    void addItem();

    // Neither marks the editor dirty.
    void setInputBasis(AmountBasis basis);
    QCoro::Task<> selectShowDetails(bool show);

    QCoro::Task<> pickClient();
    QCoro::Task<> pickVehicle();
    QCoro::Task<> addPackage();
    QCoro::Task<> removeItem(const OrderItemFields* row);

    // True when the order was stored.
    QCoro::Task<bool> save(bool openSavedOrder = true, bool showConfirmation = true);
    QCoro::Task<> finish();
    QCoro::Task<> reopen();
    QCoro::Task<> remove();
    QCoro::Task<> print();
    // True when the editor may be left: clean, discarded, or saved.
    QCoro::Task<bool> confirmLeave();

Q_SIGNALS:
    // Anything but the texts of inputs changed: flags, records, status, errors, banners.
    void changed();
    // Lines were added or removed.
    void rowsChanged();
    // The totals follow every edit of a line.
    void totalsChanged();

private:
    void markChanged();
    void setDirty(bool dirty);
    void recomputeTotals();
    [[nodiscard]] bool validate();
    [[nodiscard]] OrderItemErrors errorsOf(const OrderItemFields& row) const;
    // Checks an edited line again; true when its marks changed.
    bool recheckRow(const OrderItemFields& row);
    [[nodiscard]] Order assemble() const;
    void showSaved(bool showConfirmation, bool openSavedOrder);
    [[nodiscard]] QCoro::Task<QList<Vehicle>> vehiclesOfSelectedClient();

    Container& container_;
    OrderEditorPort& port_;
    std::shared_ptr<OrdersRepository> orders_;
    std::shared_ptr<DataRevision> revision_;
    std::shared_ptr<UnsavedOrderForm> unsaved_;
    std::shared_ptr<ShowOrderDetailsNotifier> details_;
    std::optional<Order> order_;
    qint64 vat_;

    QString mileage_;
    QString note_;
    std::vector<std::unique_ptr<OrderItemFields>> rows_;
    std::optional<Client> client_;
    std::optional<Vehicle> vehicle_;
    bool newClient_ = false;
    bool newVehicle_ = false;
    OrderStatus status_ = OrderStatus::waiting;
    QString orderId_;
    QDateTime createdAt_;
    bool busy_ = false;
    bool dirty_ = false;
    bool submitted_ = false;
    bool deleteFailed_ = false;
    bool preferenceFailed_ = false;
    std::optional<OrderSaveError> saveError_;
    StorageCause saveCause_ = StorageCause::storage;
    AmountBasis inputBasis_ = AmountBasis::gross;
    // The note this editor last stored (or loaded): what an over-long hidden note falls back to.
    std::optional<QString> storedNote_;
    // After the first create every save updates, even before the page is replaced.
    bool created_ = false;
    OrderTotals totals_;

    bool mileageInvalid_ = false;
    std::optional<FieldError> noteError_;
    std::vector<std::pair<const OrderItemFields*, OrderItemErrors>> rowErrors_;
};
