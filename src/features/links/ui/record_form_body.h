/*
 * Builds and drives a record form as a dialog body, leaving the fields and wording to virtual
 * hooks. The subclass constructor fills the column and calls finishBody, then showRecordFormDialog
 * wraps the body in a frame and attach links the two. From then on the flow holds the state: its
 * changed signal runs refresh, which copies busy, duplicate and failure states into the widgets.
 * Save, delete and the orders jump are coroutines that can outlast the body, so they check a
 * QPointer after each wait. A successful save or delete closes the dialog with a Result;
 * cancelling closes it without one.
 */
#pragma once

#include "app/app_routes.h"
#include "app/page_context.h"
#include "app/router.h"
#include "app/theme/app_theme.h"
#include "core/form_save_mode.h"
#include "core/text_rules.h"
#include "core/widgets/app_form.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/confirm_dialogs.h"
#include "core/widgets/dialog_buttons.h"
#include "core/widgets/dialog_close.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/form_dialog_frame.h"
#include "features/links/domain/record_form_flow.h"
#include "features/links/ui/linked_items_section.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

// The frame of a client or vehicle form body: the "use existing" row, the banners, the orders
// jump, the linked records, the actions and the save and delete around RecordFormFlow. A subclass
// adds its fields to column() and then calls finishBody(); the hooks give what differs.
template <class Record, class Store, class Duplicate, class Result>
class RecordFormBody : public QWidget {
public:
    using Flow = RecordFormFlow<Record, Store, Duplicate>;

    [[nodiscard]] const QList<QWidget*>& actions() const { return actions_; }
    [[nodiscard]] bool isNew() const { return flow_->isNew(); }
    [[nodiscard]] virtual QWidget* firstField() const = 0;
    [[nodiscard]] virtual QString title() const = 0;

    // Needs finishBody to have run, since refresh uses the buttons and banners made there. The
    // refresh also brings the frame's close button in line with the current busy state.
    void attach(FormDialogFrame* frame)
    {
        frame_ = frame;
        refresh();
    }

    void closeRequested()
    {
        // A close request during a running save or delete is dropped, not queued; the user has to
        // ask again afterwards.
        if (!flow_->isBusy()) {
            closeDialog(this);
        }
    }

protected:
    // Sets up just the empty column. The hooks are pure virtual and cannot be called from this
    // constructor, so the rows that need their texts wait for finishBody, called once the subclass
    // part exists.
    RecordFormBody(PageContext context, std::shared_ptr<Store> store, std::optional<Record> record,
        FormSaveMode mode, const QString& prefix)
        : context_(context), flow_(new Flow(std::move(store), std::move(record), mode, this)), prefix_(prefix)
    {
        setObjectName(prefix + QStringLiteral("FormBody"));
        column_ = new QVBoxLayout(this);
        column_->setContentsMargins(0, 0, 0, 0);
        column_->setSpacing(12);
    }

    [[nodiscard]] Flow* flow() const { return flow_; }
    [[nodiscard]] AppForm& form() { return form_; }
    [[nodiscard]] QVBoxLayout* column() const { return column_; }
    [[nodiscard]] PageContext& context() { return context_; }

    // What the record's form shows and does differently.
    [[nodiscard]] virtual Record recordFromFields() = 0;
    [[nodiscard]] virtual bool hasChanges() const = 0;
    virtual void setFieldsEnabled(bool enabled) = 0;
    virtual void showDuplicate(const std::optional<Duplicate>& duplicate) = 0;
    virtual void retranslateFields() = 0;
    [[nodiscard]] virtual QString useExistingText(const Duplicate& duplicate) const = 0;
    [[nodiscard]] virtual QString inUseText() const = 0;
    [[nodiscard]] virtual QString ordersText() const = 0;
    [[nodiscard]] virtual QString deleteQuestion(const Record& stored) const = 0;
    [[nodiscard]] virtual QString ordersLocation(const Record& stored) = 0;
    [[nodiscard]] virtual Result savedResult(const Record& saved) const = 0;
    [[nodiscard]] virtual Result deletedResult() const = 0;
    [[nodiscard]] virtual Result existingResult(const Duplicate& duplicate) const = 0;
    // The section of the stored record's links, below the orders jump.
    [[nodiscard]] virtual LinkedItemsSectionView* makeLinked(const Record& stored) = 0;

