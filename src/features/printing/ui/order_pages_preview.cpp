#include "features/printing/ui/order_pages_preview.h"

#include "app/theme/app_palette.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/widgets/error_banner.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

OrderPagesPreview::OrderPagesPreview(OrderPrint print, QWidget* parent)
    : QWidget(parent), print_(std::move(print)), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("orderPagesPreview"));
    // The document is laid out for A4 without printer margins, as in the PDF.
    printer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    printer_->setFullPage(true);

    stack_ = new QStackedLayout(this);
    view_ = new QPrintPreviewWidget(printer_.get(), this);
    view_->setObjectName(QStringLiteral("previewPages"));
    // One column of every page, scrolled.
    view_->setViewMode(QPrintPreviewWidget::SinglePageView);
    view_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    connect(view_, &QPrintPreviewWidget::paintRequested, this, &OrderPagesPreview::paintPages);
    stack_->addWidget(view_);

    failure_ = new QWidget(this);
    failure_->setObjectName(QStringLiteral("previewFailure"));
    auto* failureLayout = new QVBoxLayout(failure_);
    failureLayout->setContentsMargins(16, 16, 16, 16);
    banner_ = new ErrorBanner(AppLocalizations::of(this).printPreviewFailed(), failure_);
    failureLayout->addStretch(1);
    failureLayout->addWidget(banner_);
    failureLayout->addStretch(1);
    stack_->addWidget(failure_);
    applyBackground();
}

OrderPagesPreview::~OrderPagesPreview() = default;

int OrderPagesPreview::pageCount() const
{
    return hasFailed() ? 0 : view_->pageCount();
}

bool OrderPagesPreview::hasFailed() const
{
    return stack_->currentWidget() == failure_;
}

void OrderPagesPreview::paintPages(QPrinter* printer)
{
    // The preview asks for its pages here and records what is painted before this returns,
    // so the job, which paints on a worker, is awaited in place.
    try {
        QFuture<void> job = print_(std::shared_ptr<QPrinter>(printer, [](QPrinter*) {}));
        job.waitForFinished();
    } catch (const AppFailure&) {
        QTimer::singleShot(0, this, &OrderPagesPreview::showFailure);
        return;
    } catch (...) {
        reportUnexpected(std::current_exception(), "OrderPagesPreview::paintPages");
        QTimer::singleShot(0, this, &OrderPagesPreview::showFailure);
        return;
    }
    QTimer::singleShot(0, this, &OrderPagesPreview::fitPages);
}

void OrderPagesPreview::showFailure()
{
    stack_->setCurrentWidget(failure_);
}

void OrderPagesPreview::fitPages()
{
    // At zoom 1 a page is as wide on screen as on paper at the screen's logical resolution.
    const double inches = printer_->pageLayout().fullRect(QPageLayout::Inch).width();
    const int room = view_->width() - 2 * 16 - 24;
    const int pageWidth = std::max(1, std::min(maxPageWidth, room));
    if (inches > 0) {
        view_->setZoomFactor(pageWidth / (inches * logicalDpiX()));
    }
}

void OrderPagesPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitPages();
}

void OrderPagesPreview::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        applyBackground();
    } else if (event->type() == QEvent::LanguageChange) {
        banner_->setMessage(AppLocalizations::of(this).printPreviewFailed());
    }
    QWidget::changeEvent(event);
}

void OrderPagesPreview::applyBackground()
{
    // The preview paints around its pages with its scene's own brush.
    const QColor background = AppPalette::of(this).pageBackground;
    if (auto* graphics = view_->findChild<QGraphicsView*>()) {
        graphics->setFrameShape(QFrame::NoFrame);
        graphics->setBackgroundBrush(background);
        if (graphics->scene() != nullptr) {
            graphics->scene()->setBackgroundBrush(background);
        }
    }
}
