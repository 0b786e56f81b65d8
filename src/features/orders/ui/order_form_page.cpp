/*
 * Builds the order page as a stack of two layers: a waiting layer with the page bar, spinner and
 * failure panel, and the order editor, which is put on top once its data is there. The constructor
 * starts load(), a coroutine that reads the stored order or, for a new one, the workspace's VAT
 * rate, and then creates the editor. An error caught there shows the failure panel, whose button
 * runs load() again through retry(). Until editor_ is set the page may be left freely; afterwards
 * the questions about leaving and closing both go to the editor's controller.
 */
#include "features/orders/ui/order_form_page.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "core/container.h"
#include "core/widgets/app_page_bar.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/retranslate.h"
#include "features/orders/domain/orders_repository.h"
#include "features/orders/ui/order_editor.h"
#include "features/profile/domain/workspace_profile.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QEvent>
#include <QPromise>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

OrderFormPage::OrderFormPage(PageContext context, std::optional<QString> orderId, QWidget* parent)
    : QWidget(parent), context_(context), orderId_(std::move(orderId))
{
    setObjectName(QStringLiteral("orderFormPage"));
    // The page never widens the window: pages above it in the stack measure the window.
    setMinimumSize(1, 1);
    stack_ = new QStackedLayout(this);

    auto* waiting = new QWidget;
    auto* waitingColumn = new QVBoxLayout(waiting);
    waitingColumn->setContentsMargins(0, 0, 0, 0);
    bar_ = new AppPageBar;
    bar_->setBackAction([this] {
        QFuture<bool> popping = context_.router.maybePop();
        Q_UNUSED(popping);
    });
    waitingColumn->addWidget(bar_);
    auto* centre = new QWidget;
    auto* centreColumn = new QVBoxLayout(centre);
    centreColumn->addStretch(1);
    loading_ = new BusyIndicator;
    loading_->setObjectName(QStringLiteral("orderLoading"));
    centreColumn->addWidget(loading_, 0, Qt::AlignHCenter);
    failed_ = new QWidget;
    auto* failedColumn = new QVBoxLayout(failed_);
    failedColumn->setSpacing(16);
    auto* banner = new ErrorBanner(QString());
    banner->setObjectName(QStringLiteral("orderLoadBanner"));
    auto* retry = new QPushButton;
    retry->setObjectName(QStringLiteral("orderLoadRetry"));
    failedColumn->addWidget(banner);
    failedColumn->addWidget(retry, 0, Qt::AlignHCenter);
    centreColumn->addWidget(failed_, 0, Qt::AlignHCenter);
    centreColumn->addStretch(1);
    waitingColumn->addWidget(centre, 1);
    stack_->addWidget(waiting);
    connect(retry, &QPushButton::clicked, this, &OrderFormPage::retry);

    retranslateOnLanguageChange(this, [this] { retranslate(); });
    retranslate();
    failed_->hide();
    // Started last: the coroutine runs at once up to its first wait and may even finish here, so
    // the stack, the spinner and the failure panel must already exist. Dropping the task does not
    // stop it.
    QCoro::Task<> loading = load();
    Q_UNUSED(loading);
}

QCoro::Task<> OrderFormPage::load()
{
    // The page can be destroyed during a wait while the coroutine goes on, so this pointer is
    // tested after a wait before a member is touched again.
    const QPointer<OrderFormPage> alive(this);
    try {
        std::optional<Order> order;
        qint64 vat = 0;
        if (orderId_) {
            QFuture<Order> reading = context_.container.read(ordersRepositoryProvider).get(*orderId_);
            order = co_await reading;
            vat = order->vatBasisPoints;
        } else {
            // A new order takes the rate in effect when it opens and keeps it. A load that a
            // newer one overtook ends without a value; the newer one then answers.
            std::optional<WorkspaceProfile> profile;
            while (!profile) {
                QFuture<WorkspaceProfile> reading = context_.container.read(workspaceProfileProvider).future();
                auto finished = std::make_shared<QPromise<void>>();
                finished->start();
                whenFinished<WorkspaceProfile>(this, reading,
                    [finished](const QFuture<WorkspaceProfile>&) { finished->finish(); });
                QFuture<void> done = finished->future();
                co_await done;
                if (!alive) {
                    co_return;
                }
                if (reading.resultCount() > 0 || !reading.isCanceled()) {
                    profile = reading.result();
                }
            }
            vat = profile->vatBasisPoints;
        }
        if (!alive) {
            co_return;
        }
        loadFailed_ = false;
        // The rate was copied out of the order before the order is moved away here. The stack
        // takes ownership of the editor, and the waiting layer stays in the stack behind it.
        auto* editor = new OrderEditor(context_, std::move(order), vat);
        editor_ = editor;
        stack_->addWidget(editor);
        stack_->setCurrentWidget(editor);
        co_return;
    } catch (const AppFailure&) {
    } catch (...) {
        // An AppFailure ends in the failure panel alone; another exception is reported first and
        // then shown the same way.
        reportUnexpected(std::current_exception(), "OrderFormPage::load");
    }
    if (alive) {
        loadFailed_ = true;
        loading_->hide();
        failed_->show();
    }
}

void OrderFormPage::retry()
{
    loadFailed_ = false;
    failed_->hide();
    loading_->show();
    context_.container.read(workspaceProfileProvider).invalidate();
    QCoro::Task<> loading = load();
    Q_UNUSED(loading);
}

QFuture<bool> OrderFormPage::mayLeave()
{
    if (!editor_) {
        return readyFuture(true);
    }
    return futureOf(editor()->controller().confirmLeave());
}

bool OrderFormPage::holdsUnsavedWork() const
{
    return editor_ && editor()->controller().isDirty();
}

OrderEditor* OrderFormPage::editor() const
{
    // The cast holds because load() stores nothing but an OrderEditor here. The result is null
    // until loading succeeds, so callers check it first.
    return static_cast<OrderEditor*>(editor_.data());
}

void OrderFormPage::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    bar_->setTitle(texts.orderEditorPageTitle());
    // Both are found by type, so failed_ must keep one banner and one push button as direct
    // children; a second of either could receive the text instead.
    failed_->findChild<ErrorBanner*>()->setMessage(texts.orderLoadFailed());
    failed_->findChild<QPushButton*>()->setText(texts.orderRetry());
}