    // Adds the shared rows below the fields.
    void finishBody()
    {
        const AppLocalizations& texts = AppLocalizations::of();
        useExisting_ = new QPushButton(this);
        useExisting_->setObjectName(prefix_ + QStringLiteral("UseExisting"));
        setAppButtonKind(useExisting_, AppButtonKind::outlined);
        this->connect(useExisting_, &QPushButton::clicked, this, [this] {
            // The duplicate is read at the click, not captured when the button is made, so the
            // result always matches the flow's current state.
            if (flow_->duplicate()) {
                closeDialogWith(this, existingResult(*flow_->duplicate()));
            }
        });
        useRow_ = new QWidget(this);
        auto* useRow = new QHBoxLayout(useRow_);
        useRow->setContentsMargins(0, 0, 0, 0);
        useRow->addStretch(1);
        useExisting_->setParent(useRow_);
        useRow->addWidget(useExisting_);
        column_->addWidget(useRow_);

        saveBanner_ = new ErrorBanner(texts.recordSaveFailed(), this);
        saveBanner_->setObjectName(prefix_ + QStringLiteral("SaveFailed"));
        deleteBanner_ = new ErrorBanner(texts.recordDeleteFailed(), this);
        deleteBanner_->setObjectName(prefix_ + QStringLiteral("DeleteFailed"));
        column_->addWidget(saveBanner_);
        column_->addWidget(deleteBanner_);

        // A new record has no orders, links or delete action, so orders_ and delete_ stay null and
        // later code tests them before use. The hooks below may also rely on stored() holding a
        // value here.
        if (!flow_->isNew()) {
            orders_ = new QPushButton(appIcon(u"receipt"), ordersText(), this);
            orders_->setObjectName(prefix_ + QStringLiteral("Orders"));
            setAppButtonKind(orders_, AppButtonKind::outlined);
            this->connect(orders_, &QPushButton::clicked, this, [this] { openOrders(); });
            auto* ordersRow = new QHBoxLayout();
            ordersRow->addWidget(orders_);
            ordersRow->addStretch(1);
            column_->addLayout(ordersRow);
            column_->addWidget(makeLinked(*flow_->stored()));

            delete_ = dialogButton(texts.recordDelete(), AppButtonKind::text, prefix_ + QStringLiteral("Delete"));
            setDestructive(delete_);
            this->connect(delete_, &QPushButton::clicked, this, [this] { remove(); });
            actions_ << delete_;
        }
        cancel_ = dialogButton(texts.recordCancel(), AppButtonKind::text, prefix_ + QStringLiteral("Cancel"));
        this->connect(cancel_, &QPushButton::clicked, this, [this] { closeDialog(this); });
        save_ = dialogButton(texts.recordSave(), AppButtonKind::filled, prefix_ + QStringLiteral("Save"));
        this->connect(save_, &QPushButton::clicked, this, [this] { save(); });
        // The order here is the order given to the frame: delete, cancel, save for a stored
        // record, and cancel, save for a new one.
        actions_ << cancel_ << save_;
        // Connected last, so that a refresh finds the widgets it dereferences already made.
        this->connect(flow_, &RecordFormFlowBase::changed, this, [this] { refresh(); });
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The elided text depends on the width, so it is cut anew from the full text on each
        // resize.
        fitUseText();
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            retranslate();
        }
        QWidget::changeEvent(event);
    }

    // Stores the fields and closes the dialog with the saved record. Without a saved record the
    // form stays open with its input, and refresh shows the failure once the flow reports it.
    QCoro::Task<> save()
    {
        // The busy test comes first, so a second click during a save neither validates again nor
        // starts another write.
        if (flow_->isBusy() || !form_.validate()) {
            co_return;
        }
        // The dialog may be destroyed while the store works. The coroutine frame still exists
        // then, but this body does not, so the pointer is tested before any member is used.
        const QPointer<QWidget> alive(this);
        QCoro::Task<std::optional<Record>> saving = flow_->save(recordFromFields());
        const std::optional<Record> saved = co_await saving;
        if (!alive || !saved) {
            co_return;
        }
        closeDialogWith(this, savedResult(*saved));
    }

