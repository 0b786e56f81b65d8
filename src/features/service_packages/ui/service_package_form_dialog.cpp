/*
 * Builds the dialog that creates, edits or deletes a service package, and reports whether
 * something was changed. The show function makes a form body, wraps it in a frame and then
 * attaches the frame to the body, which needs it for the title and close button. The body keeps a
 * list of work line widgets whose texts are the working data until saving turns them into a
 * package. State lives in a few flags, and one refresh method carries them to the widgets. Saving
 * and deleting are coroutines that lock the form, await the repository, and either close the
 * dialog with true or unlock it and show the error.
 */
#include "features/service_packages/ui/service_package_form_dialog.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/container.h"
#include "core/money.h"
#include "core/uuid7.h"
#include "core/widgets/app_form.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_table.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/confirm_dialogs.h"
#include "core/widgets/dialog_buttons.h"
#include "core/widgets/dialog_close.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/field_error_text.h"
#include "core/widgets/form_dialog_frame.h"
#include "core/widgets/retranslate.h"
#include "features/service_packages/domain/service_package_rules.h"
#include "features/service_packages/domain/service_packages_repository.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// At a body width of 480 a line is one row under the column header; at 479 its amount sits below
// its title.
constexpr int tableFromWidth = 480;
constexpr int amountWidth = 130;
// Used for the button and for the header's right edge: a gap of 8 plus 48 makes 56, which the
// header reaches with 44 of spacing and the band's inset of 12.
constexpr int removeWidth = 48;

