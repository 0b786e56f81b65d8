#pragma once

#include "features/printing/ui/order_pdf_actions.h"

#include <QCoroTask>
#include <QWidget>

class BusyIndicator;
class ErrorBanner;
class QBuffer;
class QPdfDocument;
class QPdfView;
class QStackedLayout;

// The order document as it is saved: the PDF's own bytes rendered, all pages in one column
// at most 760 wide on the page background. A spinner while it is built; a banner when the
// build fails or the bytes are no readable PDF.
class OrderPdfPreview final : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxPageWidth = 760;

    explicit OrderPdfPreview(OrderPdfBuild build, QWidget* parent = nullptr);
    ~OrderPdfPreview() override;

    [[nodiscard]] QPdfDocument* document() const { return document_; }
    [[nodiscard]] QPdfView* view() const { return view_; }
    [[nodiscard]] bool isBuilding() const;
    [[nodiscard]] bool hasFailed() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<> load(OrderPdfBuild build);
    void showFailure();
    void fitPages();
    void applyBackground();

    QStackedLayout* stack_;
    BusyIndicator* spinner_;
    QWidget* failure_;
    ErrorBanner* banner_;
    QPdfView* view_;
    QPdfDocument* document_;
    QBuffer* bytes_;
};
