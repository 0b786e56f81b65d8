/*
 * Turns a location into a chain of page descriptions and brings the widgets in line with it. Going
 * to a location matches it, collects the pages that would be dropped, asks those with a guard,
 * then matches again and applies the result. The view shows either the shell, with one page stack
 * per branch, or a single full-screen page, and applying one kind drops the other. Page keys
 * decide which built pages are kept. The current location is published once the widgets are in
 * place, by apply or by following the visible branch's navigator.
 */
#include "app/router.h"

#include "core/async.h"

#include <QApplication>
#include <QPromise>
#include <QStackedLayout>

#include <memory>

namespace {

QStringList segmentsOf(const QString& path)
{
    // Empty parts count as segments: "/" gives one empty segment, and "/orders/" gives "orders"
    // and an empty one, so it does not match a route "/orders" without children.
    return path.split(QLatin1Char('/'), Qt::KeepEmptyParts);
}

QString withQuery(const QString& path, const Location& location)
{
    return location.query.isEmpty() ? path : path + QLatin1Char('?') + location.query;
}

// Tries the route and its children against the segments from `position` on; fills `pages`
// with one page description per matched route, deepest last.
bool matchRoute(const Route& route, const QStringList& segments, qsizetype position, const QString& prefix,
                QHash<QString, QString>& parameters, std::vector<PageSpec>& pages)
{
    const QString pattern = route.path.startsWith(QLatin1Char('/')) ? route.path.mid(1) : route.path;
    const QStringList own = segmentsOf(pattern);
    // Checked before the loop, which reads one segment for each of the route's own without a
    // further bounds check.
    if (position + own.size() > segments.size()) {
        return false;
    }
    QHash<QString, QString> captured;
    QString concrete = prefix;
    for (qsizetype i = 0; i < own.size(); ++i) {
        const QString& segment = segments[position + i];
        if (own[i].startsWith(QLatin1Char(':'))) {
            if (segment.isEmpty()) {
                return false;
            }
            // The query decoder reads "+" as a space, but in a path it stands for itself. Escaped
            // first, "a+b" becomes "a%2Bb" and decodes to "a+b".
            captured.insert(own[i].mid(1), decodeQueryComponent(QString(segment).replace(
                                                QLatin1Char('+'), QStringLiteral("%2B"))));
        } else if (own[i] != segment) {
            return false;
        }
        concrete += QLatin1Char('/') + segment;
    }
    // A child may reuse a parent's parameter name and overwrite its value, so a failed attempt
    // restores this copy rather than removing the names it added.
    const auto before = parameters;
    parameters.insert(captured);
    // For "/orders/7" with a child ":orderId" under "/orders", this yields "/orders" and then
    // "/orders/7". The description points at the route without copying it, so it must not outlive
    // the route tree.
    pages.push_back(PageSpec{concrete, concrete, &route, {}});
    const qsizetype next = position + own.size();
    if (next == segments.size()) {
        return true;
    }
    // Segments remain, so a child has to take them. The first child that matches to the end wins;
    // a failed one has already undone its changes to both outputs.
    for (const Route& child : route.routes) {
        if (matchRoute(child, segments, next, concrete, parameters, pages)) {
            return true;
        }
    }
    pages.pop_back();
    parameters = before;
    return false;
}

std::optional<std::vector<PageSpec>> matchTop(const Route& route, const Location& location)
{
    if (!location.path.startsWith(QLatin1Char('/'))) {
        return std::nullopt;
    }
    const QStringList segments = segmentsOf(location.path.mid(1));
    QHash<QString, QString> parameters;
    std::vector<PageSpec> pages;
    if (!matchRoute(route, segments, 0, QString(), parameters, pages)) {
        return std::nullopt;
    }
    // The pages of a chain share one state, so a parent's builder also sees the parameters
    // captured by its children.
    const RouteState state{location, parameters};
    for (PageSpec& page : pages) {
        page.state = state;
        // The query goes into the location but not into the key. A change of query alone therefore
        // keeps the built page, unless the route's pageKey takes the query into account.
        page.location = withQuery(page.location, location);
        if (page.route->pageKey) {
            page.key += QLatin1Char('\n') + page.route->pageKey(state);
        }
    }
    return pages;
}

bool hasGuard(const std::vector<QPointer<QWidget>>& pages)
{
    for (const auto& page : pages) {
        // A page destroyed meanwhile gives null here and counts as unguarded.
        if (dynamic_cast<LeaveGuard*>(page.data()) != nullptr) {
            return true;
        }
    }
    return false;
}

// Asks the guarded pages one after another; stops at the first refusal.
void askInTurn(QObject* context, std::shared_ptr<QPromise<bool>> promise, std::vector<QPointer<QWidget>> pages,
               std::size_t index)
{
    // Skips unguarded and destroyed pages, so the cast after the loop finds a guard. Running past
    // the last page means that none refused.
    while (index < pages.size() && dynamic_cast<LeaveGuard*>(pages[index].data()) == nullptr) {
        ++index;
    }
    if (index == pages.size()) {
        promise->addResult(true);
        promise->finish();
        return;
    }
    auto* guard = dynamic_cast<LeaveGuard*>(pages[index].data());
    whenFinished<bool>(context, guard->mayLeave(),
                       [context, promise, pages = std::move(pages), index](QFuture<bool> answer) mutable {
                           bool allowed = false;
                           try {
                               // A future cancelled without a result counts as a refusal, and so
                               // does one that throws.
                               allowed = answer.isValid() && answer.resultCount() > 0 && answer.result();
                           } catch (...) {
                               reportUnexpected(std::current_exception(), "LeaveGuard::mayLeave");
                           }
                           if (!allowed) {
                               promise->addResult(false);
                               promise->finish();
                               return;
                           }
                           // The next page is asked only after this one has agreed, so two pages
                           // do not ask their user at once.
                           askInTurn(context, promise, std::move(pages), index + 1);
                       });
}

QFuture<bool> askToLeave(QObject* context, const std::vector<QPointer<QWidget>>& pages)
{
    // QPromise can only be moved, while the callbacks for the successive pages all need it, so
    // they share it.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> future = promise->future();
    askInTurn(context, promise, pages, 0);
    return future;
}

void discard(QWidget* page)
{
    if (page != nullptr) {
        page->hide();
        page->setParent(nullptr);
        // Deletion waits for the event loop, so a page whose own handler started the navigation
        // can still return from it.
        page->deleteLater();
    }
}

}  // namespace

