#pragma once

#include "app/shell_menus.h"
#include "features/settings/domain/appearance.h"

#include <QPointer>
#include <QWidget>

class AppRouter;
class Container;
class NavigationShell;
class QGridLayout;

enum class ShellMenuKind { bottom, compact, side, top };

// The menu for the shell's width and the chosen placement.
[[nodiscard]] ShellMenuKind shellMenuKindFor(int width, NavigationPlacement placement);

// The frame around the six sections: the update banner and the current branch, and one of the
// four menus. The branch navigators live in the navigation shell and are never rebuilt here.
class AppShell final : public QWidget {
    Q_OBJECT
public:
    AppShell(Container& container, NavigationShell& navigationShell, AppRouter& router, QWidget* parent = nullptr);

    // Opens a section as its menu entry does.
    void openSection(int section);

    [[nodiscard]] ShellMenuKind menuKind() const { return menuKind_; }
    [[nodiscard]] ShellMenu* menu() const { return menu_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildMenu();
    void updateMenuKind();

    Container& container_;
    NavigationShell& navigationShell_;
    QGridLayout* grid_;
    QPointer<ShellMenu> menu_;
    ShellMenuKind menuKind_ = ShellMenuKind::top;
};
