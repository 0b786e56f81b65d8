/*
 * Keeps the list of records linked with one stored record and changes it through callbacks. The
 * non-template base owns the widgets and flags, while LinkedItemsSection<T> holds the items and
 * runs the coroutines. A user action enters through startAdd() or startRemove(), passes the picker
 * or the question, and reaches change(), which runs the callback and, on success, reload(). New
 * state is shown through refresh(), which turns the items into lines for showState(). The section
 * may be destroyed during a wait, so the coroutines hold a QPointer to it and test that before
 * touching members again.
 */
#pragma once

#include "core/app_failure.h"
#include "core/async.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppLabel;
class BusyIndicator;
class ErrorBanner;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

// The unlink question: true only for "Usuń powiązanie"; any other way of closing is "Anuluj".
[[nodiscard]] QFuture<bool> confirmUnlink(QWidget* place, const QString& label);

// The records linked with one stored record, inside its form: a header with "Dodaj", the list
// by state and the save banner. The state and the widgets live here; the record type lives in
// LinkedItemsSection<T> (moc takes no templates).
class LinkedItemsSectionView : public QWidget {
    Q_OBJECT
public:
    struct Line {
        QString title;
        QString subtitle;
    };

    [[nodiscard]] bool hasLoaded() const { return loaded_; }
    [[nodiscard]] bool loadFailed() const { return loadFailed_; }
    [[nodiscard]] bool saveFailed() const { return saveFailed_; }
    [[nodiscard]] QPushButton* addButton() const { return add_; }
    // The lines shown, in order (empty before the first load).
    [[nodiscard]] QList<Line> shownLines() const { return lines_; }

Q_SIGNALS:
    void changed();

protected:
    LinkedItemsSectionView(QString title, QString emptyText, QWidget* parent);
    ~LinkedItemsSectionView() override = default;

    // Shows the state; `lines` are the items' title and subtitle when loaded.
    void showState(const std::optional<QList<Line>>& lines);
    virtual void startAdd() = 0;
    virtual void startRemove(int index) = 0;
    virtual void startReload() = 0;

    void showEvent(QShowEvent* event) override;

    // Number of the newest load, raised by each reload() and compared when its answer arrives.
    qint64 requests_ = 0;
    // Set by the first successful load and kept when a later one fails.
    bool loaded_ = false;
    bool loadFailed_ = false;
    bool saveFailed_ = false;

private:
    AppLabel* title_;
    QPushButton* add_;
    QStackedLayout* body_;
    ErrorBanner* loadBanner_;
    BusyIndicator* spinner_;
    AppLabel* empty_;
    QWidget* rows_;
    QVBoxLayout* rowsLayout_;
    ErrorBanner* saveBanner_;
    QList<Line> lines_;
    bool started_ = false;
};

// The section over records of type T: loads them, links a picked one, unlinks after the
// question. Changes are not serialised; the answer of the newest load is the one shown.
template <class T>
class LinkedItemsSection : public LinkedItemsSectionView {
public:
    // The callbacks that tie the section to one kind of record. They are called without a check,
    // so each must be set.
    struct Source {
        QString title;
        QString emptyText;
        std::function<QFuture<QList<T>>()> load;
        std::function<QString(const T&)> itemTitle;
        std::function<QString(const T&)> itemSubtitle;
        // Lets the user choose a record, over the given place.
        std::function<QFuture<std::optional<T>>(QWidget* place)> pick;
        std::function<QFuture<void>(const T&)> link;
        std::function<QFuture<void>(const T&)> unlink;
    };

    // The base is initialised first and gets its own copies of the texts, so source can be moved
    // from only afterwards.
    explicit LinkedItemsSection(Source source, QWidget* parent = nullptr)
        : LinkedItemsSectionView(source.title, source.emptyText, parent), source_(std::move(source))
    {
    }

    [[nodiscard]] const std::optional<QList<T>>& items() const { return items_; }