// --- BranchNavigator ---

BranchNavigator::BranchNavigator(int branch, QWidget* parent) : QStackedWidget(parent), branch_(branch)
{
    setObjectName(QStringLiteral("branchNavigator%1").arg(branch));
}

QString BranchNavigator::location() const
{
    return entries_.empty() ? QString() : entries_.back().location;
}

QWidget* BranchNavigator::topPage() const
{
    return entries_.empty() ? nullptr : entries_.back().page.data();
}

QList<QWidget*> BranchNavigator::pages() const
{
    // A page destroyed elsewhere appears as null, which keeps the positions in line with the
    // stack.
    QList<QWidget*> result;
    for (const Entry& entry : entries_) {
        result.append(entry.page.data());
    }
    return result;
}

void BranchNavigator::pop()
{
    // The first page of a branch stays: at depth 1 there is nothing to go back to.
    if (!canPop()) {
        return;
    }
    dropFrom(entries_.size() - 1);
    setCurrentWidget(entries_.back().page);
    restoreFocus();
    Q_EMIT stackChanged();
}

QFuture<bool> BranchNavigator::maybePop()
{
    if (!canPop()) {
        return readyFuture(false);
    }
    // The answer may come after the page is gone, so the page is held by a pointer that turns null
    // with it.
    QPointer<QWidget> top = entries_.back().page;
    auto* guard = dynamic_cast<LeaveGuard*>(top.data());
    if (guard == nullptr) {
        pop();
        return readyFuture(true);
    }
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> future = promise->future();
    whenFinished<bool>(this, guard->mayLeave(), [this, top, promise](QFuture<bool> answer) {
        bool allowed = false;
        try {
            allowed = answer.isValid() && answer.resultCount() > 0 && answer.result();
        } catch (...) {
            reportUnexpected(std::current_exception(), "LeaveGuard::mayLeave");
        }
        // The page may have left the top meanwhile; then there is nothing of it to pop.
        const bool popped = allowed && top != nullptr && topPage() == top.data() && canPop();
        if (popped) {
            pop();
        }
        promise->addResult(popped);
        promise->finish();
    });
    return future;
}