// One work line: both fields live here for the line's whole life and are only re-arranged when
// the layout switches, so typed texts never move to another line.
class ItemRow final : public QWidget {
public:
    ItemRow(const std::optional<ServicePackageItem>& item, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("packageItemRow"));
        const AppLocalizations& texts = AppLocalizations::of();
        title_ = new AppTextField(std::nullopt, this);
        title_->setObjectName(QStringLiteral("packageItemTitle"));
        title_->setDense(true);
        title_->input()->setAccessibleName(texts.packageItemTitle());
        // The validator looks the texts up on each run instead of capturing them, so its message
        // follows a language change.
        title_->setValidator([](const QString& text) {
            return fieldErrorText(AppLocalizations::of(), validateRequired(text, packageItemTitleMaxLength),
                packageItemTitleMaxLength);
        });
        amount_ = new AppTextField(std::nullopt, this);
        amount_->setObjectName(QStringLiteral("packageItemAmount"));
        amount_->setDense(true);
        amount_->setErrorMaxLines(4);
        amount_->input()->setAlignment(Qt::AlignRight);
        amount_->input()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        amount_->input()->setAccessibleName(texts.packageItemWorkGross());
        // The parser used here is also the one behind the running total and save(), so what counts
        // as an amount is decided in one place.
        amount_->setValidator([](const QString& text) -> std::optional<QString> {
            if (parseMoney(text)) {
                return std::nullopt;
            }
            return AppLocalizations::of().packageAmountInvalid();
        });
        remove_ = new QToolButton(this);
        remove_->setObjectName(QStringLiteral("packageItemRemove"));
        remove_->setIcon(appIcon(u"delete"));
        remove_->setIconSize(QSize(20, 20));
        remove_->setAutoRaise(true);
        remove_->setFixedWidth(removeWidth);
        remove_->setToolTip(texts.packageItemRemove());
        // From here on the field texts are the line's value; the item is not kept, and saving
        // parses the amount back from its text.
        if (item) {
            title_->setText(item->title);
            amount_->setText(formatMoney(item->workGross));
        }
        grid_ = new QGridLayout(this);
        grid_->setContentsMargins(0, 0, 0, 0);
        grid_->setHorizontalSpacing(8);
        grid_->setVerticalSpacing(8);
        // Only the step from title to amount is fixed. Where Enter leads from the amount depends
        // on the neighbouring line, so setNext() handles that.
        connect(title_->input(), &QLineEdit::returnPressed, amount_->input(), [this] {
            amount_->input()->setFocus();
        });
    }

    // Enter in the amount goes on to the field that follows the line.
    void setNext(QWidget* next)
    {
        // A null receiver drops every listener of this signal, so repeated calls leave at most one
        // target. With a null next, Enter then moves nowhere.
        disconnect(amount_->input(), &QLineEdit::returnPressed, nullptr, nullptr);
        if (next != nullptr) {
            // Using the target as context ends the connection when that field is destroyed, so the
            // captured pointer is not used after a removed line is deleted.
            connect(amount_->input(), &QLineEdit::returnPressed, next, [next] { next->setFocus(); });
        }
    }

    [[nodiscard]] AppTextField* title() const { return title_; }
    [[nodiscard]] AppTextField* amount() const { return amount_; }
    [[nodiscard]] QToolButton* removeButton() const { return remove_; }
    [[nodiscard]] bool isTable() const { return table_ && *table_; }

    void arrange(bool table)
    {
        // The optional is empty before the first call and an empty optional equals neither true
        // nor false, so the first arrange(false) still fills the grid. Later calls with the same
        // mode stop here.
        if (table_ == table) {
            return;
        }
        table_ = table;
        for (QWidget* widget : {static_cast<QWidget*>(title_), static_cast<QWidget*>(amount_),
                 static_cast<QWidget*>(remove_)}) {
            // Taking a widget out of the grid neither deletes it nor changes its parent, so text
            // and connections survive the switch.
            grid_->removeWidget(widget);
        }
        grid_->setColumnStretch(0, 0);
        grid_->setColumnStretch(1, 0);
        grid_->setColumnStretch(2, 0);
        if (table) {
            // A fixed width sets both the minimum and the maximum to 130, which is why the stacked
            // branch has to reset both before the amount can grow again.
            amount_->setFixedWidth(amountWidth);
            grid_->addWidget(title_, 0, 0, Qt::AlignTop);
            grid_->addWidget(amount_, 0, 1, Qt::AlignTop);
            grid_->addWidget(remove_, 0, 2, Qt::AlignTop);
            grid_->setColumnStretch(0, 1);
        } else {
            amount_->setMinimumWidth(0);
            amount_->setMaximumWidth(QWIDGETSIZE_MAX);
            // The title spans both columns of the first row; the amount and the remove button
            // share the second, with spare width going to the amount.
            grid_->addWidget(title_, 0, 0, 1, 2);
            grid_->addWidget(amount_, 1, 0, Qt::AlignTop);
            grid_->addWidget(remove_, 1, 1, Qt::AlignBottom);
            grid_->setColumnStretch(0, 1);
        }
        // Field labels depend on the mode just set, so they are renewed after every switch.
        retranslate();
    }

    void retranslate()
    {
        const AppLocalizations& texts = AppLocalizations::of();
        // In table mode the header names the columns and the fields drop their own labels. The
        // accessible names are set in both modes, so a field without a label still has a name for
        // assistive tools.
        title_->setLabel(isTable() ? std::nullopt : std::optional(texts.packageItemTitle()));
        amount_->setLabel(isTable() ? std::nullopt : std::optional(texts.packageItemWorkGross()));
        title_->input()->setAccessibleName(texts.packageItemTitle());
        amount_->input()->setAccessibleName(texts.packageItemWorkGross());
        remove_->setToolTip(texts.packageItemRemove());
    }

private:
    AppTextField* title_;
    AppTextField* amount_;
    QToolButton* remove_;
    QGridLayout* grid_;
    std::optional<bool> table_;
};

// The form's content for both new and stored packages: stored_ decides the title, whether there is
// a delete button, and whether saving creates or updates. While saving_ is set, fields and buttons
// are disabled and requests to close are ignored.
class PackageFormBody final : public QWidget {
public:
    PackageFormBody(PageContext context, std::optional<ServicePackage> servicePackage)
        : repository_(context.container.get(servicePackagesRepositoryProvider)), stored_(std::move(servicePackage))
    {
        setObjectName(QStringLiteral("packageFormBody"));
        const AppLocalizations& texts = AppLocalizations::of();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);

