/*
 * Loads a searchable list page by page and shows it. The state object holds query, page and last
 * answer; typing, paging and retrying all lead to its fetch(), which numbers the requests so that
 * only the newest answer counts. It emits changed() when a reload starts and when an answer is in,
 * and the view's refresh() then picks one of four pages: error, spinner, rows or empty. Rows are
 * built again only when the answer's page object is a different one.
 */
#include "core/widgets/paged_search_list.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/list_pagination.h"
#include "core/widgets/retranslate.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

using DonePromise = QPromise<void>;

// The promise travels as shared_ptr<void>, and what is passed here must point to a DonePromise.
// Finishing is skipped when it has already happened.
void finishDone(const std::shared_ptr<void>& done)
{
    auto* promise = static_cast<DonePromise*>(done.get());
    if (!promise->future().isFinished()) {
        promise->finish();
    }
}

// The scroll area takes ownership of the content, which is why callers create it without a parent.
QScrollArea* scrolling(QWidget* content, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

// Starts the first load at once, without changed(): nothing can be connected during construction,
// so the owner has to read the state itself afterwards.
PagedSearchListState::PagedSearchListState(Fetch source, QObject* parent) : QObject(parent), fetch_(std::move(source))
{
    delay_.setSingleShot(true);
    delay_.setInterval(queryDelayMs);
    // The query changes here and not on each keystroke, so paging while the delay runs still uses
    // the old one. A new query starts at page 0, as the old page number means nothing for its
    // results.
    connect(&delay_, &QTimer::timeout, this, [this] {
        query_ = pendingText_.trimmed();
        page_ = 0;
        [[maybe_unused]] QFuture<void> done = reload();
    });
    auto done = std::make_shared<DonePromise>();
    done->start();
    fetch(done);
}

// Keeps the last answer while loading, so the view can leave the rows in place. The returned
// future finishes when this request's answer has been handled or dropped as outdated; it finishes
// normally after a failed load too, so check hasError() for the outcome.
QFuture<void> PagedSearchListState::reload()
{
    loading_ = true;
    error_ = false;
    emit changed();
    auto done = std::make_shared<DonePromise>();
    done->start();
    QFuture<void> future = done->future();
    fetch(done);
    return future;
}

void PagedSearchListState::reloadFromFirstPage()
{
    page_ = 0;
    [[maybe_unused]] QFuture<void> done = reload();
}

void PagedSearchListState::setQueryText(const QString& text)
{
    pendingText_ = text;
    // Starting a running timer restarts it, so a burst of typing causes one request, for the last
    // text.
    delay_.start();
}

void PagedSearchListState::openPage(qint64 page)
{
    page_ = page;
    [[maybe_unused]] QFuture<void> done = reload();
}

// Sends the current page and query and handles the answer; done is finished at the end of
// whichever path the answer takes.
void PagedSearchListState::fetch(const std::shared_ptr<void>& done)
{
    const qint64 request = ++requests_;
    QFuture<ErasedPage> answer;
    // A source that throws instead of returning a future is turned into a failed one, so both
    // kinds of failure take the same path below.
    try {
        answer = fetch_(page_, query_);
    } catch (...) {
        answer = failedFuture<ErasedPage>(std::current_exception());
    }
    whenFinished<ErasedPage>(this, answer, [this, request, done](QFuture<ErasedPage> finished) {
        // A newer request has been sent: this answer must not overwrite its state, but whoever
        // waits for this one is still released.
        if (request != requests_) {
            finishDone(done);
            return;
        }
        try {
            ErasedPage page = finished.result();
            // The page has run empty, for instance after its last row was deleted: step back and
            // ask again. From page 2 this goes to 1 and, if need be, to 0, where an empty answer
            // is accepted. Loading stays on meanwhile, and done is passed along to the new
            // request.
            if (page.count == 0 && page_ > 0) {
                --page_;
                fetch(done);
                return;
            }
            last_ = std::move(page);
            loading_ = false;
        } catch (const AppFailure&) {
            loading_ = false;
            error_ = true;
        } catch (...) {
            // Not a failure the list expects; the list still leaves its loading state.
            reportUnexpected(std::current_exception(), "PagedSearchList");
            loading_ = false;
            error_ = true;
        }
        // Signalled before done finishes, so the views are up to date for whoever waits on the
        // future.
        emit changed();
        finishDone(done);
    });
}

// Builds all widgets first and the state after them, since refresh() needs both. The retry and
// pager callbacks use state_ only on a click, by which time it is set.
PagedSearchListView::PagedSearchListView(PagedSearchListOptions options, PagedSearchListState::Fetch fetch,
    QWidget* parent)
    : QWidget(parent), options_(std::move(options))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The search bar.
    auto* barBox = new QWidget(this);
    bar_ = new QBoxLayout(QBoxLayout::LeftToRight, barBox);
    bar_->setContentsMargins(12, 12, 12, 12);
    searchField_ = new QLineEdit();
    searchField_->setObjectName(QStringLiteral("searchField"));
    searchField_->addAction(appIcon(u"magnify"), QLineEdit::LeadingPosition);
    searchField_->setClearButtonEnabled(false);
    searchView_ = options_.searchFieldWrapper ? options_.searchFieldWrapper(searchField_) : searchField_;
    // A wrapper may decline by returning null; the bare field is then used.
    if (searchView_ == nullptr) {
        searchView_ = searchField_;
    }
    searchView_->setParent(barBox);
    bar_->addWidget(searchView_);
    if (options_.filters != nullptr) {
        options_.filters->setParent(barBox);
        bar_->addWidget(options_.filters, 1);
    }
    column->addWidget(barBox);

    // The body by state.
    auto* bodyBox = new QWidget(this);
    body_ = new QStackedLayout(bodyBox);
    column->addWidget(bodyBox, 1);

    errorPage_ = new QWidget(bodyBox);
    errorPage_->setObjectName(QStringLiteral("listErrorPage"));
    auto* errorColumn = new QVBoxLayout(errorPage_);
    errorColumn->addStretch(1);
    errorBanner_ = new ErrorBanner(QString(), errorPage_);
    errorColumn->addWidget(errorBanner_, 0, Qt::AlignHCenter);
    errorColumn->addSpacing(12);
    auto* retry = new QPushButton(errorPage_);
    retry->setObjectName(QStringLiteral("listRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { [[maybe_unused]] QFuture<void> done = state_->reload(); });
    retryButton_ = retry;
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    body_->addWidget(errorPage_);

    spinnerPage_ = new QWidget(bodyBox);
    spinnerPage_->setObjectName(QStringLiteral("listSpinnerPage"));
    auto* spinnerColumn = new QVBoxLayout(spinnerPage_);
    spinnerColumn->addWidget(new BusyIndicator(BusyIndicator::Shape::circular, spinnerPage_), 0, Qt::AlignCenter);
    body_->addWidget(spinnerPage_);

    rowsPage_ = new QWidget(bodyBox);
    rowsPage_->setObjectName(QStringLiteral("listRowsPage"));
    auto* rowsLayout = new QVBoxLayout(rowsPage_);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    reloadBar_ = new BusyIndicator(BusyIndicator::Shape::linear, rowsPage_);
    rowsLayout->addWidget(reloadBar_);
    if (options_.header != nullptr) {
        options_.header->setParent(rowsPage_);
        rowsLayout->addWidget(options_.header);
    }
    auto* rowsBox = new QWidget();
    rowsBox->setObjectName(QStringLiteral("listRows"));
    rowsColumn_ = new QVBoxLayout(rowsBox);
    rowsColumn_->setContentsMargins(0, 0, 0, 0);
    rowsColumn_->setSpacing(0);
    // This stretch keeps few rows at the top and stays the last item of the column; rebuildRows()
    // counts on it.
    rowsColumn_->addStretch(1);
    rowsLayout->addWidget(scrolling(rowsBox, rowsPage_), 1);
    body_->addWidget(rowsPage_);

    auto* emptyBox = new QWidget();
    auto* emptyColumn = new QVBoxLayout(emptyBox);
    emptyColumn->setContentsMargins(24, 24, 24, 24);
    emptyColumn->addStretch(1);
    emptyIcon_ = new QLabel(emptyBox);
    emptyIcon_->setObjectName(QStringLiteral("listEmptyIcon"));
    emptyColumn->addWidget(emptyIcon_, 0, Qt::AlignHCenter);
    emptyColumn->addSpacing(12);
    emptyText_ = new AppLabel(QString(), appTextFont(AppTextRole::bodyLarge), &AppPalette::text);
    emptyText_->setObjectName(QStringLiteral("listEmptyText"));
    emptyText_->setWordWrap(true);
    emptyText_->setAlignment(Qt::AlignHCenter);
    emptyText_->setMaximumWidth(520);
    emptyTextView_ = options_.firstRowWrapper ? options_.firstRowWrapper(emptyText_) : emptyText_;
    if (emptyTextView_ == nullptr) {
        emptyTextView_ = emptyText_;
    }
    emptyTextView_->setParent(emptyBox);
    // Centred by stretches rather than by alignment: an aligned item gets its height for the
    // column's width, too few lines for the narrower width it is shown at. The text takes
    // the space up to its maximum width before the stretches do.
    auto* emptyTextRow = new QHBoxLayout;
    emptyTextRow->setContentsMargins(0, 0, 0, 0);
    emptyTextRow->addStretch(1);
    emptyTextRow->addWidget(emptyTextView_, 100);
    emptyTextRow->addStretch(1);
    emptyColumn->addLayout(emptyTextRow);
    if (options_.createButton != nullptr) {
        emptyColumn->addSpacing(16);
        options_.createButton->setParent(emptyBox);
        emptyColumn->addWidget(options_.createButton, 0, Qt::AlignHCenter);
    }
    emptyColumn->addStretch(1);
    emptyPage_ = scrolling(emptyBox, bodyBox);
    emptyPage_->setObjectName(QStringLiteral("listEmptyPage"));
    body_->addWidget(emptyPage_);

    pagerBox_ = new QWidget(this);
    auto* pagerLayout = new QVBoxLayout(pagerBox_);
    pagerLayout->setContentsMargins(8, 8, 8, 8);
    pager_ = new ListPagination([this](qint64 page) { state_->openPage(page); }, pagerBox_);
    pagerLayout->addWidget(pager_);
    column->addWidget(pagerBox_);

    // The first request goes out in this constructor; the explicit refresh() at the end shows the
    // state it starts in.
    state_ = new PagedSearchListState(std::move(fetch), this);
    connect(state_, &PagedSearchListState::changed, this, &PagedSearchListView::refresh);
    connect(searchField_, &QLineEdit::textChanged, state_, &PagedSearchListState::setQueryText);
    retranslateOnLanguageChange(this, [this] {
        retranslate();
        // Rows are built with the texts of their time: build them again from the last answer.
        shownPage_ = nullptr;
        refresh();
    });
    retranslate();
    placeFilters();
    refresh();
}

// Shows what the state holds now and can be called at any time once the state exists. An error
// comes before older rows, and the spinner appears only while there has been no answer yet; later
// loads show the bar above the rows instead.
void PagedSearchListView::refresh()
{
    const auto& last = state_->lastResult();
    if (state_->hasError()) {
        body_->setCurrentWidget(errorPage_);
    } else if (!last) {
        body_->setCurrentWidget(spinnerPage_);
    } else if (last->count > 0) {
        rebuildRows();
        reloadBar_->setVisible(state_->isLoading());
        body_->setCurrentWidget(rowsPage_);
    } else {
        // An empty result of a search says so and hides the create button; an empty list without a
        // query shows the owner's text and the button.
        const bool searching = !state_->query().isEmpty();
        const QColor muted = AppPalette::of(this).mutedText;
        emptyIcon_->setPixmap(appIconPixmap(searching ? u"magnify-minus" : u"inbox", 40, muted, devicePixelRatioF()));
        emptyText_->setText(searching ? AppLocalizations::of(this).listNoResults() : options_.emptyText);
        if (options_.createButton != nullptr) {
            options_.createButton->setVisible(!searching);
        }
        body_->setCurrentWidget(emptyPage_);
    }
    // The old page object may be gone by now and its address used again, so the pointer must not
    // be compared with a later answer.
    if (last && last->count == 0) {
        shownPage_ = nullptr;
    }
    const bool pagerShown = last && last->total > 0;
    pagerBox_->setVisible(pagerShown);
    if (pagerShown) {
        pager_->setState(defaultPageSize, state_->page(), last->count, last->total);
    }
}

// Returns early while the answer is the same, so a change of the loading flag alone leaves the
// rows, and any state in their widgets, untouched.
void PagedSearchListView::rebuildRows()
{
    const ErasedPage& page = *state_->lastResult();
    if (page.page.get() == shownPage_) {
        return;
    }
    shownPage_ = page.page.get();
    // Takes out everything but the closing stretch. A row is hidden at once so that it does not
    // show among the new ones, and deleted later because its own code may still be running.
    while (rowsColumn_->count() > 1) {
        QLayoutItem* item = rowsColumn_->takeAt(0);
        if (QWidget* row = item->widget()) {
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    // Only the first row goes through the wrapper; when that returns null the row is used as it
    // is.
    QList<QWidget*> rows = buildRows(page);
    if (!rows.isEmpty() && options_.firstRowWrapper) {
        if (QWidget* wrapped = options_.firstRowWrapper(rows.first())) {
            rows.first() = wrapped;
        }
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Inserting by index keeps the rows in order and ahead of the stretch.
        rowsColumn_->insertWidget(static_cast<int>(i), rows[i]);
    }
}

// Puts the filters beside the search field in a wide view and below it in a narrow one; without
// filters the bar keeps its initial form.
void PagedSearchListView::placeFilters()
{
    if (options_.filters == nullptr) {
        return;
    }
    const bool beside = width() >= filtersBesideFromWidth;
    bar_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    bar_->setSpacing(beside ? 12 : 10);
    searchView_->setFixedWidth(beside ? 380 : QWIDGETSIZE_MAX);
    // setFixedWidth() sets the minimum as well as the maximum, so lifting the limit also raises
    // the minimum to QWIDGETSIZE_MAX; it has to go back to 0 for the field to shrink.
    if (!beside) {
        searchView_->setMinimumWidth(0);
    }
}

void PagedSearchListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeFilters();
}

// The text reaches the label through refresh(), which uses it when the list is empty and no query
// is set.
void PagedSearchListView::setEmptyText(const QString& text)
{
    options_.emptyText = text;
    refresh();
}

// Sets the fixed texts only; those of the rows and the empty page come from refresh(), which
// therefore has to follow.
void PagedSearchListView::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    searchField_->setPlaceholderText(texts.searchHint());
    errorBanner_->setMessage(texts.listLoadFailed());
    // The constructor stores a QPushButton here, which the cast relies on.
    static_cast<QPushButton*>(retryButton_)->setText(texts.listRetry());
}