private:
    QCoro::Task<> remove()
    {
        // The stored record is dereferenced for the question below, so a new record has to stop
        // here.
        if (flow_->isBusy() || !flow_->stored()) {
            co_return;
        }
        const QPointer<QWidget> alive(this);
        QFuture<bool> asking = confirmDelete(this, deleteQuestion(*flow_->stored()));
        const bool confirmed = co_await asking;
        // Both tests are needed: the body can go while the question is open, and a refusal must
        // leave the record alone.
        if (!alive || !confirmed) {
            co_return;
        }
        QCoro::Task<bool> removing = flow_->remove();
        const bool removed = co_await removing;
        if (!alive || !removed) {
            co_return;
        }
        closeDialogWith(this, deletedResult());
    }

    // Leaves the form for the record's order list. Unsaved input is confirmed away first, and
    // without changes the jump happens at once.
    QCoro::Task<> openOrders()
    {
        if (flow_->isBusy() || !flow_->stored()) {
            co_return;
        }
        const QPointer<QWidget> alive(this);
        if (hasChanges()) {
            QFuture<bool> asking = confirmDiscard(this);
            const bool discard = co_await asking;
            if (!alive || !discard) {
                co_return;
            }
        }
        // The router outlives the dialog; a page that guards its leaving (an edited order) asks first.
        AppRouter& router = context_.router;
        // The router reference and the location are taken before closing, so nothing after
        // closeDialog has to read this body, which may be on its way out.
        const QString location = ordersLocation(*flow_->stored());
        closeDialog(this);
        static_cast<void>(router.go(location));
    }

    // A long name is elided on the button, whose tooltip keeps it whole.
    void fitUseText()
    {
        // A resize can arrive before finishBody has made the button.
        if (!useExisting_) {
            return;
        }
        // Keeps 48 pixels free but never goes below 80: a width of 400 leaves 352 for the text, a
        // width of 100 gives 80 instead of 52.
        const int room = std::max(80, width() - 48);
        // The other record's name comes from the file: only its start is shaped.
        const QString shown = shownTextPart(useText_);
        const QString elided = useExisting_->fontMetrics().elidedText(shown, Qt::ElideRight, room);
        // A button takes a single ampersand as a shortcut mark, so "A & B" is passed as "A && B"
        // and shows one. Doubling comes after eliding, so the extra characters are not measured
        // and a pair cannot be cut in half.
        useExisting_->setText(QString(elided).replace(u'&', QStringLiteral("&&")));
        useExisting_->setToolTip(shown);
    }

    // Copies the flow's whole state into the widgets instead of tracking what changed, so it can
    // run at any time after finishBody and repeated calls do no harm.
    void refresh()
    {
        const bool busy = flow_->isBusy();
        setFieldsEnabled(!busy);
        cancel_->setEnabled(!busy);
        save_->setEnabled(!busy);
        if (delete_) {
            delete_->setEnabled(!busy);
        }
        if (orders_) {
            orders_->setEnabled(!busy);
        }
        // Null until attach has run, and null again once the frame is destroyed.
        if (frame_) {
            frame_->closeButton()->setEnabled(!busy);
        }
        const auto& duplicate = flow_->duplicate();
        // Called without a duplicate too, so that the subclass can take an earlier hint away.
        showDuplicate(duplicate);
        // A stored record still gets the duplicate hint on its fields, but not the offer to use
        // the other record instead of itself.
        useRow_->setVisible(duplicate && flow_->isNew());
        if (duplicate) {
            // Kept in full, because each resize has to elide from the whole text and not from an
            // already shortened one.
            useText_ = useExistingText(*duplicate);
            fitUseText();
        }
        saveBanner_->setMessage(
            AppLocalizations::of().saveFailedFor(flow_->saveCause(), AppLocalizations::of().recordSaveFailed()));
        saveBanner_->setVisible(flow_->saveFailed());
        // A record still in use gets its own wording, since trying again would not help there. The
        // message is set even while the banner is hidden, so showing it needs no further step.
        deleteBanner_->setMessage(flow_->inUse() ? inUseText() : AppLocalizations::of().recordDeleteFailed());
        deleteBanner_->setVisible(flow_->deleteFailed());
    }

    void retranslate()
    {
        const AppLocalizations& texts = AppLocalizations::of();
        retranslateFields();
        saveBanner_->setMessage(texts.saveFailedFor(flow_->saveCause(), texts.recordSaveFailed()));
        if (orders_) {
            orders_->setText(ordersText());
        }
        if (delete_) {
            delete_->setText(texts.recordDelete());
        }
        cancel_->setText(texts.recordCancel());
        save_->setText(texts.recordSave());
        if (frame_) {
            frame_->setTitle(title());
        }
        // Comes last to renew the texts that depend on the flow: the offer to use the duplicate
        // and the message of the delete banner.
        refresh();
    }

    PageContext context_;
    // Parented to this body, which therefore deletes it; the raw pointer stays valid for the
    // body's lifetime.
    Flow* flow_;
    QString prefix_;
    AppForm form_;
    QVBoxLayout* column_;
    QPointer<FormDialogFrame> frame_;
    QPushButton* useExisting_ = nullptr;
    QWidget* useRow_ = nullptr;
    QString useText_;
    ErrorBanner* saveBanner_ = nullptr;
    ErrorBanner* deleteBanner_ = nullptr;
    QPushButton* orders_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
    // Filled by finishBody and read when the frame is built, so the frame must not be made
    // earlier.
    QList<QWidget*> actions_;
};

// Opens a built form body in the standard record dialog frame, named frameName.
template <class Result, class Body>
[[nodiscard]] QFuture<std::optional<Result>> showRecordFormDialog(
    QWidget* place, const QString& frameName, const std::function<Body*()>& build)
{
    return showFormDialog<Result>(place, [&]() -> QWidget* {
        Body* body = build();
        auto* frame = new FormDialogFrame(body->title(), body, body->actions(), [body] { body->closeRequested(); },
            true, 560);
        frame->setObjectName(frameName);
        // A new form starts in its first field; a stored record opens without a field being chosen
        // here.
        if (body->isNew()) {
            frame->setInitialFocus(body->firstField());
        }
        // Attached after the frame is complete, because the refresh inside reaches for its close
        // button.
        body->attach(frame);
        return frame;
    });
}
