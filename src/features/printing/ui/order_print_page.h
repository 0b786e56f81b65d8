#pragma once

#include "app/page_context.h"
#include "features/orders/domain/order.h"
#include "features/printing/ui/order_pdf_actions.h"
#include "features/profile/domain/workspace_profile.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class AppLocalizations;
class AppPageBar;
class BusyIndicator;
class ErrorBanner;
class QPushButton;
class QStackedLayout;

// The document of one stored order, previewed in the shop's document language, with its
// save and print actions; the page's own texts follow the interface.
class OrderPrintPage final : public QWidget {
    Q_OBJECT
public:
    // From this window width the actions are labelled buttons, below it icon buttons.
    static constexpr int labelledActionsFromWidth = 720;

    OrderPrintPage(PageContext context, QString orderId, QWidget* parent = nullptr);

    [[nodiscard]] const QString& orderId() const { return orderId_; }
    [[nodiscard]] AppPageBar* pageBar() const { return bar_; }
    // "zamowienie-{number}.pdf", the same in every language.
    [[nodiscard]] QString fileName() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> load();
    QCoro::Task<> run(QFuture<void> action);
    void retry();
    void refresh();
    void rebuildActions();
    void retranslate();
    void watchWindow();
    [[nodiscard]] bool isLoaded() const { return order_.has_value() && profile_.has_value(); }
    [[nodiscard]] OrderPdfBuild pdfBuild() const;
    [[nodiscard]] OrderPrint orderPrint() const;
    void save();
    void print();

    Container& container_;
    AppRouter& router_;
    QString orderId_;
    std::optional<Order> order_;
    std::optional<WorkspaceProfile> profile_;
    bool loadFailed_ = false;

    AppPageBar* bar_;
    QStackedLayout* body_;
    BusyIndicator* spinner_;
    QWidget* failure_;
    ErrorBanner* failureBanner_;
    QPushButton* retryButton_;
    QWidget* previewHolder_;
    QPointer<QWidget> preview_;
    QPointer<QWidget> watchedWindow_;
    std::optional<bool> labelledActions_;
};

// The catalogue of the document's language; another code than "pl", "ru" or "uk" (a
// workspace restored from elsewhere) falls back to Polish.
[[nodiscard]] const AppLocalizations& documentLocalizations(const WorkspaceProfile& profile);
