#pragma once

#include "features/orders/domain/order_editor_figures.h"
#include "features/orders/domain/order_editor_port.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppLabel;
class ElidedLabel;
class FittedLabel;
class PlateChip;
class QPushButton;
class QVBoxLayout;

// One record of the order: client or vehicle, with its pick and details buttons.
class OrderRecordCard final : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString icon;
        QString caption;
        std::optional<QString> title;
        std::optional<QString> plate;
        QString subtitle;
        bool isNew = false;
        std::optional<QString> warning;
        bool pickShown = true;
        bool pickEnabled = true;
    };

    OrderRecordCard(std::function<void()> onPick, std::function<void()> onDetails, QWidget* parent = nullptr);

    void setContent(const Content& content);
    [[nodiscard]] const Content& content() const { return content_; }
    [[nodiscard]] QPushButton* pickButton() const { return pick_; }
    [[nodiscard]] QPushButton* detailsButton() const { return details_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Content content_;
    QWidget* tile_;
    AppLabel* caption_;
    AppLabel* empty_;
    PlateChip* plate_;
    ElidedLabel* title_;
    ElidedLabel* subtitle_;
    AppLabel* newNote_;
    AppLabel* warning_;
    QPushButton* details_;
    QPushButton* pick_;
};

// The totals: the lines above the grand total and "Razem brutto".
class OrderTotalsView final : public QWidget {
    Q_OBJECT
public:
    explicit OrderTotalsView(QWidget* parent = nullptr);

    void setLines(const QList<OrderTotalsEntry>& lines, qint64 totalGross);
    [[nodiscard]] QStringList shownLines() const;
    [[nodiscard]] QString shownTotal() const;

private:
    void rebuild();

    QList<OrderTotalsEntry> lines_;
    qint64 total_ = 0;
    QVBoxLayout* rows_;
    AppLabel* totalLabel_;
    FittedLabel* totalFigure_;
};

// What an order still needs before it can be finished.
class OrderFinishHint final : public QWidget {
    Q_OBJECT
public:
    explicit OrderFinishHint(QWidget* parent = nullptr);

    void setMissing(bool vehicle, bool client, bool item);
    [[nodiscard]] QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    bool vehicle_ = true;
    bool client_ = true;
    bool item_ = true;
    QVBoxLayout* column_;
};

// "Zamówienie nr {number} zamknięte": print it or go to the list; any dismissal is its close.
[[nodiscard]] QFuture<std::optional<OrderAfterFinish>> showOrderClosedDialog(QWidget* place, qint64 number);
