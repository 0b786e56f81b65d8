#pragma once

#include "core/async.h"
#include "core/paged_result.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// One answer of a page source with its rows kept opaque, so that the state needs no row type.
struct ErasedPage final {
    qsizetype count = 0;
    qint64 total = 0;
    std::shared_ptr<const void> page;
};

// What a paged search list shows and asks for: the query (trimmed, taken 300 ms after the last
// change), the page, and the newest request's answer. Answers of older requests are dropped; an
// empty page after page 0 steps back a page until one has rows.
class PagedSearchListState final : public QObject {
    Q_OBJECT
public:
    static constexpr int queryDelayMs = 300;
    using Fetch = std::function<QFuture<ErasedPage>(qint64 page, const QString& query)>;

    explicit PagedSearchListState(Fetch fetch, QObject* parent = nullptr);

    // Shows the loading state and fetches the current page for the current query; finishes when
    // that fetch has been handled.
    QFuture<void> reload();
    void reloadFromFirstPage();
    // Every change of the search field; the query follows after the delay.
    void setQueryText(const QString& text);
    void openPage(qint64 page);

    [[nodiscard]] const QString& query() const { return query_; }
    [[nodiscard]] qint64 page() const { return page_; }
    [[nodiscard]] bool isLoading() const { return loading_; }
    [[nodiscard]] bool hasError() const { return error_; }
    [[nodiscard]] const std::optional<ErasedPage>& lastResult() const { return last_; }

signals:
    void changed();

private:
    void fetch(const std::shared_ptr<void>& done);

    Fetch fetch_;
    QTimer delay_;
    QString pendingText_;
    QString query_;
    qint64 page_ = 0;
    qint64 requests_ = 0;
    std::optional<ErasedPage> last_;
    bool loading_ = true;
    bool error_ = false;
};

// The optional parts of a paged search list; the widgets become the list's.
struct PagedSearchListOptions final {
    QString emptyText;
    QWidget* createButton = nullptr;
    QWidget* filters = nullptr;
    QWidget* header = nullptr;
    std::function<QWidget*(QWidget* searchField)> searchFieldWrapper;
    std::function<QWidget*(QWidget* firstRow)> firstRowWrapper;
};

class ListPagination;
class QBoxLayout;
class QLineEdit;
class QStackedLayout;
class QVBoxLayout;
class QLabel;
class BusyIndicator;
class ErrorBanner;

// The view of a paged search list without its row type: search bar, body by state, pager.
class PagedSearchListView : public QWidget {
    Q_OBJECT
public:
    static constexpr int filtersBesideFromWidth = 940;

    [[nodiscard]] PagedSearchListState& state() const { return *state_; }
    QFuture<void> reload() { return state_->reload(); }
    void reloadFromFirstPage() { state_->reloadFromFirstPage(); }

    [[nodiscard]] QLineEdit* searchField() const { return searchField_; }
    // The text shown when there are no rows and no query (pages set it again on a language change).
    void setEmptyText(const QString& text);

protected:
    PagedSearchListView(PagedSearchListOptions options, PagedSearchListState::Fetch fetch, QWidget* parent);
    ~PagedSearchListView() override = default;

    [[nodiscard]] virtual QList<QWidget*> buildRows(const ErasedPage& page) = 0;

    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void rebuildRows();
    void placeFilters();
    void retranslate();

    PagedSearchListOptions options_;
    PagedSearchListState* state_;
    QLineEdit* searchField_;
    QBoxLayout* bar_;
    QWidget* searchView_;
    QStackedLayout* body_;
    QWidget* errorPage_;
    ErrorBanner* errorBanner_;
    QWidget* retryButton_;
    QWidget* spinnerPage_;
    QWidget* rowsPage_;
    BusyIndicator* reloadBar_;
    QVBoxLayout* rowsColumn_;
    QWidget* emptyPage_;
    QLabel* emptyIcon_;
    QLabel* emptyText_;
    QWidget* emptyTextView_;
    ListPagination* pager_;
    QWidget* pagerBox_;
    const void* shownPage_ = nullptr;
    bool rowsShown_ = false;
};

// The one list view of the record pages and pickers, over rows of type T.
template <class T>
class PagedSearchList final : public PagedSearchListView {
public:
    using FetchPage = std::function<QFuture<PagedResult<T>>(qint64 page, const QString& query)>;
    using ItemBuilder = std::function<QWidget*(const T& item)>;

    PagedSearchList(FetchPage fetchPage, ItemBuilder itemBuilder, PagedSearchListOptions options = {},
        QWidget* parent = nullptr)
        : PagedSearchListView(std::move(options), erase(std::move(fetchPage)), parent),
          itemBuilder_(std::move(itemBuilder))
    {
    }

    // The rows shown, if any answer came yet.
    [[nodiscard]] const PagedResult<T>* lastResult() const
    {
        const auto& last = state().lastResult();
        return last ? static_cast<const PagedResult<T>*>(last->page.get()) : nullptr;
    }

protected:
    [[nodiscard]] QList<QWidget*> buildRows(const ErasedPage& page) override
    {
        QList<QWidget*> rows;
        for (const T& item : static_cast<const PagedResult<T>*>(page.page.get())->items) {
            rows << itemBuilder_(item);
        }
        return rows;
    }

private:
    static PagedSearchListState::Fetch erase(FetchPage fetchPage)
    {
        return [fetchPage = std::move(fetchPage)](qint64 page, const QString& query) {
            return continueWith(fetchPage(page, query), [](const QFuture<PagedResult<T>>& fetched) {
                PagedResult<T> result = fetched.result();
                const auto count = result.items.size();
                const qint64 total = result.total;
                return ErasedPage{count, total, std::make_shared<const PagedResult<T>>(std::move(result))};
            });
        };
    }

    ItemBuilder itemBuilder_;
};
