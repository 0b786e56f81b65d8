/*
 * Loads one order and the workspace profile, shows a preview of the order's document and offers to
 * save or print it. The load coroutine stores both results together and calls refresh, which
 * derives the visible page from them: banner, spinner or preview. The preview and the two actions
 * receive functions that carry copies of the loaded data, so they can run on without the page. The
 * action buttons are rebuilt when the window's width crosses a limit, the language changes or the
 * loaded state changes. Save and print both end in run, which turns a failure into a message.
 */
#include "features/printing/ui/order_print_page.h"

#include "app/router.h"
#include "app/theme/app_theme.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/container.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_page_bar.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/retranslate.h"
#include "features/orders/domain/orders_repository.h"
#include "features/printing/domain/order_documents.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QDir>
#include <QEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The system's own text is used just for the reason that has no translated message. The path is
// shown in the platform's form, so on Windows C:/docs/a.pdf reads C:\docs\a.pdf.
QString saveFailureText(const AppLocalizations& texts, const FileSaveFailure& failure)
{
    QString reason;
    switch (failure.reason()) {
    case FileSaveFailure::Reason::missingFolder:
        reason = texts.printSaveNoFolder();
        break;
    case FileSaveFailure::Reason::notAllowed:
        reason = texts.printSaveNotAllowed();
        break;
    case FileSaveFailure::Reason::diskFull:
        reason = texts.printSaveDiskFull();
        break;
    case FileSaveFailure::Reason::other:
        reason = failure.systemText();
        break;
    }
    return texts.printSaveFailed(QDir::toNativeSeparators(failure.path()), reason);
}

}  // namespace

const AppLocalizations& documentLocalizations(const WorkspaceProfile& profile)
{
    // The document functions call this with their copied profile, so the document's language does
    // not depend on the interface's.
    return isSupportedAppLocale(profile.documentLanguage) ? lookupAppLocalizations(profile.documentLanguage)
                                                          : lookupAppLocalizations(u"pl");
}

