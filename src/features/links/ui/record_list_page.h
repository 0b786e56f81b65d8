#pragma once

#include "app/page_context.h"
#include "core/container.h"
#include "core/data_revision.h"
#include "core/form_save_mode.h"
#include "features/tour/domain/tour_step_id.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <variant>

class AppPageBar;
class AppTableBand;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// The frame of a clients or vehicles page: the bar with its "new" action, the heading band shown
// only while the list is wide enough for columns, the list in its panel, a reload on any change
// counted anywhere, and the loop that opens the record form.
class RecordListPage : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] AppTableBand* band() const { return band_; }

protected:
    RecordListPage(PageContext context, int columnsFromWidth, QWidget* parent);

    // The bar, whose "new" button (named newName) opens an empty form.
    void addBar(const QString& title, const QString& newText, const QString& newName, TourStepId newStep);
    // The band above the list over the headings laid out in headingsLayout.
    AppTableBand* makeBand(QHBoxLayout* headingsLayout, const QString& name);
    // The list in its panel; reload runs on every counted change.
    void addList(QWidget* list, std::function<void()> reload);

    virtual void openNew() = 0;
    [[nodiscard]] virtual QString titleText() const = 0;
    [[nodiscard]] virtual QString newText() const = 0;
    virtual void retranslateList() = 0;

    // Opens the form on the record (none: a new one); a chosen stored record opens its own form
    // next, in this loop.
    template <class Record, class Result, class Chosen>
    QCoro::Task<> openLoop(std::optional<Record> record,
        QFuture<std::optional<Result>> (*show)(QWidget*, PageContext, std::optional<Record>, FormSaveMode),
        Record Chosen::*chosenRecord)
    {
        const QPointer<RecordListPage> alive(this);
        while (true) {
            QFuture<std::optional<Result>> closing = show(this, context_, record, FormSaveMode::persist);
            const std::optional<Result> result = co_await closing;
            if (!alive || !result) {
                co_return;
            }
            context_.container.read(dataRevisionProvider).bump();
            const auto* chosen = std::get_if<Chosen>(&*result);
            if (!chosen) {
                co_return;
            }
            record = chosen->*chosenRecord;
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override;

    PageContext context_;

private:
    int columnsFromWidth_;
    QVBoxLayout* column_;
    AppPageBar* bar_ = nullptr;
    QPushButton* create_ = nullptr;
    AppTableBand* band_ = nullptr;
    QWidget* list_ = nullptr;
};
