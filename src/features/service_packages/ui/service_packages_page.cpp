/*
 * Shows the service packages as a searchable, paged list under a page bar. The two add buttons and
 * the edit button of each row all go through open(), which waits for the form and reloads the list
 * only if it reports a change. Tiles are rebuilt from the loaded packages and take their open
 * state from openIds_, which the page keeps for as long as it lives.
 */
#include "features/service_packages/ui/service_packages_page.h"

#include "app/router.h"
#include "app/theme/app_theme.h"
#include "core/container.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_page_bar.h"
#include "core/widgets/app_panel.h"
#include "core/widgets/paged_search_list.h"
#include "core/widgets/retranslate.h"
#include "features/service_packages/domain/service_packages_repository.h"
#include "features/service_packages/ui/service_package_form_dialog.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

ServicePackagesPage::ServicePackagesPage(PageContext context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("servicePackagesPage"));
    const AppLocalizations& texts = AppLocalizations::of();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    bar_ = new AppPageBar(texts.packagesTitle(), this);
    // The result of maybePop is dropped on purpose; the page does nothing more whether or not a
    // page was popped.
    bar_->setBackAction([this] { static_cast<void>(context_.router.maybePop()); });
    create_ = new QPushButton(appIcon(u"plus"), texts.packageNew());
    create_->setObjectName(QStringLiteral("packagesNew"));
    setAppButtonKind(create_, AppButtonKind::filled);
    connect(create_, &QPushButton::clicked, this, [this] { open(std::nullopt); });
    bar_->setActions({create_});
    column->addWidget(bar_);

    addPackage_ = new QPushButton(appIcon(u"plus"), texts.packageAdd());
    addPackage_->setObjectName(QStringLiteral("packagesAddPackage"));
    setAppButtonKind(addPackage_, AppButtonKind::filled);
    connect(addPackage_, &QPushButton::clicked, this, [this] { open(std::nullopt); });
    // The loader lambda keeps its own copy, as it is called for pages and searches after the
    // constructor is done.
    auto repository = context.container.get(servicePackagesRepositoryProvider);
    PagedSearchListOptions options;
    options.emptyText = texts.packagesEmpty();
    options.createButton = addPackage_;
    list_ = new PagedSearchList<ServicePackage>(
        [repository](qint64 page, const QString& query) { return repository->list(page, query); },
        [this](const ServicePackage& servicePackage) { return tile(servicePackage); }, std::move(options));
    list_->setObjectName(QStringLiteral("packagesList"));
    auto* panel = new AppPanel(list_, std::nullopt, QMargins(0, 0, 0, 0), std::nullopt, this);
    auto* body = new QVBoxLayout();
    body->setContentsMargins(24, 0, 24, 20);
    body->addWidget(panel);
    // The stretch of 1 gives the list all the height left below the bar.
    column->addLayout(body, 1);
    // The texts above are already in the current language; this covers later changes while the
    // page exists.
    retranslateOnLanguageChange(this, [this] { retranslate(); });
}

// Builds one row for the list. The button has no parent yet because the tile takes it into its
// header, and the shared openIds_ tells the tile whether to start open.
QWidget* ServicePackagesPage::tile(const ServicePackage& servicePackage)
{
    auto* edit = new QToolButton();
    edit->setObjectName(QStringLiteral("packageEdit"));
    edit->setIcon(appIcon(u"pencil"));
    edit->setIconSize(QSize(20, 20));
    edit->setAutoRaise(true);
    edit->setToolTip(AppLocalizations::of().packageEdit());
    // Holds a copy of the package, since the click comes after the reference passed in may have
    // ended.
    connect(edit, &QToolButton::clicked, this, [this, servicePackage] { open(servicePackage); });
    return new ServicePackageTile(servicePackage, edit, tileRightInset, openIds_);
}

// Runs as a coroutine, so the page stays responsive while the form is open; the package is taken
// by value to last through the wait.
QCoro::Task<> ServicePackagesPage::open(std::optional<ServicePackage> servicePackage)
{
    // Guards against the page being destroyed while the form is open, for instance by navigation;
    // list_ must not be touched then.
    const QPointer<ServicePackagesPage> alive(this);
    QFuture<bool> editing = showServicePackageFormDialog(this, context_, std::move(servicePackage));
    const bool changed = co_await editing;
    if (!alive || !changed) {
        co_return;
    }
    // A closed form without a save or delete never gets here, so it costs no request.
    QFuture<void> reloading = list_->reload();
    co_await reloading;
}

// Covers only the texts the page owns; each tile registers its own update for its headings, count
// and total.
void ServicePackagesPage::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of();
    bar_->setTitle(texts.packagesTitle());
    create_->setText(texts.packageNew());
    addPackage_->setText(texts.packageAdd());
    list_->setEmptyText(texts.packagesEmpty());
}
