#pragma once

#include "app/page_context.h"
#include "core/widgets/paged_search_list.h"
#include "features/orders/domain/order.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>

class AppLocalizations;
class AppPageBar;
class OrdersRepository;
class OrderTableHeader;
class QLabel;
class QPushButton;
class QToolButton;
template <class T>
class AppSegmented;

// The orders list, all orders or those of one client or vehicle, with a status filter.
class OrdersPage final : public QWidget {
    Q_OBJECT
public:
    // The list's status filter, in the order offered.
    enum class StatusFilter { active, waiting, inProgress, done, archived, all };

    // From this window width the service-packages action carries its label.
    static constexpr int packagesLabelFromWidth = 1000;
    static constexpr double newOrderWidthShare = 0.55;
    static constexpr int recordChipMaxWidth = 300;

    OrdersPage(PageContext context, std::optional<QString> clientId, std::optional<QString> vehicleId,
               std::optional<QString> recordName, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<QString>& clientId() const { return clientId_; }
    [[nodiscard]] const std::optional<QString>& vehicleId() const { return vehicleId_; }
    [[nodiscard]] const std::optional<QString>& recordName() const { return recordName_; }

    [[nodiscard]] static QSet<OrderStatus> statusesOf(StatusFilter filter);
    // With statuses hidden only all, open and closed orders are offered.
    [[nodiscard]] static QList<StatusFilter> offeredFilters(bool statusesShown);
    [[nodiscard]] static QString filterLabel(const AppLocalizations& texts, StatusFilter filter, bool statusesShown);

    [[nodiscard]] StatusFilter filter() const { return filter_; }
    [[nodiscard]] PagedSearchList<OrderSummary>& list() const { return *list_; }
    [[nodiscard]] AppSegmented<StatusFilter>& filterControl() const { return *segmented_; }
    // The chip that names the record the list is limited to; nullptr without one.
    [[nodiscard]] QWidget* recordChip() const { return chip_; }
    [[nodiscard]] QString recordChipText() const;
    [[nodiscard]] QString emptyText() const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseFilter(StatusFilter filter);
    void statusesShownChanged(bool shown);
    void retranslate();
    void followWindow();
    void fitToWindow(int windowWidth);

    Container& container_;
    AppRouter& router_;
    std::optional<QString> clientId_;
    std::optional<QString> vehicleId_;
    std::optional<QString> recordName_;
    StatusFilter filter_ = StatusFilter::all;
    bool statusesShown_;
    std::shared_ptr<OrdersRepository> orders_;
    bool discarded_ = false;
    // Of the list's newest call: a newer one makes its answer one that nobody waits for.
    std::shared_ptr<std::atomic_bool> listSuperseded_;
    AppPageBar* bar_;
    QPushButton* packagesLabelled_;
    QToolButton* packagesIcon_;
    QPushButton* newOrder_ = nullptr;
    AppSegmented<StatusFilter>* segmented_;
    QWidget* chip_ = nullptr;
    QLabel* chipText_ = nullptr;
    QToolButton* chipRemove_ = nullptr;
    OrderTableHeader* header_;
    PagedSearchList<OrderSummary>* list_;
    QPointer<QWidget> window_;
};
