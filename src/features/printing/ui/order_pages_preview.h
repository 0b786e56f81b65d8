#pragma once

#include "features/printing/ui/order_pdf_actions.h"

#include <QWidget>

#include <memory>

class ErrorBanner;
class QPrinter;
class QPrintPreviewWidget;
class QStackedLayout;

// The order document painted through its own page layout, the one the PDF and the printer
// get, for builds without a PDF renderer: all pages in one column at most 760 wide on the
// page background, a banner when painting fails.
class OrderPagesPreview final : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxPageWidth = 760;

    explicit OrderPagesPreview(OrderPrint print, QWidget* parent = nullptr);
    ~OrderPagesPreview() override;

    [[nodiscard]] QPrintPreviewWidget* view() const { return view_; }
    [[nodiscard]] int pageCount() const;
    [[nodiscard]] bool hasFailed() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void paintPages(QPrinter* printer);
    void showFailure();
    void fitPages();
    void applyBackground();

    OrderPrint print_;
    std::unique_ptr<QPrinter> printer_;
    QStackedLayout* stack_;
    QWidget* failure_;
    ErrorBanner* banner_;
    QPrintPreviewWidget* view_;
};