std::vector<QPointer<QWidget>> BranchNavigator::pagesDroppedBy(const std::vector<PageSpec>& pages) const
{
    // Has to count kept pages just as setStack does, or the pages asked would differ from the
    // pages dropped. From "/orders", "/orders/7" to "/orders", "/orders/9" the first is kept and
    // the second listed.
    std::size_t kept = 0;
    while (kept < entries_.size() && kept < pages.size() && entries_[kept].key == pages[kept].key) {
        ++kept;
    }
    std::vector<QPointer<QWidget>> dropped;
    for (std::size_t i = kept; i < entries_.size(); ++i) {
        dropped.push_back(entries_[i].page);
    }
    return dropped;
}

void BranchNavigator::setStack(const std::vector<PageSpec>& pages)
{
    std::size_t kept = 0;
    while (kept < entries_.size() && kept < pages.size() && entries_[kept].key == pages[kept].key) {
        // A kept page may have been reached with another query; its entry takes the new location,
        // but its widget is not built again.
        entries_[kept].location = pages[kept].location;
        ++kept;
    }
    // True only when the new stack is a shorter beginning of the old one, so that a page once
    // covered comes back to the top. An unchanged stack leaves the focus alone.
    const bool backToKept = kept == pages.size() && kept < entries_.size();
    dropFrom(kept);
    if (kept < pages.size()) {
        rememberFocus();
    }
    for (std::size_t i = kept; i < pages.size(); ++i) {
        append(pages[i]);
    }
    if (!entries_.empty()) {
        setCurrentWidget(entries_.back().page);
    }
    if (backToKept) {
        restoreFocus();
    }
    Q_EMIT stackChanged();
}

void BranchNavigator::pushPage(const PageSpec& page)
{
    // Must come first: append makes another entry the top one, and switching pages hides the old
    // page, which then loses its focus.
    rememberFocus();
    append(page);
    setCurrentWidget(entries_.back().page);
    Q_EMIT stackChanged();
}

void BranchNavigator::replaceTop(const PageSpec& page)
{
    // dropFrom emits nothing, so listeners hear of a replacement once, from pushPage, and not of
    // the shorter stack in between.
    if (!entries_.empty()) {
        dropFrom(entries_.size() - 1);
    }
    pushPage(page);
}

void BranchNavigator::dropFrom(std::size_t index)
{
    while (entries_.size() > index) {
        QPointer<QWidget> page = entries_.back().page;
        // The entry goes before its widget, so code reached while the widget is being removed no
        // longer finds the page on the stack.
        entries_.pop_back();
        if (page != nullptr) {
            removeWidget(page);
            discard(page);
        }
    }
}

