/*
 * Builds a PDF once, at construction, and shows it as a scrolling column of pages. A stacked
 * layout holds the spinner, the failure banner and the PDF view, and the visible one of the three
 * is the widget's state: there is no separate flag. The load coroutine starts on the spinner and
 * moves to the view or the banner. Zoom is worked out again after loading and on each resize, so
 * the pages follow the width available.
 */
#include "features/printing/ui/order_pdf_preview.h"

#include "app/theme/app_palette.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/error_banner.h"
#include "l10n/app_localizations.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QEvent>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

OrderPdfPreview::OrderPdfPreview(OrderPdfBuild build, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("orderPdfPreview"));
    stack_ = new QStackedLayout(this);

    auto* spinnerPage = new QWidget(this);
    auto* spinnerLayout = new QVBoxLayout(spinnerPage);
    spinner_ = new BusyIndicator(BusyIndicator::Shape::circular, spinnerPage);
    spinner_->setObjectName(QStringLiteral("previewSpinner"));
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    stack_->addWidget(spinnerPage);

    failure_ = new QWidget(this);
    failure_->setObjectName(QStringLiteral("previewFailure"));
    auto* failureLayout = new QVBoxLayout(failure_);
    failureLayout->setContentsMargins(16, 16, 16, 16);
    banner_ = new ErrorBanner(AppLocalizations::of(this).printPreviewFailed(), failure_);
    failureLayout->addStretch(1);
    failureLayout->addWidget(banner_);
    failureLayout->addStretch(1);
    stack_->addWidget(failure_);

    // The bytes live as long as the document that reads them.
    bytes_ = new QBuffer(this);
    document_ = new QPdfDocument(this);
    view_ = new QPdfView(this);
    view_->setObjectName(QStringLiteral("previewPages"));
    view_->setDocument(document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    view_->setPageSpacing(16);
    view_->setDocumentMargins(QMargins(16, 16, 16, 16));
    view_->setFrameShape(QFrame::NoFrame);
    stack_->addWidget(view_);
    applyBackground();
    // Chosen before load, which may already switch to another page while the constructor runs.
    stack_->setCurrentIndex(0);
    // Comes last because the coroutine starts at once: a build function that throws directly
    // reaches showFailure from inside the constructor, so the stack and its pages must exist.
    load(std::move(build));
}

// Both the buffer and the document are children that QWidget's destructor deletes later, and the
// buffer was added first. Closing here keeps the document from depending on that order.
OrderPdfPreview::~OrderPdfPreview()
{
    // The document reads the buffer while it closes.
    document_->close();
}

bool OrderPdfPreview::isBuilding() const
{
    // The spinner page was added first and so has index 0; adding another page before it would
    // break this test.
    return stack_->currentIndex() == 0;
}

bool OrderPdfPreview::hasFailed() const
{
    return stack_->currentWidget() == failure_;
}

QCoro::Task<> OrderPdfPreview::load(OrderPdfBuild build)
{
    // The widget may be deleted while the build runs. This guard turns null then, and it has to be
    // tested after the await before any member is touched.
    QPointer<OrderPdfPreview> self(this);
    QByteArray pdf;
    try {
        QFuture<QByteArray> building = build();
        pdf = co_await building;
    } catch (const AppFailure&) {
        if (self) {
            showFailure();
        }
        co_return;
    } catch (...) {
        // Reported before the guard is tested, so an unexpected error is recorded even when the
        // widget is gone. An AppFailure is an expected outcome and only brings up the banner.
        reportUnexpected(std::current_exception(), "OrderPdfPreview::load");
        if (self) {
            showFailure();
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    // QBuffer takes new data only while closed, so the bytes are set before it is opened.
    bytes_->setData(pdf);
    bytes_->open(QIODevice::ReadOnly);
    document_->load(bytes_);
    // A document without pages counts as a failure too, since the view would otherwise stay blank
    // with no explanation.
    if (document_->status() != QPdfDocument::Status::Ready || document_->pageCount() == 0) {
        showFailure();
        co_return;
    }
    stack_->setCurrentWidget(view_);
    fitPages();
}

void OrderPdfPreview::showFailure()
{
    stack_->setCurrentWidget(failure_);
}

void OrderPdfPreview::fitPages()
{
    // Resizes can arrive before the document is loaded; load calls this again once there is a page
    // to measure.
    if (document_->pageCount() == 0) {
        return;
    }
    // QPdfView draws a page of p points p × zoom × (logical dpi / 72) pixels wide.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double perPoint = (screen != nullptr ? screen->logicalDotsPerInch() : 96.0) / 72.0;
    const QMargins margins = view_->documentMargins();
    const int room = view_->viewport()->width() - margins.left() - margins.right();
    // With a viewport 900 wide and margins of 16, room is 868 and the page gets 760. At 400 it
    // gets 368. The lower bound of 1 keeps the zoom positive when the margins leave no room.
    const int pageWidth = std::max(1, std::min(maxPageWidth, room));
    // The first page sets the zoom for the whole document. An A4 page of 595 points at 96 dpi is
    // about 793 pixels wide at zoom 1, so a width of 760 gives a zoom of about 0.96.
    const double points = document_->pagePointSize(0).width();
    if (points > 0) {
        view_->setZoomFactor(pageWidth / (points * perPoint));
    }
}

void OrderPdfPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitPages();
}

void OrderPdfPreview::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        applyBackground();
    } else if (event->type() == QEvent::LanguageChange) {
        banner_->setMessage(AppLocalizations::of(this).printPreviewFailed());
    }
    QWidget::changeEvent(event);
}

void OrderPdfPreview::applyBackground()
{
    const QColor background = AppPalette::of(this).pageBackground;
    QPalette colors = view_->palette();
    // Skips setting the palettes again when a change event leaves the background as it was.
    if (colors.color(QPalette::Dark) == background && colors.color(QPalette::Window) == background) {
        return;
    }
    // QPdfView paints around its pages with the palette's dark colour.
    colors.setColor(QPalette::Dark, background);
    colors.setColor(QPalette::Window, background);
    colors.setColor(QPalette::Base, background);
    view_->setPalette(colors);
    view_->viewport()->setPalette(colors);
}
