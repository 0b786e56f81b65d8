/*
 * Lays out the frame around the navigation shell and keeps exactly one menu in it that suits the
 * width and the placement setting. Resizes and appearance changes go through updateMenuKind, which
 * replaces the menu only when its kind changes; a language change replaces it in any case. A menu
 * entry calls openSection, which switches the branch, and the shell's branch signal then marks the
 * current entry.
 */
#include "app/app_shell.h"

#include "app/app_router.h"
#include "app/router.h"
#include "app/shell_menus.h"
#include "app/workspace_info.h"
#include "core/widgets/retranslate.h"
#include "features/orders/domain/unsaved_order_form.h"
#include "features/updates/ui/update_banner.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {

// Valid as a branch index because the router adds its branches in the order of AppSection.
constexpr int ordersSection = static_cast<int>(AppSection::orders);

}  // namespace

// Below 600 the placement is ignored. From there on a placement counts only if it has enough room:
// at 900 wide, side gives the side menu, but top falls back to compact because it needs 1000.
ShellMenuKind shellMenuKindFor(int width, NavigationPlacement placement)
{
    if (width < 600) {
        return ShellMenuKind::bottom;
    }
    if (placement == NavigationPlacement::top && width >= 1000) {
        return ShellMenuKind::top;
    }
    if (placement == NavigationPlacement::side && width >= 840) {
        return ShellMenuKind::side;
    }
    return ShellMenuKind::compact;
}

AppShell::AppShell(Container& container, NavigationShell& navigationShell, AppRouter& router, QWidget* parent)
    : QWidget(parent), container_(container), navigationShell_(navigationShell), grid_(new QGridLayout(this))
{
    setObjectName(QStringLiteral("appShell"));
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(0);

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("shellContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new UpdateBanner(container_, router, content));
    column->addWidget(&navigationShell_, 1);
    // The content has the middle cell of the grid, with row 0 left for a top menu, row 2 for a
    // bottom one and column 0 for a side or compact one. Only this cell stretches.
    grid_->addWidget(content, 1, 1);
    grid_->setRowStretch(1, 1);
    grid_->setColumnStretch(1, 1);

    connect(&navigationShell_, &NavigationShell::currentBranchChanged, this, [this](int branch) {
        if (menu_ != nullptr) {
            menu_->setCurrent(branch);
        }
    });
    connect(&container_.read(appearanceProvider), &AppearanceNotifier::changed, this, &AppShell::updateMenuKind);
    // The kind must be set before the first rebuildMenu, which reads it to choose the class and
    // the cell.
    menuKind_ = shellMenuKindFor(width(), container_.read(appearanceProvider).state().navigation);
    rebuildMenu();
    retranslateOnLanguageChange(this, [this] { rebuildMenu(); });
}

// Ignores a number outside the branches. For sections other than orders, the second argument of
// goBranch is true only when the section is already open. Orders gets true from anywhere, unless a
// form has unsaved changes.
void AppShell::openSection(int section)
{
    if (section < 0 || section >= navigationShell_.branchCount()) {
        return;
    }
    if (section != ordersSection) {
        navigationShell_.goBranch(section, section == navigationShell_.currentBranch());
        return;
    }
    if (container_.read(unsavedOrderFormProvider).state()) {
        // The order form stays; it asks its user what to do with the changes.
        navigationShell_.goBranch(ordersSection, false);
        if (BranchNavigator* navigator = navigationShell_.navigator(ordersSection)) {
            static_cast<void>(navigator->maybePop());
        }
        return;
    }
    navigationShell_.goBranch(ordersSection, true);
}

void AppShell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateMenuKind();
}

// Dragging the window edge calls this many times, so the menu is left alone until a width limit is
// crossed.
void AppShell::updateMenuKind()
{
    const ShellMenuKind kind = shellMenuKindFor(width(), container_.read(appearanceProvider).state().navigation);
    if (kind != menuKind_ || menu_ == nullptr) {
        menuKind_ = kind;
        rebuildMenu();
    }
}

void AppShell::rebuildMenu()
{
    // The old menu leaves the grid at once but is deleted only back in the event loop, so a
    // rebuild started from one of its own handlers does not destroy it while it is still running.
    if (menu_ != nullptr) {
        grid_->removeWidget(menu_);
        menu_->hide();
        menu_->deleteLater();
    }
    auto sections = shellSections(AppLocalizations::of(this));
    auto open = [this](int section) { openSection(section); };
    switch (menuKind_) {
    case ShellMenuKind::bottom:
        menu_ = new BottomMenu(std::move(sections), open, this);
        grid_->addWidget(menu_, 2, 1);
        break;
    case ShellMenuKind::compact:
        menu_ = new CompactMenu(std::move(sections), open, this);
        grid_->addWidget(menu_, 1, 0);
        break;
    case ShellMenuKind::side:
        menu_ = new SideMenu(std::move(sections), open, new WorkspaceInfo(container_, Qt::AlignLeft), this);
        grid_->addWidget(menu_, 1, 0);
        break;
    case ShellMenuKind::top:
        menu_ = new TopMenu(std::move(sections), open, new WorkspaceInfo(container_, Qt::AlignRight), this);
        grid_->addWidget(menu_, 0, 1);
        break;
    }
    // A new menu has to be told the current branch, as the branch signal comes only with the next
    // change. It also needs an explicit show, since a child made under a visible parent starts
    // hidden.
    menu_->setCurrent(navigationShell_.currentBranch());
    menu_->show();
}
