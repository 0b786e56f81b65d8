/*
 * Lets the user choose a package from a searchable, paged list and completes with the one whose
 * pick button is pressed. Each row is a ServicePackageTile with an edit and a pick button. The
 * edit button and both add buttons lead to openForm, which shows the package form over this dialog
 * and reloads the list when something was saved or deleted. The rows share one set of open ids, so
 * an expanded package stays expanded when a reload rebuilds its row.
 */
#include "features/service_packages/ui/service_package_picker_dialog.h"

#include "app/theme/app_theme.h"
#include "core/container.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/dialog_buttons.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/form_dialog_frame.h"
#include "core/widgets/paged_search_list.h"
#include "features/service_packages/domain/service_packages_repository.h"
#include "features/service_packages/ui/service_package_form_dialog.h"
#include "features/service_packages/ui/service_package_tile.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Right margin of the item lines in a wide tile; a narrow tile uses its own margin instead.
constexpr int pickerRightInset = 4;

// Builds its footer buttons itself but leaves placing them to the frame, which takes them from
// actions().
class PackagePickerBody final : public QWidget {
public:
    explicit PackagePickerBody(PageContext context) : context_(context)
    {
        setObjectName(QStringLiteral("packagePickerBody"));
        const AppLocalizations& texts = AppLocalizations::of();
        // Copied into the loader lambda below, so further pages can be asked for long after this
        // constructor has returned.
        auto repository = context.container.get(servicePackagesRepositoryProvider);
        auto* addPackage = new QPushButton(appIcon(u"plus"), texts.packageAdd());
        addPackage->setObjectName(QStringLiteral("packagePickerAddPackage"));
        setAppButtonKind(addPackage, AppButtonKind::filled);
        // No package means the form starts a new one; the footer's create button does the same.
        connect(addPackage, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
        PagedSearchListOptions options;
        options.emptyText = texts.packagesEmpty();
        options.createButton = addPackage;
        list_ = new PagedSearchList<ServicePackage>(
            [repository](qint64 page, const QString& query) { return repository->list(page, query); },
            [this](const ServicePackage& servicePackage) { return tile(servicePackage); }, std::move(options), this);
        list_->setObjectName(QStringLiteral("packagePickerList"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(list_);

        auto* cancel = dialogButton(texts.recordCancel(), AppButtonKind::text, QStringLiteral("packagePickerCancel"));
        connect(cancel, &QPushButton::clicked, this, [this] { closeDialog(this); });
        auto* create = dialogButton(texts.packageNew(), AppButtonKind::filled, QStringLiteral("packagePickerNew"));
        connect(create, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
        actions_ << cancel << create;
    }

    [[nodiscard]] const QList<QWidget*>& actions() const { return actions_; }

private:
    QWidget* tile(const ServicePackage& servicePackage)
    {
        const AppLocalizations& texts = AppLocalizations::of();
        auto* trailing = new QWidget();
        auto* row = new QHBoxLayout(trailing);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        auto* edit = new QToolButton(trailing);
        edit->setObjectName(QStringLiteral("packageEdit"));
        edit->setIcon(appIcon(u"pencil"));
        edit->setIconSize(QSize(20, 20));
        edit->setAutoRaise(true);
        edit->setToolTip(texts.packageEdit());
        // The package is captured by value because the click comes long after this call, when the
        // reference may no longer be good.
        connect(edit, &QToolButton::clicked, this, [this, servicePackage] { openForm(servicePackage); });
        auto* pick = new QPushButton(texts.recordAdd(), trailing);
        pick->setObjectName(QStringLiteral("packagePick"));
        setAppButtonKind(pick, AppButtonKind::outlined);
        connect(pick, &QPushButton::clicked, this, [this, servicePackage] { closeDialogWith(this, servicePackage); });
        row->addWidget(edit);
        row->addWidget(pick);
        // The tile reparents the trailing widget into its own header, so nothing here has to
        // delete it.
        return new ServicePackageTile(servicePackage, trailing, pickerRightInset, openIds_);
    }

    // Takes the package by value so that it lives in the coroutine while the form is open. The
    // click handlers drop the returned task; a QCoro task starts at once and runs on without it.
    QCoro::Task<> openForm(std::optional<ServicePackage> servicePackage)
    {
        // This body can be destroyed while the form is open. The pointer then turns null and is
        // tested before list_ is touched.
        const QPointer<QWidget> alive(this);
        QFuture<bool> editing = showServicePackageFormDialog(this, context_, std::move(servicePackage));
        const bool changed = co_await editing;
        if (!alive || !changed) {
            co_return;
        }
        // No member is used after this wait, so the body may go away during the reload.
        QFuture<void> reloading = list_->reload();
        co_await reloading;
    }

    PageContext context_;
    // Created before the constructor body runs, so the set exists when the list asks for its first
    // tile.
    OpenPackageIds openIds_ = std::make_shared<QSet<QString>>();
    PagedSearchList<ServicePackage>* list_;
    QList<QWidget*> actions_;
};

}  // namespace

QFuture<std::optional<ServicePackage>> showServicePackagePicker(QWidget* place, PageContext context)
{
    return showFormDialog<ServicePackage>(place, [&]() -> QWidget* {
        auto* body = new PackagePickerBody(context);
        // The body comes first because its constructor fills the actions read here. The frame's
        // own close callback ends the dialog just as the cancel button does, without a package.
        auto* frame = new FormDialogFrame(AppLocalizations::of().packagePickerTitle(), body, body->actions(),
            [body] { closeDialog(body); }, false, 680);
        frame->setObjectName(QStringLiteral("packagePickerDialog"));
        return frame;
    });
}