        name_ = new AppTextField(texts.packageName(), this);
        name_->setObjectName(QStringLiteral("packageName"));
        name_->setValidator([](const QString& text) {
            return fieldErrorText(AppLocalizations::of(), validateRequired(text, packageNameMaxLength),
                packageNameMaxLength);
        });
        // A conflict was reported for the earlier text, so the first edit of the name withdraws
        // the message.
        connect(name_, &AppTextField::edited, this, [this] {
            nameTaken_ = false;
            refresh();
        });
        // The first line is looked up when Enter is pressed, so this stays right after that line
        // has been removed and another has taken its place.
        connect(name_->input(), &QLineEdit::returnPressed, this, [this] {
            if (!items_.isEmpty()) {
                items_.first()->title()->input()->setFocus();
            }
        });
        column->addWidget(name_);

        auto* headerContent = new QWidget();
        auto* headerRow = new QHBoxLayout(headerContent);
        headerRow->setContentsMargins(0, 0, 0, 0);
        headerRow->setSpacing(8);
        titleHeading_ = new AppTableHeading(texts.packageItemTitle(), Qt::AlignLeft);
        amountHeading_ = new AppTableHeading(texts.packageItemWorkGross(), Qt::AlignRight);
        amountHeading_->setFixedWidth(amountWidth);
        headerRow->addWidget(titleHeading_, 1);
        headerRow->addWidget(amountHeading_);
        // The band insets its content by 12; the amount column ends before the gap and the remove button.
        headerRow->addSpacing(8 + removeWidth - 12);
        header_ = new AppTableBand(headerContent, this);
        header_->setObjectName(QStringLiteral("packageItemsHeader"));
        column->addWidget(header_);

        rows_ = new QVBoxLayout();
        rows_->setContentsMargins(0, 0, 0, 0);
        column->addLayout(rows_);

        add_ = new QPushButton(appIcon(u"plus"), texts.packageItemAdd(), this);
        add_->setObjectName(QStringLiteral("packageItemAdd"));
        setAppButtonKind(add_, AppButtonKind::text);
        connect(add_, &QPushButton::clicked, this, [this] { addItem(std::nullopt, true); });
        total_ = new AppLabel(QString(), appTextFont(AppTextRole::titleSmall), &AppPalette::text, this);
        total_->setObjectName(QStringLiteral("packageTotal"));
        QFont totalFont = appMoneyStyle(std::nullopt, 14, 600).font;
        total_->setFont(totalFont);
        footer_ = new QGridLayout();
        footer_->setContentsMargins(0, 0, 0, 0);
        column->addLayout(footer_);

        saveBanner_ = new ErrorBanner(texts.recordSaveFailed(), this);
        saveBanner_->setObjectName(QStringLiteral("packageSaveFailed"));
        deleteBanner_ = new ErrorBanner(texts.recordDeleteFailed(), this);
        deleteBanner_->setObjectName(QStringLiteral("packageDeleteFailed"));
        column->addWidget(saveBanner_);
        column->addWidget(deleteBanner_);