    QCoro::Task<> reload()
    {
        const qint64 request = ++requests_;
        const QPointer<LinkedItemsSectionView> alive(this);
        bool failed = false;
        try {
            QFuture<QList<T>> loading = source_.load();
            QList<T> items = co_await loading;
            // If load 1 answers after load 2 has started, request is 1 and requests_ is 2, so the
            // old answer is dropped.
            if (!alive || request != requests_) {
                co_return;
            }
            items_ = std::move(items);
            loaded_ = true;
            loadFailed_ = false;
            refresh();
            co_return;
        } catch (const AppFailure&) {
            failed = true;
        } catch (...) {
            reportUnexpected(std::current_exception(), "LinkedItemsSection::reload");
            failed = true;
        }
        // A late failure of an older load is ignored in the same way. The items of the last good
        // load are kept but not shown while loadFailed_ is set.
        if (failed && alive && request == requests_) {
            loadFailed_ = true;
            refresh();
        }
    }

    QCoro::Task<> add()
    {
        const QPointer<LinkedItemsSectionView> alive(this);
        std::optional<T> picked;
        try {
            QFuture<std::optional<T>> picking = source_.pick(this);
            picked = co_await picking;
        } catch (...) {
            // picked stays empty here, so a failed picker ends like a cancelled one, with no
            // banner.
            reportUnexpected(std::current_exception(), "LinkedItemsSection::add");
        }
        if (!alive || !picked) {
            co_return;
        }
        const T record = *picked;
        QCoro::Task<> changing = change([link = source_.link, record] { return link(record); });
        co_await changing;
    }

    // Takes the record by value: the coroutine keeps its own copy while the question is open, even
    // if a reload replaces items_.
    QCoro::Task<> remove(T record)
    {
        const QPointer<LinkedItemsSectionView> alive(this);
        QStringList parts;
        for (const QString& part : {source_.itemTitle(record), source_.itemSubtitle(record)}) {
            // An empty part is left out so that no stray comma appears: "Anna" and "123" give
            // "Anna, 123", but "Anna" and "" give "Anna".
            if (!part.isEmpty()) {
                parts << part;
            }
        }
        QFuture<bool> asking = confirmUnlink(this, parts.join(QStringLiteral(", ")));
        const bool confirmed = co_await asking;
        if (!alive || !confirmed) {
            co_return;
        }
        QCoro::Task<> changing = change([unlink = source_.unlink, record] { return unlink(record); });
        co_await changing;
    }

protected:
    // The returned task is dropped; a QCoro task starts at once and runs on without it.
    void startAdd() override { add(); }
    void startRemove(int index) override
    {
        if (items_ && index >= 0 && index < items_->size()) {
            remove(items_->at(index));
        }
    }
    void startReload() override { reload(); }

private:
    // Clears the save banner, then runs one link or unlink. A failure shows the banner and keeps
    // the current list; success loads the list again instead of editing items_ in place.
    QCoro::Task<> change(std::function<QFuture<void>()> action)
    {
        const QPointer<LinkedItemsSectionView> alive(this);
        saveFailed_ = false;
        refresh();
        bool failed = false;
        try {
            QFuture<void> running = action();
            co_await running;
        } catch (const AppFailure&) {
            failed = true;
        } catch (...) {
            reportUnexpected(std::current_exception(), "LinkedItemsSection::change");
            failed = true;
        }
        if (!alive) {
            co_return;
        }
        if (failed) {
            saveFailed_ = true;
            refresh();
            co_return;
        }
        QCoro::Task<> reloading = reload();
        co_await reloading;
    }

    void refresh()
    {
        // Both cases pass no lines; showState() tells them apart by loadFailed_.
        if (loadFailed_ || !items_) {
            showState(std::nullopt);
            return;
        }
        QList<Line> lines;
        for (const T& item : *items_) {
            lines << Line{source_.itemTitle(item), source_.itemSubtitle(item)};
        }
        showState(lines);
    }

    Source source_;
    std::optional<QList<T>> items_;
};