OrderPrintPage::OrderPrintPage(PageContext context, QString orderId, QWidget* parent)
    : QWidget(parent), container_(context.container), router_(context.router), orderId_(std::move(orderId))
{
    setObjectName(QStringLiteral("orderPrintPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar_ = new AppPageBar(QString(), this);
    bar_->setBackAction([this] { (void)router_.maybePop(); });
    column->addWidget(bar_);

    auto* bodyBox = new QWidget(this);
    body_ = new QStackedLayout(bodyBox);
    auto* spinnerPage = new QWidget(bodyBox);
    auto* spinnerLayout = new QVBoxLayout(spinnerPage);
    spinner_ = new BusyIndicator(BusyIndicator::Shape::circular, spinnerPage);
    spinner_->setObjectName(QStringLiteral("printSpinner"));
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    body_->addWidget(spinnerPage);

    failure_ = new QWidget(bodyBox);
    failure_->setObjectName(QStringLiteral("printLoadFailure"));
    auto* failureLayout = new QVBoxLayout(failure_);
    failureLayout->setContentsMargins(24, 24, 24, 24);
    failureLayout->setSpacing(16);
    failureLayout->addStretch(1);
    failureBanner_ = new ErrorBanner(QString(), failure_);
    failureLayout->addWidget(failureBanner_);
    retryButton_ = new QPushButton(failure_);
    retryButton_->setObjectName(QStringLiteral("printRetry"));
    setAppButtonKind(retryButton_, AppButtonKind::outlined);
    connect(retryButton_, &QPushButton::clicked, this, &OrderPrintPage::retry);
    failureLayout->addWidget(retryButton_, 0, Qt::AlignHCenter);
    failureLayout->addStretch(1);
    body_->addWidget(failure_);

    previewHolder_ = new QWidget(bodyBox);
    previewHolder_->setObjectName(QStringLiteral("printPreviewHolder"));
    auto* previewLayout = new QVBoxLayout(previewHolder_);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    body_->addWidget(previewHolder_);
    column->addWidget(bodyBox, 1);

    // The bar, banner and button must exist by now, since retranslate writes to all three. The
    // refresh then shows the spinner before load starts, and load may get as far as its own
    // refresh without suspending.
    retranslate();
    refresh();
    load();
    retranslateOnLanguageChange(this, [this] {
        // The page's texts follow the interface; the document keeps its own language.
        retranslate();
        // The width class has not changed, so without this reset rebuildActions would return early
        // and keep the buttons in the old language.
        labelledActions_.reset();
        rebuildActions();
    });
}

QString OrderPrintPage::fileName() const
{
    // An order that is not loaded or has no number counts as 0: number 42 gives zamowienie-42.pdf,
    // a missing one zamowienie-0.pdf.
    const qint64 number = order_ ? order_->number.value_or(0) : 0;
    return QStringLiteral("zamowienie-%1.pdf").arg(number);
}

QCoro::Task<> OrderPrintPage::load()
{
    // The page can be closed during either await, so the guard is tested after each one, and in
    // the handlers, before members are used.
    QPointer<OrderPrintPage> self(this);
    Container& container = container_;
    // The copy lives in the coroutine's frame, so the argument of the request stays valid even if
    // the page is deleted meanwhile.
    const QString id = orderId_;
    try {
        QFuture<Order> getting = container.read(ordersRepositoryProvider).get(id);
        Order order = co_await getting;
        if (!self) {
            co_return;
        }
        QFuture<WorkspaceProfile> profiling = container.read(workspaceProfileProvider).future();
        WorkspaceProfile profile = co_await profiling;
        if (!self) {
            co_return;
        }
        // Stored only after both reads have succeeded. If the profile fails, order_ stays empty
        // too, and isLoaded never sees half a result.
        order_ = std::move(order);
        profile_ = std::move(profile);
        loadFailed_ = false;
    } catch (const AppFailure&) {
        if (!self) {
            co_return;
        }
        loadFailed_ = true;
    } catch (...) {
        // Comes before the guard so that the error is reported even if the page has gone.
        reportUnexpected(std::current_exception(), "OrderPrintPage::load");
        if (!self) {
            co_return;
        }
        loadFailed_ = true;
    }
    refresh();
}

// The button sits on the failure page, which appears when a load has ended, so two loads do not
// overlap. Clearing the state first lets refresh bring back the spinner, which also takes the
// button out of reach while the new load runs.
void OrderPrintPage::retry()
{
    loadFailed_ = false;
    order_.reset();
    profile_.reset();
    refresh();
    // The profile is read anew, not the failed answer again.
    container_.read(workspaceProfileProvider).invalidate();
    load();
}

void OrderPrintPage::refresh()
{
    retranslate();
    // A failed load leaves the order and profile empty, just like one still running, so the flag
    // has to be tested first or the spinner would stay up.
    if (loadFailed_) {
        body_->setCurrentWidget(failure_);
    } else if (!isLoaded()) {
        body_->setCurrentIndex(0);
    } else {
        // The preview is made once, and only here, because the functions it is given read the
        // loaded order and profile. Later refreshes keep the same widget, and with it the document
        // already built.
        if (!preview_) {
            const OrderPdfPreviewBuilder& builder = container_.read(orderPdfPreviewBuilderProvider);
            preview_ = builder(previewHolder_, pdfBuild(), orderPrint(), fileName());
            // A builder may return null; the holder is then shown empty and the actions still
            // work.
            if (preview_) {
                preview_->setParent(previewHolder_);
                previewHolder_->layout()->addWidget(preview_);
            }
        }
        body_->setCurrentWidget(previewHolder_);
    }
    // The buttons must be made or removed according to the new state even if the width class is
    // the same, so the remembered one is dropped.
    labelledActions_.reset();
    rebuildActions();
}

void OrderPrintPage::rebuildActions()
{
    // Without an order there is nothing to save or print, so the bar is emptied. Dropping the
    // remembered class makes the next call after loading create the buttons.
    if (!isLoaded()) {
        bar_->setActions({});
        labelledActions_.reset();
        return;
    }
    const QWidget* frame = window();
    // The window is measured, not the page, which can be narrower. A window 720 wide gets labelled
    // buttons, one of 719 gets icons.
    const bool labelled = (frame != nullptr ? frame->width() : width()) >= labelledActionsFromWidth;
    // Resizing calls this again and again; the buttons are replaced only when the class changes.
    // An empty optional equals neither true nor false, so a reset always leads to a rebuild.
    if (labelledActions_ == labelled) {
        return;
    }
    labelledActions_ = labelled;
    const AppLocalizations& texts = AppLocalizations::of(this);
    if (labelled) {
        auto* save = new QPushButton(appIcon(u"download"), texts.printSavePdf());
        // The object names are the same in both shapes, so a lookup by name does not depend on the
        // width.
        save->setObjectName(QStringLiteral("printSave"));
        setAppButtonKind(save, AppButtonKind::outlined);
        auto* print = new QPushButton(appIcon(u"printer", AppPalette::of(this).onAccent), texts.orderPrint());
        print->setObjectName(QStringLiteral("printPrint"));
        setAppButtonKind(print, AppButtonKind::filled);
        connect(save, &QPushButton::clicked, this, &OrderPrintPage::save);
        connect(print, &QPushButton::clicked, this, &OrderPrintPage::print);
        bar_->setActions({save, print}, 24);
    } else {
        auto* save = new QToolButton();
        save->setObjectName(QStringLiteral("printSave"));
        save->setIcon(appIcon(u"download"));
        save->setIconSize(QSize(24, 24));
        save->setFixedSize(40, 40);
        save->setAutoRaise(true);
        // The button has no text, so the tooltip and the accessible name carry the action's
        // meaning.
        save->setToolTip(texts.printSavePdf());
        save->setAccessibleName(texts.printSavePdf());
        // The filled icon button: the accent square behind the icon.
        auto* print = new QPushButton(appIcon(u"printer", AppPalette::of(this).onAccent), QString());
        print->setObjectName(QStringLiteral("printPrint"));
        setAppButtonKind(print, AppButtonKind::filled);
        print->setIconSize(QSize(24, 24));
        print->setFixedSize(40, 40);
        // Without padding the 40-pixel square holds the 24-pixel icon with 8 pixels left on each
        // side.
        print->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; min-height: 0px; }"));
        print->setToolTip(texts.orderPrint());
        print->setAccessibleName(texts.orderPrint());
        connect(save, &QToolButton::clicked, this, &OrderPrintPage::save);
        connect(print, &QPushButton::clicked, this, &OrderPrintPage::print);
        bar_->setActions({save, print}, 8);
    }
}

OrderPdfBuild OrderPrintPage::pdfBuild() const
{
    // Copies: every call builds from the order and profile as they were loaded.
    std::shared_ptr<OrderDocuments> documents = container_.get(orderDocumentsProvider);
    // The order and profile must be loaded: reading an empty optional is undefined. The callers
    // make sure of it through isLoaded.
    const Order order = *order_;
    const WorkspaceProfile profile = *profile_;
    return [documents, order, profile] {
        return documents->buildOrderPdf(documentLocalizations(profile), order, profile);
    };
}

OrderPrint OrderPrintPage::orderPrint() const
{
    // The shared pointer is captured with the copies, so the documents object lives as long as the
    // returned function, even after the page is closed.
    std::shared_ptr<OrderDocuments> documents = container_.get(orderDocumentsProvider);
    const Order order = *order_;
    const WorkspaceProfile profile = *profile_;
    return [documents, order, profile](std::shared_ptr<QPrinter> printer) {
        return documents->printOrder(documentLocalizations(profile), order, profile, std::move(printer));
    };
}

void OrderPrintPage::save()
{
    if (!isLoaded()) {
        return;
    }
    QFuture<void> action;
    // An exception thrown before a future exists is turned into a failed future, so run handles it
    // in the same way as a failure that comes later.
    try {
        action = container_.read(orderPdfActionsProvider).savePdf(pdfBuild(), fileName());
    } catch (...) {
        action = failedFuture<void>(std::current_exception());
    }
    run(action);
}

void OrderPrintPage::print()
{
    if (!isLoaded()) {
        return;
    }
    QFuture<void> action;
    try {
        action = container_.read(orderPdfActionsProvider).printPdf(pdfBuild(), orderPrint(), fileName());
    } catch (...) {
        action = failedFuture<void>(std::current_exception());
    }
    run(action);
}

// The future is taken by value and kept in the coroutine's frame, since the caller's local is gone
// as soon as save or print returns. Its outcome is dealt with here; nothing waits for the returned
// task.
QCoro::Task<> OrderPrintPage::run(QFuture<void> action)
{
    QPointer<OrderPrintPage> self(this);
    try {
        // A dialog the user cancelled ends the desktop actions normally, so no message appears for
        // it.
        co_await action;
    } catch (const FileSaveFailure& failure) {
        // Trying again would fail the same way: the user learns which file and why.
        if (self) {
            DialogHost::of(self).showSnackBar(saveFailureText(AppLocalizations::of(self), failure), 10000);
        }
    } catch (...) {
        // Any failure, not only the expected ones: the user learns that it did not work.
        if (self) {
            showSnackBar(self, AppLocalizations::of(self).printActionFailed());
        }
    }
}

void OrderPrintPage::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    // The order is read only once loaded; until then, and after a failure, the title is the
    // general print text. An order without a number shows 0, as in the file name.
    bar_->setTitle(isLoaded() ? texts.orderTitle(order_->number.value_or(0)) : texts.orderPrint());
    failureBanner_->setMessage(texts.orderLoadFailed());
    retryButton_->setText(texts.listRetry());
}

void OrderPrintPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The page may have been put into another window since it was built, so the window to watch is
    // looked up at each show, and the buttons are then fitted to its width.
    watchWindow();
    rebuildActions();
}

void OrderPrintPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuildActions();
}

void OrderPrintPage::watchWindow()
{
    QWidget* frame = window();
    // Installing the filter twice is avoided, and a page that is its own window needs none,
    // because resizeEvent already covers it.
    if (frame == watchedWindow_ || frame == this) {
        return;
    }
    // The pointer clears itself when the old window is deleted, so the filter is removed only from
    // a window that still exists.
    if (watchedWindow_) {
        watchedWindow_->removeEventFilter(this);
    }
    watchedWindow_ = frame;
    frame->installEventFilter(this);
}

bool OrderPrintPage::eventFilter(QObject* watched, QEvent* event)
{
    // The button style depends on the window's width, so its resize matters even when the page
    // keeps its size. The event is only observed: the base class decides whether it goes on to the
    // window.
    if (watched == watchedWindow_ && event->type() == QEvent::Resize) {
        rebuildActions();
    }
    return QWidget::eventFilter(watched, event);
}