        // Lines can be added only from here on, because addItem() calls refresh(), which uses the
        // total, the add button and both banners. The action buttons may still be null at this
        // point; refresh() skips them.
        if (stored_) {
            name_->setText(stored_->name);
            for (const ServicePackageItem& item : stored_->items) {
                addItem(item, false);
            }
            delete_ = dialogButton(texts.recordDelete(), AppButtonKind::text, QStringLiteral("packageDelete"));
            setDestructive(delete_);
            connect(delete_, &QPushButton::clicked, this, [this] { remove(); });
            actions_ << delete_;
        }
        // Covers a new package and also a stored one without lines: the form has at least one
        // line, and removeItem() keeps it that way.
        if (items_.isEmpty()) {
            addItem(std::nullopt, false);
        }
        cancel_ = dialogButton(texts.recordCancel(), AppButtonKind::text, QStringLiteral("packageCancel"));
        connect(cancel_, &QPushButton::clicked, this, [this] { closeDialog(this); });
        save_ = dialogButton(texts.recordSave(), AppButtonKind::filled, QStringLiteral("packageSave"));
        connect(save_, &QPushButton::clicked, this, [this] { save(); });
        // Order matters here: the list gives the frame its buttons, with delete, if present, ahead
        // of cancel and save.
        actions_ << cancel_ << save_;
        retranslateOnLanguageChange(this, [this] { retranslate(); });
        // Places the add button and the total in the footer for the first time and hides the table
        // header. The narrow form is the start state until a resize event brings a width.
        arrange(false);
        refresh();
    }

    [[nodiscard]] const QList<QWidget*>& actions() const { return actions_; }
    [[nodiscard]] QWidget* firstField() const { return name_->input(); }
    [[nodiscard]] QString title() const
    {
        const AppLocalizations& texts = AppLocalizations::of();
        return stored_ ? texts.packageFormTitle() : texts.packageNew();
    }

    // The frame is built around the body and so cannot be passed to its constructor. The refresh
    // applies the current lock state to the frame's close button.
    void attach(FormDialogFrame* frame)
    {
        frame_ = frame;
        refresh();
    }

    void closeRequested()
    {
        // A running write keeps the dialog open, so its outcome can still be shown.
        if (!saving_) {
            closeDialog(this);
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // Runs on every resize. Lines already in the right mode return at once, while the footer
        // is laid out again each time.
        arrange(event->size().width() >= tableFromWidth);
    }

private:
    // Only the user's adding is capped: a stored package keeps every line it has.
    void addItem(const std::optional<ServicePackageItem>& item, bool byUser)
    {
        if (byUser && items_.size() >= packageMaxItems) {
            return;
        }
        auto* row = new ItemRow(item, this);
        // A new line has nothing in its grid until it is arranged, so it takes on the mode of the
        // others before it is shown.
        row->arrange(table_);
        rows_->addWidget(row);
        // The former last line now leads to the new title. The new line itself gets no target
        // until another one follows it.
        if (!items_.isEmpty()) {
            items_.last()->setNext(row->title()->input());
        }
        items_.append(row);
        connect(row->amount(), &AppTextField::edited, this, [this] { refresh(); });
        connect(row->removeButton(), &QToolButton::clicked, this, [this, row] { removeItem(row); });
        if (byUser) {
            // Only a line the user asked for takes the focus; filling the form from a stored
            // package leaves it alone.
            row->title()->input()->setFocus();
        }
        refresh();
    }

    void removeItem(ItemRow* row)
    {
        // The last remaining line stays, and the set of lines does not change while a write is
        // running.
        if (items_.size() <= 1 || saving_) {
            return;
        }
        // The index is taken before removal because afterwards it names the following line. With
        // lines A, B, C, removing B gives 1, where C now stands, so A leads to C. Removing C gives
        // 2, equal to the new size, so B leads nowhere.
        const qsizetype at = items_.indexOf(row);
        items_.removeOne(row);
        if (at > 0) {
            items_.at(at - 1)->setNext(at < items_.size() ? items_.at(at)->title()->input() : nullptr);
        }
        rows_->removeWidget(row);
        row->hide();
        // This runs inside the click signal of the row's own button, so deletion waits for the
        // event loop; hiding takes the row off the screen at once.
        row->deleteLater();
        refresh();
    }

    void arrange(bool table)
    {
        table_ = table;
        header_->setVisible(table);
        rows_->setSpacing(table ? 8 : 20);
        for (ItemRow* row : items_) {
            row->arrange(table);
        }
        // Both widgets leave the grid first, since the total changes cells: beside the add button
        // in table mode, in a second row below it otherwise.
        footer_->removeWidget(add_);
        footer_->removeWidget(total_);
        if (table) {
            footer_->addWidget(add_, 0, 0, Qt::AlignLeft);
            footer_->addWidget(total_, 0, 1, Qt::AlignRight);
        } else {
            footer_->addWidget(add_, 0, 0, Qt::AlignLeft);
            footer_->addWidget(total_, 1, 0, Qt::AlignRight);
        }
    }

    [[nodiscard]] qint64 total() const
    {
        // Works on the raw texts, so the total can follow typing without validation; a line with
        // an unreadable amount adds 0.
        QStringList amounts;
        for (const ItemRow* row : items_) {
            amounts << row->amount()->text();
        }
        return packageTotalOf(amounts);
    }

    // Carries the state flags to the widgets and changes none of them, so it can be called at any
    // time after the total, add button and banners exist. Code that changes a flag or the list of
    // lines has to call it for the change to show.
    void refresh()
    {
        const AppLocalizations& texts = AppLocalizations::of();
        total_->setText(texts.packageTotal(formatMoneyGrouped(total())));
        name_->setForcedError(nameTaken_ ? std::optional(texts.packageNameTaken()) : std::nullopt);
        const bool enabled = !saving_;
        name_->setEnabled(enabled);
        for (ItemRow* row : items_) {
            row->title()->setEnabled(enabled);
            row->amount()->setEnabled(enabled);
            // With a single line its remove button is disabled, matching the check in
            // removeItem().
            row->removeButton()->setEnabled(enabled && items_.size() > 1);
        }
        // Enabled up to 99 lines and disabled at 100. A stored package with more lines shows them
        // all but cannot gain another.
        add_->setEnabled(enabled && items_.size() < packageMaxItems);
        // These pointers are null while the constructor adds lines, and delete_ stays null for a
        // new package.
        for (QPushButton* button : {delete_, cancel_, save_}) {
            if (button) {
                button->setEnabled(enabled);
            }
        }
        if (frame_) {
            frame_->closeButton()->setEnabled(enabled);
        }
        saveBanner_->setMessage(
            AppLocalizations::of().saveFailedFor(saveCause_, AppLocalizations::of().recordSaveFailed()));
        saveBanner_->setVisible(saveFailed_);
        deleteBanner_->setVisible(deleteFailed_);
    }

    void retranslate()
    {
        const AppLocalizations& texts = AppLocalizations::of();
        name_->setLabel(texts.packageName());
        titleHeading_->setLabel(texts.packageItemTitle());
        amountHeading_->setLabel(texts.packageItemWorkGross());
        add_->setText(texts.packageItemAdd());
        saveBanner_->setMessage(texts.saveFailedFor(saveCause_, texts.recordSaveFailed()));
        deleteBanner_->setMessage(texts.recordDeleteFailed());
        for (ItemRow* row : items_) {
            row->retranslate();
        }
        if (delete_) {
            delete_->setText(texts.recordDelete());
        }
        // cancel_ and save_ are created together in the constructor, so one check covers both.
        if (cancel_) {
            cancel_->setText(texts.recordCancel());
            save_->setText(texts.recordSave());
        }
        if (frame_) {
            frame_->setTitle(title());
        }
        // The total and the name conflict message also contain translated text, which refresh()
        // rebuilds in the new language.
        refresh();
    }

    [[nodiscard]] const QString& id()
    {
        // A new package gets its id on first use and keeps it as long as the form lives, so a
        // retry after a failed save sends the same id instead of describing a second package.
        if (!id_) {
            id_ = stored_ ? stored_->id : newUuid7();
        }
        return *id_;
    }

    QCoro::Task<> save()
    {
        // The mark from an earlier conflict is dropped first, so a retry with the same name is put
        // to the repository again.
        nameTaken_ = false;
        refresh();
        if (saving_) {
            co_return;
        }
        AppForm form;
        // Fields are added in the order they have on screen: the name, then title and amount line
        // by line.
        form.add(name_);
        for (ItemRow* row : items_) {
            form.add(row->title());
            form.add(row->amount());
        }
        if (!form.validate()) {
            co_return;
        }
        // Set before the first suspension, so a second call finds the flag and returns. Outcomes
        // of earlier attempts are cleared with it and their banners disappear.
        saving_ = true;
        saveFailed_ = false;
        saveCause_ = StorageCause::storage;
        deleteFailed_ = false;
        refresh();
        // The package is built anew from the fields in line order, so removed lines are simply
        // absent and an update passes the full list, not the differences.
        ServicePackage servicePackage{id(), name_->text().trimmed(), {}};
        for (const ItemRow* row : items_) {
            servicePackage.items.append(
                {row->title()->text().trimmed(), parseMoney(row->amount()->text()).value_or(0)});
        }
        const QPointer<QWidget> alive(this);
        // Two outcomes are kept apart because they show in different places: a conflict at the
        // name field, any other failure in the banner.
        bool conflict = false;
        bool failed = false;
        try {
            QFuture<void> writing =
                stored_ ? repository_->update(servicePackage) : repository_->create(servicePackage);
            co_await writing;
        } catch (const ConflictFailure&) {
            conflict = true;
        } catch (const AppFailure& failure) {
            failed = true;
            saveCause_ = storageCauseOf(failure);
        } catch (...) {
            // An exception of an unknown kind is reported and then shown like a failed save, with
            // the cause reset at the start of the attempt.
            reportUnexpected(std::current_exception(), "ServicePackageForm::save");
            failed = true;
        }
        if (!alive) {
            co_return;
        }
        if (!conflict && !failed) {
            // saving_ stays set on success, so the form remains locked while the dialog closes.
            closeDialogWith(this, true);
            co_return;
        }
        saving_ = false;
        nameTaken_ = conflict;
        saveFailed_ = failed;
        refresh();
    }

    QCoro::Task<> remove()
    {
        if (saving_ || !stored_) {
            co_return;
        }
        // The body can be destroyed while the coroutine waits. This pointer lives in the
        // coroutine's own frame and turns null then, so it is tested after each wait before any
        // member is used.
        const QPointer<QWidget> alive(this);
        QFuture<bool> asking = confirmDelete(this, AppLocalizations::of().packageDeleteQuestion(stored_->name));
        const bool confirmed = co_await asking;
        if (!alive || !confirmed) {
            co_return;
        }
        // The lock starts only after the question has been confirmed; cancelling it leaves the
        // form and its banners as they were.
        saving_ = true;
        saveFailed_ = false;
        deleteFailed_ = false;
        refresh();
        bool failed = false;
        try {
            // Since stored_ is set here, id() gives the stored id and never a new one.
            QFuture<void> removing = repository_->remove(id());
            co_await removing;
        } catch (const AppFailure&) {
            failed = true;
        } catch (...) {
            reportUnexpected(std::current_exception(), "ServicePackageForm::remove");
            failed = true;
        }
        if (!alive) {
            co_return;
        }
        if (!failed) {
            closeDialogWith(this, true);
            co_return;
        }
        saving_ = false;
        // The form is unlocked with its texts intact, so the user can try again or save instead.
        deleteFailed_ = true;
        refresh();
    }

    std::shared_ptr<ServicePackagesRepository> repository_;
    std::optional<ServicePackage> stored_;
    // Empty until id() is first called.
    std::optional<QString> id_;
    // Becomes null by itself when the frame is destroyed, which the checks before its use rely on.
    QPointer<FormDialogFrame> frame_;
    AppTextField* name_;
    AppTableBand* header_;
    AppTableHeading* titleHeading_;
    AppTableHeading* amountHeading_;
    QVBoxLayout* rows_;
    // Kept in the same order as the rows in the layout; Enter navigation and the saved order of
    // items both follow it.
    QList<ItemRow*> items_;
    QPushButton* add_;
    AppLabel* total_;
    QGridLayout* footer_;
    ErrorBanner* saveBanner_;
    ErrorBanner* deleteBanner_;
    QPushButton* delete_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
    QList<QWidget*> actions_;
    bool table_ = false;
    bool saving_ = false;
    bool nameTaken_ = false;
    bool saveFailed_ = false;
    StorageCause saveCause_ = StorageCause::storage;
    bool deleteFailed_ = false;
};

}  // namespace

// The future gives true after a successful save or delete. Closing without a result leaves the
// optional empty, which becomes false, so callers need not tell the ways of dismissal apart.
QFuture<bool> showServicePackageFormDialog(QWidget* place, PageContext context,
    std::optional<ServicePackage> servicePackage)
{
    return showFormDialog<bool>(place, [&]() -> QWidget* {
               auto* body = new PackageFormBody(context, servicePackage);
               // The body comes first because the frame takes its title and action buttons. The
               // frame's close request is routed through closeRequested(), where a running write
               // can refuse it.
               auto* frame = new FormDialogFrame(body->title(), body, body->actions(),
                   [body] { body->closeRequested(); }, true, 680);
               frame->setObjectName(QStringLiteral("packageFormDialog"));
               // A new package starts with the cursor in the name; for a stored one no initial
               // field is chosen here.
               if (!servicePackage) {
                   frame->setInitialFocus(body->firstField());
               }
               body->attach(frame);
               return frame;
           })
        .then(QtFuture::Launch::Sync, [](std::optional<bool> saved) { return saved.value_or(false); });
}
