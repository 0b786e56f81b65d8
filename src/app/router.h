#pragma once

#include "app/location.h"

#include <QFuture>
#include <QHash>
#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class AppRouter;
class QStackedLayout;

// A page that may refuse to be left. The router asks it before any navigation that would
// drop it (go, replace, maybePop); a page with unsaved changes asks its user first.
class LeaveGuard {
public:
    virtual ~LeaveGuard() = default;
    [[nodiscard]] virtual QFuture<bool> mayLeave() = 0;
};

// What a page is built from: the whole location and the path parameters of its match.
struct RouteState {
    Location location;
    QHash<QString, QString> pathParameters;
};

struct Route {
    // "/orders" at the top, "new" or ":orderId" below; a segment with a colon is a parameter.
    QString path;
    std::function<QWidget*(const RouteState&)> builder;
    // Part of the page's identity besides its path: a page whose identity stays is kept.
    std::function<QString(const RouteState&)> pageKey;
    // Tried in order: a fixed segment listed first wins over a parameter.
    std::vector<Route> routes;
};

class NavigationShell;

struct ShellRoute {
    // One top-level route per branch, in branch order.
    std::vector<Route> branches;
    // Wraps the navigation shell into the frame around the branches.
    std::function<QWidget*(NavigationShell&)> builder;
};

struct RouteTree {
    ShellRoute shell;
    std::vector<Route> routes;
    QString initialLocation;
};

// One page of a matched location, before it is built.
struct PageSpec {
    QString key;
    QString location;
    const Route* route = nullptr;
    RouteState state;
};

struct RouteMatch {
    int branch = -1;  // the shell branch, or -1 for a route outside the shell
    int route = -1;   // the top-level route outside the shell
    std::vector<PageSpec> pages;
};

// The page stack of one shell branch; shows its top page.
class BranchNavigator final : public QStackedWidget {
    Q_OBJECT
public:
    explicit BranchNavigator(int branch, QWidget* parent = nullptr);

    [[nodiscard]] int branch() const { return branch_; }
    [[nodiscard]] QString location() const;
    [[nodiscard]] int depth() const { return static_cast<int>(entries_.size()); }
    [[nodiscard]] QWidget* topPage() const;
    [[nodiscard]] QList<QWidget*> pages() const;
    [[nodiscard]] bool canPop() const { return entries_.size() > 1; }

    // Drops the top page without asking it.
    void pop();
    // Drops the top page only when it allows; false when nothing was popped.
    [[nodiscard]] QFuture<bool> maybePop();

Q_SIGNALS:
    void stackChanged();

private:
    friend class AppRouter;
    struct Entry {
        QString key;
        QString location;
        QPointer<QWidget> page;
        // What had the focus in the page when another was pushed over it.
        QPointer<QWidget> focus;
        bool focusInside = false;
    };

    // Keeps the pages whose keys lead the new stack and builds the rest.
    void setStack(const std::vector<PageSpec>& pages);
    void pushPage(const PageSpec& page);
    void replaceTop(const PageSpec& page);
    [[nodiscard]] std::vector<QPointer<QWidget>> pagesDroppedBy(const std::vector<PageSpec>& pages) const;
    void dropFrom(std::size_t index);
    void append(const PageSpec& page);
    void rememberFocus();
    void restoreFocus();

    int branch_;
    std::vector<Entry> entries_;
};

// Knows the current branch and switches branches; holds the branch navigators side by side
// and shows the current one. A navigator is created when its branch is first shown.
class NavigationShell final : public QWidget {
    Q_OBJECT
public:
    NavigationShell(AppRouter& router, int branchCount, QWidget* parent = nullptr);

    [[nodiscard]] int currentBranch() const { return current_; }
    [[nodiscard]] int branchCount() const { return static_cast<int>(navigators_.size()); }
    [[nodiscard]] BranchNavigator* navigator(int branch) const;
    // Shows the branch with its stack as it was left, or back at its first page.
    void goBranch(int branch, bool initialLocation = false);

Q_SIGNALS:
    void currentBranchChanged(int branch);

private:
    friend class AppRouter;
    BranchNavigator& ensureNavigator(int branch);
    void show(int branch);

    AppRouter& router_;
    QStackedLayout* stack_;
    std::vector<QPointer<BranchNavigator>> navigators_;
    int current_ = -1;
};

// Maps locations to pages. Unknown locations change nothing.
class AppRouter final : public QObject {
    Q_OBJECT
public:
    explicit AppRouter(RouteTree tree, QObject* parent = nullptr);
    ~AppRouter() override;

    // The widget that shows the current location; made (at the initial location) on first use.
    [[nodiscard]] QWidget* view();
    [[nodiscard]] QString location() const { return location_; }
    [[nodiscard]] std::optional<RouteMatch> match(const QString& location) const;
    [[nodiscard]] NavigationShell* navigationShell() const { return navigationShell_; }
    [[nodiscard]] QWidget* currentPage() const;
    [[nodiscard]] QString branchLocation(int branch) const;

    // Shows the location with the page stack its path implies; pages that would be dropped
    // are asked first. The future tells whether the location is shown.
    QFuture<bool> go(const QString& location);
    // Puts the location's page on top of its branch's stack.
    bool push(const QString& location);
    // Puts the location's page in place of the top page of its branch, once that page allows.
    QFuture<bool> replace(const QString& location);
    void pop();
    QFuture<bool> maybePop();

Q_SIGNALS:
    void locationChanged(const QString& location);

private:
    bool apply(const RouteMatch& match, const QString& location);
    [[nodiscard]] std::vector<QPointer<QWidget>> pagesDroppedBy(const RouteMatch& match) const;
    QFuture<bool> afterLeave(const std::vector<QPointer<QWidget>>& leaving, std::function<bool()> action);
    NavigationShell& ensureShell();
    void dropShell();
    void dropFullScreen();
    void followNavigator(const BranchNavigator* navigator);

    friend class NavigationShell;

    RouteTree tree_;
    QPointer<QStackedWidget> view_;
    QPointer<QWidget> shellFrame_;
    QPointer<NavigationShell> navigationShell_;
    QPointer<QWidget> fullScreenPage_;
    QString fullScreenKey_;
    QString location_;
};