void BranchNavigator::rememberFocus()
{
    if (entries_.empty() || entries_.back().page == nullptr) {
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    Entry& top = entries_.back();
    // Without a focus widget this is false, and restoreFocus will then leave the focus where it
    // is.
    top.focusInside = top.page->isAncestorOf(focus);
    top.focus = top.focusInside ? focus : nullptr;
}

// The page left behind had its focus passed on along the window's chain, to the top menu; coming
// back, it goes to what had it then, or to the page itself.
void BranchNavigator::restoreFocus()
{
    if (entries_.empty() || entries_.back().page == nullptr || !entries_.back().page->isVisible()) {
        return;
    }
    const Entry& top = entries_.back();
    if (!top.focusInside) {
        return;
    }
    // The widget may have been destroyed, hidden or disabled since. The separate flag is needed
    // because a null pointer alone could not tell a destroyed widget from a focus that was outside
    // the page.
    if (top.focus != nullptr && top.focus->isVisible() && top.focus->isEnabled()) {
        top.focus->setFocus(Qt::OtherFocusReason);
    } else {
        top.page->setFocus(Qt::OtherFocusReason);
    }
}

void BranchNavigator::append(const PageSpec& page)
{
    // The builder is called without a check, so each route of a branch's chain needs one.
    // addWidget makes the page a child of this stack, which deletes it unless dropFrom takes it
    // out first.
    QWidget* widget = page.route->builder(page.state);
    addWidget(widget);
    entries_.push_back(Entry{page.key, page.location, widget, {}});
}

// --- NavigationShell ---

NavigationShell::NavigationShell(AppRouter& router, int branchCount, QWidget* parent)
    : QWidget(parent), router_(router), stack_(new QStackedLayout(this)),
      navigators_(static_cast<std::size_t>(branchCount))
{
    setObjectName(QStringLiteral("navigationShell"));
    stack_->setContentsMargins(0, 0, 0, 0);
}

BranchNavigator* NavigationShell::navigator(int branch) const
{
    // Covers the initial current branch of -1 too, so callers may pass currentBranch() at any
    // time. Null also means a branch that has not been shown yet.
    if (branch < 0 || branch >= branchCount()) {
        return nullptr;
    }
    return navigators_[static_cast<std::size_t>(branch)].data();
}

void NavigationShell::goBranch(int branch, bool initialLocation)
{
    if (branch < 0 || branch >= branchCount()) {
        return;
    }
    const BranchNavigator* existing = navigator(branch);
    // A branch without pages starts at its route's path; otherwise the location of its top page is
    // visited again. Where that location's chain has the same keys as the stack, nothing is built
    // anew.
    const QString target = initialLocation || existing == nullptr || existing->depth() == 0
                               ? router_.tree_.shell.branches[static_cast<std::size_t>(branch)].path
                               : existing->location();
    static_cast<void>(router_.go(target));
}

BranchNavigator& NavigationShell::ensureNavigator(int branch)
{
    auto& slot = navigators_[static_cast<std::size_t>(branch)];
    if (slot == nullptr) {
        slot = new BranchNavigator(branch, this);
        stack_->addWidget(slot);
        // The navigator itself sends the signal, so the plain pointer captured here is valid
        // whenever the lambda runs.
        connect(slot, &BranchNavigator::stackChanged, &router_,
                [this, navigator = slot.data()] { router_.followNavigator(navigator); });
    }
    return *slot;
}

void NavigationShell::show(int branch)
{
    // The branch needs its navigator by now. Page and index are both switched before the signal,
    // so listeners already see the new branch.
    stack_->setCurrentWidget(navigator(branch));
    if (current_ != branch) {
        current_ = branch;
        Q_EMIT currentBranchChanged(branch);
    }
}

// --- AppRouter ---

AppRouter::AppRouter(RouteTree tree, QObject* parent) : QObject(parent), tree_(std::move(tree)) {}

AppRouter::~AppRouter()
{
    // A parent given to the view may have deleted it already, which leaves null here. Otherwise it
    // goes now, while the router that the shell refers to still has its members.
    delete view_.data();
}

QWidget* AppRouter::view()
{
    if (view_ == nullptr) {
        view_ = new QStackedWidget();
        view_->setObjectName(QStringLiteral("routerView"));
        // view_ is already set because apply adds widgets to it. An initial location that matches
        // nothing leaves the view empty.
        if (const auto initial = match(tree_.initialLocation)) {
            apply(*initial, tree_.initialLocation);
        }
    }
    return view_;
}

std::optional<RouteMatch> AppRouter::match(const QString& text) const
{
    const Location location = Location::parse(text);
    // Branches come before the routes outside the shell, so a branch wins when both match.
    for (std::size_t i = 0; i < tree_.shell.branches.size(); ++i) {
        if (auto pages = matchTop(tree_.shell.branches[i], location)) {
            return RouteMatch{static_cast<int>(i), -1, std::move(*pages)};
        }
    }
    for (std::size_t i = 0; i < tree_.routes.size(); ++i) {
        if (auto pages = matchTop(tree_.routes[i], location)) {
            return RouteMatch{-1, static_cast<int>(i), std::move(*pages)};
        }
    }
    return std::nullopt;
}

QWidget* AppRouter::currentPage() const
{
    if (view_ == nullptr) {
        return nullptr;
    }
    if (fullScreenPage_ != nullptr && view_->currentWidget() == fullScreenPage_) {
        return fullScreenPage_;
    }
    if (navigationShell_ != nullptr) {
        if (const BranchNavigator* navigator = navigationShell_->navigator(navigationShell_->currentBranch())) {
            return navigator->topPage();
        }
    }
    return nullptr;
}

QString AppRouter::branchLocation(int branch) const
{
    if (branch < 0 || branch >= static_cast<int>(tree_.shell.branches.size())) {
        return QString();
    }
    // This is where the branch starts, not where its stack stands; the navigator's location()
    // tells that.
    return tree_.shell.branches[static_cast<std::size_t>(branch)].path;
}

QFuture<bool> AppRouter::go(const QString& location)
{
    const auto found = match(location);
    if (!found) {
        return readyFuture(false);
    }
    // apply needs the view. On first use this also applies the initial location, whose pages then
    // take part in the leave check below.
    static_cast<void>(view());
    return afterLeave(pagesDroppedBy(*found), [this, location] {
        // Matched again: the tree is fixed, but the stacks may have moved while a page was asked.
        const auto current = match(location);
        return current.has_value() && apply(*current, location);
    });
}

bool AppRouter::push(const QString& location)
{
    const auto found = match(location);
    if (!found) {
        return false;
    }
    BranchNavigator* navigator =
        navigationShell_ != nullptr && found->branch >= 0 ? navigationShell_->navigator(found->branch) : nullptr;
    // With no stack to push onto, or for a route outside the shell, this becomes go(). The result
    // then says that the location is known, while a guarded page may still be deciding.
    if (navigator == nullptr || navigator->depth() == 0) {
        static_cast<void>(go(location));
        return true;
    }
    // Only the deepest page is pushed; its parents in the match are not built.
    navigator->pushPage(found->pages.back());
    navigationShell_->show(found->branch);
    view_->setCurrentWidget(shellFrame_);
    dropFullScreen();
    // pushPage sent its signal before the branch was shown, and that call is ignored if another
    // branch was current. This one publishes the location in that case.
    followNavigator(navigator);
    return true;
}

QFuture<bool> AppRouter::replace(const QString& location)
{
    const auto found = match(location);
    if (!found) {
        return readyFuture(false);
    }
    BranchNavigator* navigator =
        navigationShell_ != nullptr && found->branch >= 0 ? navigationShell_->navigator(found->branch) : nullptr;
    if (navigator == nullptr || navigator->depth() == 0) {
        return go(location);
    }
    // The shell and its navigators may be gone by the time the page answers, so the action checks
    // this pointer before using it.
    QPointer<BranchNavigator> target = navigator;
    return afterLeave({QPointer<QWidget>(navigator->topPage())}, [this, target, location] {
        const auto current = match(location);
        if (target == nullptr || !current || current->branch != target->branch()) {
            return false;
        }
        target->replaceTop(current->pages.back());
        navigationShell_->show(current->branch);
        view_->setCurrentWidget(shellFrame_);
        dropFullScreen();
        followNavigator(target);
        return true;
    });
}

void AppRouter::pop()
{
    // Under a full-screen page there is no shell, and so nothing to pop.
    if (navigationShell_ != nullptr) {
        if (BranchNavigator* navigator = navigationShell_->navigator(navigationShell_->currentBranch())) {
            navigator->pop();
        }
    }
}

QFuture<bool> AppRouter::maybePop()
{
    if (navigationShell_ != nullptr) {
        if (BranchNavigator* navigator = navigationShell_->navigator(navigationShell_->currentBranch())) {
            return navigator->maybePop();
        }
    }
    return readyFuture(false);
}

bool AppRouter::apply(const RouteMatch& match, const QString& location)
{
    if (match.branch >= 0) {
        NavigationShell& shell = ensureShell();
        BranchNavigator& navigator = shell.ensureNavigator(match.branch);
        // stackChanged would otherwise publish a location before the right branch and frame are
        // shown; apply does it once at the end.
        const QSignalBlocker quiet(&navigator);
        navigator.setStack(match.pages);
        shell.show(match.branch);
        view_->setCurrentWidget(shellFrame_);
        dropFullScreen();
    } else {
        // Outside the shell only the deepest page of the chain is built. A page with the same key
        // stays as it is.
        const PageSpec& page = match.pages.back();
        if (fullScreenPage_ == nullptr || fullScreenKey_ != page.key) {
            QWidget* widget = page.route->builder(page.state);
            view_->addWidget(widget);
            // The new page has to be current first, since dropFullScreen spares the current one,
            // and fullScreenPage_ has to name the old page until that call is done.
            view_->setCurrentWidget(widget);
            dropFullScreen();
            fullScreenPage_ = widget;
            fullScreenKey_ = page.key;
        }
        dropShell();
    }
    if (location_ != location) {
        location_ = location;
        Q_EMIT locationChanged(location_);
    }
    return true;
}

std::vector<QPointer<QWidget>> AppRouter::pagesDroppedBy(const RouteMatch& match) const
{
    // Lists what apply would drop: the full-screen page and part of one stack for a branch, or the
    // pages of all branches for a full-screen destination.
    std::vector<QPointer<QWidget>> dropped;
    if (match.branch >= 0) {
        if (fullScreenPage_ != nullptr) {
            dropped.push_back(fullScreenPage_);
        }
        if (navigationShell_ != nullptr) {
            if (const BranchNavigator* navigator = navigationShell_->navigator(match.branch)) {
                const auto pages = navigator->pagesDroppedBy(match.pages);
                dropped.insert(dropped.end(), pages.begin(), pages.end());
            }
        }
        return dropped;
    }
    if (fullScreenPage_ != nullptr && fullScreenKey_ != match.pages.back().key) {
        dropped.push_back(fullScreenPage_);
    }
    if (navigationShell_ != nullptr) {
        for (int branch = 0; branch < navigationShell_->branchCount(); ++branch) {
            if (const BranchNavigator* navigator = navigationShell_->navigator(branch)) {
                for (QWidget* page : navigator->pages()) {
                    dropped.emplace_back(page);
                }
            }
        }
    }
    return dropped;
}

QFuture<bool> AppRouter::afterLeave(const std::vector<QPointer<QWidget>>& leaving, std::function<bool()> action)
{
    // Without a guard the action runs at once, so the navigation is complete when the caller gets
    // its future.
    if (!hasGuard(leaving)) {
        return readyFuture(action());
    }
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> future = promise->future();
    whenFinished<bool>(this, askToLeave(this, leaving),
                       [promise, action = std::move(action)](QFuture<bool> answer) {
                           const bool allowed = answer.resultCount() > 0 && answer.result();
                           // The action runs only after consent, and its own result decides
                           // whether the navigation succeeded.
                           promise->addResult(allowed && action());
                           promise->finish();
                       });
    return future;
}

NavigationShell& AppRouter::ensureShell()
{
    if (navigationShell_ == nullptr) {
        auto* shell = new NavigationShell(*this, static_cast<int>(tree_.shell.branches.size()));
        navigationShell_ = shell;
        // Only the frame is added to the view and later discarded, so a builder has to place the
        // shell inside the frame it returns.
        QWidget* frame = tree_.shell.builder ? tree_.shell.builder(*shell) : shell;
        shellFrame_ = frame;
        view_->addWidget(frame);
    }
    return *navigationShell_;
}

void AppRouter::dropShell()
{
    if (shellFrame_ != nullptr) {
        view_->removeWidget(shellFrame_);
        discard(shellFrame_);
    }
    // discard only schedules the deletion, so these pointers would still be set for a while.
    // Clearing them makes ensureShell build a new shell next time.
    shellFrame_ = nullptr;
    navigationShell_ = nullptr;
}

void AppRouter::dropFullScreen()
{
    // Does nothing while the page is still current, so callers switch the view first.
    if (fullScreenPage_ != nullptr && view_->currentWidget() != fullScreenPage_) {
        view_->removeWidget(fullScreenPage_);
        discard(fullScreenPage_);
        fullScreenPage_ = nullptr;
        fullScreenKey_.clear();
    }
}

void AppRouter::followNavigator(const BranchNavigator* navigator)
{
    // Only the navigator on screen sets the router's location; changes in a hidden branch are
    // ignored.
    if (navigationShell_ == nullptr || navigator == nullptr ||
        navigator->branch() != navigationShell_->currentBranch() || view_->currentWidget() != shellFrame_) {
        return;
    }
    const QString location = navigator->location();
    if (location_ != location) {
        location_ = location;
        Q_EMIT locationChanged(location_);
    }
}
