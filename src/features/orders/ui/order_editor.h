/*
 * Declares the widget that shows one order for editing and that also serves its own controller as
 * the port for dialogs, snacks and page moves. Calls therefore run both ways: the widget holds the
 * controller and reaches it through controller_, while questions to the user come back in through
 * the OrderEditorPort overrides and are answered by futures. Filling is split into one refresh
 * method per area of the page, so a change to an area has its own place. The arrangement, the
 * table or card form of the items and the look of the built rows are kept as state between those
 * calls.
 */
#pragma once

#include "app/page_context.h"
#include "features/orders/domain/order_editor_controller.h"
#include "features/orders/domain/order_editor_port.h"
#include "features/orders/ui/order_item_editor.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class AppChoiceField;
class AppLabel;
class AppMultiLineField;
class AppPageBar;
class AppPanel;
class AppSwitch;
class AppTextField;
class ErrorBanner;
class ElidedLabel;
class FittedLabel;
class OrderFinishHint;
class OrderItemsTableFooter;
class OrderItemsTableHeader;
class OrderLockedField;
class OrderRecordCard;
class OrderStatusChip;
class OrderTotalsView;
class PlateChip;
class QBoxLayout;
class QComboBox;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
// A forward declaration is enough here because the class only holds a pointer to the template; its
// parameter list has to match the real definition.
template <class T>
class AppSegmented;

// Widths at which the editor changes its arrangement, its items area its form, and the
// window its print control.
inline constexpr int orderEditorWideWidth = 1180;
// A width of 1000 lies between this limit and the wide one of 1180, which is the range left for
// the medium arrangement.
inline constexpr int orderEditorMediumWidth = 820;
inline constexpr int orderItemsTableWidth = 640;
// Details cost the table 100 more pixels than the plain limit of 640: a width of 700 is above that
// limit but below this one, so the details switch matters as well as resizing.
inline constexpr int orderItemsTableWidthWithDetails = 740;
inline constexpr int orderEditorWindowWidth = 720;

enum class OrderEditorArrangement { wide, medium, narrow };

// The loaded order editor: its bar, messages, sheet, totals and actions, over the controller.
class OrderEditor final : public QWidget, public OrderEditorPort {
    Q_OBJECT
public:
    // The order is optional, so an editor can be made without one. The VAT rate is in basis
    // points, hundredths of a percent: 2300 means 23%.
    OrderEditor(PageContext context, std::optional<Order> order, qint64 vatBasisPoints, QWidget* parent = nullptr);
    ~OrderEditor() override;

    // The reference is not const although the method is, so code with a const editor can still
    // change the order through it. It is valid only as long as the editor lives.
    [[nodiscard]] OrderEditorController& controller() const { return *controller_; }
    [[nodiscard]] OrderEditorArrangement arrangement() const { return arrangement_; }
    [[nodiscard]] bool itemsAsTable() const { return asTable_; }
    // Hands out the live vector, not a copy: do not keep the reference or its pointers across
    // anything that may rebuild the rows.
    [[nodiscard]] const std::vector<OrderItemEditor*>& rowEditors() const { return rowEditors_; }
    [[nodiscard]] AppPageBar* bar() const { return bar_; }

    // The port: dialogs and moves of this editor's page.
    QFuture<std::optional<ClientFormResult>> pickClient() override;
    // Like the other questions of the port, this returns at once with a future. An optional inside
    // it can finish empty, so the receiver has to handle a result without a value.
    QFuture<std::optional<VehicleFormResult>> pickVehicle(const QList<Vehicle>& suggested) override;
    QFuture<std::optional<ServicePackage>> pickServicePackage() override;
    QFuture<bool> confirmDeleteOrder(qint64 number) override;
    QFuture<bool> confirmRemoveItem(const QString& title) override;
    QFuture<OrderLeaveChoice> askUnsavedChanges() override;
    QFuture<std::optional<OrderAfterFinish>> showOrderClosed(qint64 number) override;
    void showSnack(OrderSnack snack) override;
    void replaceWithOrder(const QString& orderId) override;
    void goToOrderPrint(const QString& orderId) override;
    void goToOrderList() override;
    void pushOrderPrint(const QString& orderId) override;
    void leave() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Qt calls this for objects on which the editor is installed as a filter. Returning true keeps
    // the event from the watched object, so events that are merely observed have to be passed on.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBar();
    void buildSheet();
    void buildRail();
    [[nodiscard]] QWidget* buildRecords();
    [[nodiscard]] QWidget* buildCalculation();
    void retranslate();
    void refresh();
    void refreshTitle();
    void refreshActions();
    void refreshMessages();
    void refreshRecords();
    void refreshMileageAndStatus();
    void refreshItems();
    void refreshNote();
    void refreshTotals();
    void rebuildRows();
    void applyArrangement();
    void watchWindow();
    [[nodiscard]] OrderItemLook itemLook() const;
    [[nodiscard]] bool tableFits(int width) const;
    [[nodiscard]] bool windowIsWide() const;
    void start(QCoro::Task<> task);
    void startSave();
    // As a member coroutine it holds the this pointer and does not keep the editor alive, so
    // whatever runs after a suspension depends on the editor still existing.
    QCoro::Task<> saveAndShowMarks();
    // After a save refused by validation: the first marked field, in the order shown, comes
    // into view and takes the focus.
    void showFirstMarked();
    void openClientDetails();
    void openVehicleDetails();

    PageContext context_;
    // Declared after context_, so it is created later and destroyed earlier than the context. It
    // is also gone before the QWidget base deletes remaining children, so child destructors must
    // not reach for it.
    std::unique_ptr<OrderEditorController> controller_;
    OrderEditorArrangement arrangement_ = OrderEditorArrangement::wide;
    bool asTable_ = true;
    bool arranged_ = false;
    // A QPointer turns null by itself when the window is destroyed, so it must be tested before
    // use.
    QPointer<QWidget> watchedWindow_;

    AppPageBar* bar_ = nullptr;
    QWidget* titleBox_ = nullptr;
    PlateChip* titlePlate_ = nullptr;
    FittedLabel* title_ = nullptr;
    OrderStatusChip* titleChip_ = nullptr;
    ElidedLabel* created_ = nullptr;
    QToolButton* barDelete_ = nullptr;
    QPushButton* barPrint_ = nullptr;
    QToolButton* barPrintIcon_ = nullptr;
    QPushButton* barSave_ = nullptr;
    // Finishing and reopening have separate buttons in the bar, the narrow slot and the rail. A
    // change to their text, enabled state or visibility has to reach all three sets.
    QPushButton* barFinish_ = nullptr;
    QPushButton* barReopen_ = nullptr;

    ErrorBanner* saveBanner_ = nullptr;
    AppLabel* lockedMessage_ = nullptr;
    ErrorBanner* deleteBanner_ = nullptr;
    ErrorBanner* preferenceBanner_ = nullptr;
    QWidget* messages_ = nullptr;

    QScrollArea* mainScroll_ = nullptr;
    QScrollArea* railScroll_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* sheet_ = nullptr;
    QBoxLayout* recordsLayout_ = nullptr;
    QWidget* recordsArea_ = nullptr;
    OrderRecordCard* clientCard_ = nullptr;
    OrderRecordCard* vehicleCard_ = nullptr;
    QVBoxLayout* mileageBox_ = nullptr;
    AppTextField* mileage_ = nullptr;
    // Mileage, like the note below, has an editable field and a locked counterpart for the same
    // value.
    OrderLockedField* lockedMileage_ = nullptr;
    QWidget* statusBox_ = nullptr;
    AppChoiceField* status_ = nullptr;

    AppLabel* calculationTitle_ = nullptr;
    AppSegmented<AmountBasis>* basis_ = nullptr;
    AppLabel* detailsLabel_ = nullptr;
    AppSwitch* details_ = nullptr;
    QWidget* itemsArea_ = nullptr;
    QVBoxLayout* itemsLayout_ = nullptr;
    OrderItemsTableHeader* itemsHeader_ = nullptr;
    OrderItemsTableFooter* itemsFooter_ = nullptr;
    AppLabel* cardsCost_ = nullptr;
    std::vector<OrderItemEditor*> rowEditors_;
    OrderItemLook builtLook_;
    QWidget* addButtons_ = nullptr;
    QPushButton* addItem_ = nullptr;
    QPushButton* addPackage_ = nullptr;
    QWidget* noteBox_ = nullptr;
    AppMultiLineField* note_ = nullptr;
    OrderLockedField* lockedNote_ = nullptr;

    AppPanel* totalsPanel_ = nullptr;
    OrderTotalsView* totals_ = nullptr;
    QWidget* narrowSlot_ = nullptr;
    QPushButton* narrowFinish_ = nullptr;
    QPushButton* narrowReopen_ = nullptr;

    OrderTotalsView* railTotals_ = nullptr;
    OrderFinishHint* railHint_ = nullptr;
    QPushButton* railFinish_ = nullptr;
    QPushButton* railReopen_ = nullptr;
    QPushButton* railSave_ = nullptr;
    QPushButton* railPrint_ = nullptr;
    QPushButton* railDelete_ = nullptr;
};
