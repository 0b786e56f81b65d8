/*
 * Shows a client form, for a new or an existing client, and closes with what happened: saved, an
 * existing client chosen, or deleted. The body holds the fields and buttons, while a record flow
 * does the storing and keeps the state: busy, duplicate, failed. The flow's changed signal leads
 * to refresh, which sets the widgets from that state, so the actions themselves never touch
 * banners or enabled flags. The body is made first, the frame is built around it, and attach then
 * joins the two and runs the first refresh. Every coroutine tests after a wait that the body still
 * exists.
 */
#include "features/clients/ui/client_form_dialog.h"

#include "app/app_routes.h"
#include "app/router.h"
#include "app/theme/app_theme.h"
#include "core/container.h"
#include "core/widgets/app_form.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/confirm_dialogs.h"
#include "core/widgets/dialog_buttons.h"
#include "core/widgets/dialog_close.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/field_error_text.h"
#include "core/widgets/form_dialog_frame.h"
#include "features/clients/domain/clients_repository.h"
#include "features/links/domain/record_form_flow.h"
#include "features/links/ui/client_vehicle_sections.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <QVBoxLayout>

namespace {

using ClientFlow = RecordFormFlow<Client, ClientsRepository, ClientDuplicate>;

constexpr int nameMaxLength = 150;

// A single ampersand in a button's text marks a shortcut key and is not shown. Doubling it keeps
// names whole: "A & B" becomes "A && B".
QString buttonText(const QString& text)
{
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

// The content of the dialog. It also makes the action buttons, which the frame receives through
// actions().
class ClientFormBody final : public QWidget {
public:
    ClientFormBody(PageContext context, std::optional<Client> client, FormSaveMode mode)
        : context_(context),
          flow_(new ClientFlow(context.container.get(clientsRepositoryProvider), client, mode, this))
    {
        setObjectName(QStringLiteral("clientFormBody"));
        const AppLocalizations& texts = AppLocalizations::of();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);

        name_ = new AppTextField(texts.clientName(), this);
        name_->setObjectName(QStringLiteral("clientName"));
        // The validator fetches the texts each time it runs, so an error is worded in the language
        // of that moment.
        name_->setValidator([](const QString& text) {
            return fieldErrorText(AppLocalizations::of(), validateRequired(text, nameMaxLength), nameMaxLength);
        });
        phone_ = new AppTextField(texts.clientPhone(), this);
        phone_->setObjectName(QStringLiteral("clientPhone"));
        phone_->input()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        phone_->setValidator([](const QString& text) {
            const AppLocalizations& l10n = AppLocalizations::of();
            return fieldErrorText(l10n, validateClientPhone(text), 0, l10n.clientPhoneInvalid());
        });
        // The fields take the stored values as they are; hasChanges later compares against the
        // same values.
        if (client) {
            name_->setText(client->name);
            phone_->setText(client->phone);
        }
        form_.add(name_);
        form_.add(phone_);
        column->addWidget(name_);
        column->addWidget(phone_);
        connect(name_->input(), &QLineEdit::returnPressed, phone_->input(), [this] { phone_->input()->setFocus(); });
        // Return in the last field saves like the button does, so the busy test sits in save and
        // not only in the button's enabled state.
        connect(phone_->input(), &QLineEdit::returnPressed, this, [this] { save(); });
        // A duplicate was found for the phone as it stood at the save. Once the phone is edited,
        // that finding no longer applies.
        connect(phone_, &AppTextField::edited, this, [this] { flow_->clearDuplicate(); });

        useExisting_ = new QPushButton(this);
        useExisting_->setObjectName(QStringLiteral("clientUseExisting"));
        setAppButtonKind(useExisting_, AppButtonKind::outlined);
        connect(useExisting_, &QPushButton::clicked, this, [this] {
            // The duplicate is read at the click, not when the button was made, and the result
            // carries the stored client instead of the typed text.
            if (flow_->duplicate()) {
                closeDialogWith(this, ClientFormResult(ClientExistingChosen{flow_->duplicate()->client}));
            }
        });
        useRow_ = new QWidget(this);
        auto* useRow = new QHBoxLayout(useRow_);
        useRow->setContentsMargins(0, 0, 0, 0);
        useRow->addStretch(1);
        useExisting_->setParent(useRow_);
        useRow->addWidget(useExisting_);
        column->addWidget(useRow_);

        saveBanner_ = new ErrorBanner(texts.recordSaveFailed(), this);
        saveBanner_->setObjectName(QStringLiteral("clientSaveFailed"));
        deleteBanner_ = new ErrorBanner(texts.recordDeleteFailed(), this);
        deleteBanner_->setObjectName(QStringLiteral("clientDeleteFailed"));
        column->addWidget(saveBanner_);
        column->addWidget(deleteBanner_);

        // Orders, vehicles and deletion need a stored client. For a new one orders_ and delete_
        // stay null, so refresh and retranslate test them before use.
        if (client) {
            orders_ = new QPushButton(appIcon(u"receipt"), texts.clientOrders(), this);
            orders_->setObjectName(QStringLiteral("clientOrders"));
            setAppButtonKind(orders_, AppButtonKind::outlined);
            connect(orders_, &QPushButton::clicked, this, [this] { openOrders(); });
            auto* ordersRow = new QHBoxLayout();
            ordersRow->addWidget(orders_);
            ordersRow->addStretch(1);
            column->addLayout(ordersRow);
            auto* linked = new ClientVehicles(context, client->id, this);
            column->addWidget(linked);

            delete_ = dialogButton(texts.recordDelete(), AppButtonKind::text, QStringLiteral("clientDelete"));
            setDestructive(delete_);
            connect(delete_, &QPushButton::clicked, this, [this] { remove(); });
            actions_ << delete_;
        }
        cancel_ = dialogButton(texts.recordCancel(), AppButtonKind::text, QStringLiteral("clientCancel"));
        connect(cancel_, &QPushButton::clicked, this, [this] { closeDialog(this); });
        save_ = dialogButton(texts.recordSave(), AppButtonKind::filled, QStringLiteral("clientSave"));
        connect(save_, &QPushButton::clicked, this, [this] { save(); });
        // The list gives the order delete, cancel, save; a new client has only the last two.
        actions_ << cancel_ << save_;
        connect(flow_, &RecordFormFlowBase::changed, this, [this] { refresh(); });
    }

    [[nodiscard]] const QList<QWidget*>& actions() const { return actions_; }
    [[nodiscard]] QWidget* firstField() const { return name_->input(); }

    // The frame needs the finished body, so the body learns of it only afterwards. The refresh
    // here is the first one; it hides the banners and the row with the existing client until there
    // is something to show.
    void attach(FormDialogFrame* frame)
    {
        frame_ = frame;
        refresh();
    }

    // The frame calls this when the user wants to close it. While a save or delete runs the
    // request is dropped, so that the dialog stays to show the outcome.
    void closeRequested()
    {
        if (!flow_->isBusy()) {
            closeDialog(this);
        }
    }

    [[nodiscard]] QString title() const
    {
        const AppLocalizations& texts = AppLocalizations::of();
        return flow_->isNew() ? texts.clientNew() : texts.clientTitle();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The elided text depends on the width, so it is cut anew for each size.
        fitUseText();
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            retranslate();
        }
        QWidget::changeEvent(event);
    }

private:
    QCoro::Task<> save()
    {
        // The busy test comes first, so a second Return during a save does not run the validators
        // or start another save.
        if (flow_->isBusy() || !form_.validate()) {
            co_return;
        }
        const QPointer<QWidget> alive(this);
        // The id comes from the flow, the name is trimmed and the phone normalised, so what is
        // stored can differ from what the fields show.
        QCoro::Task<std::optional<Client>> saving =
            flow_->save(Client::fromInput(flow_->id(), name_->text(), phone_->text()));
        const std::optional<Client> saved = co_await saving;
        // Without a saved client the dialog stays open with the typed text; refresh shows the
        // duplicate or the failure from the flow's state.
        if (!alive || !saved) {
            co_return;
        }
        closeDialogWith(this, ClientFormResult(ClientSaved{*saved}));
    }

    QCoro::Task<> remove()
    {
        // The question below names the stored client, so there must be one. It uses the stored
        // name, not an edit that was never saved.
        if (flow_->isBusy() || !flow_->stored()) {
            co_return;
        }
        const QPointer<QWidget> alive(this);
        QFuture<bool> asking =
            confirmDelete(this, AppLocalizations::of().clientDeleteQuestion(flow_->stored()->name));
        const bool confirmed = co_await asking;
        if (!alive || !confirmed) {
            co_return;
        }
        QCoro::Task<bool> removing = flow_->remove();
        const bool removed = co_await removing;
        // A failed deletion leaves the dialog open, and refresh shows the reason in the delete
        // banner.
        if (!alive || !removed) {
            co_return;
        }
        closeDialogWith(this, ClientFormResult(ClientDeleted{}));
    }

    // Leaves the form for the client's orders. Unsaved edits are lost by this, so the user is
    // asked first when there are some; a no keeps the form open.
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
        // The address is built before the dialog closes, because it reads the flow. After
        // closeDialog only the local router reference and this string are used.
        const QString location = AppRoutes::ordersOfClient(flow_->id(), flow_->stored()->name);
        closeDialog(this);
        static_cast<void>(router.go(location));
    }

    // A long name is elided on the button, whose tooltip keeps it whole.
    void fitUseText()
    {
        // The 48 pixels are kept free beside the text, and 80 is the least room: a width of 560
        // leaves 512, while a width of 100 would leave 52 and is raised to 80.
        const int room = std::max(80, width() - 48);
        // Eliding starts from the full text in useText_, so a wider form brings cut letters back.
        // Ampersands are doubled only afterwards, as a cut between the two would leave a single
        // one.
        useExisting_->setText(buttonText(useExisting_->fontMetrics().elidedText(useText_, Qt::ElideRight, room)));
        useExisting_->setToolTip(useText_);
    }

    // The comparison takes the raw field text, so even an added trailing space counts as a change.
    // Without a stored client the answer is false.
    [[nodiscard]] bool hasChanges() const
    {
        const auto& stored = flow_->stored();
        return stored && (name_->text() != stored->name || phone_->text() != stored->phone);
    }

    // Sets everything that depends on the flow's state. It starts nothing and can be run at any
    // time, also before the frame is attached.
    void refresh()
    {
        const AppLocalizations& texts = AppLocalizations::of();
        const bool busy = flow_->isBusy();
        for (QWidget* widget : {static_cast<QWidget*>(name_), static_cast<QWidget*>(phone_),
                 static_cast<QWidget*>(cancel_), static_cast<QWidget*>(save_)}) {
            widget->setEnabled(!busy);
        }
        // These two exist only for a stored client, so they cannot stand in the list above.
        if (delete_) {
            delete_->setEnabled(!busy);
        }
        if (orders_) {
            orders_->setEnabled(!busy);
        }
        if (frame_) {
            frame_->closeButton()->setEnabled(!busy);
        }
        const auto& duplicate = flow_->duplicate();
        // An empty value takes the forced error away again once the flow holds no duplicate.
        phone_->setForcedError(duplicate ? std::optional(texts.clientPhoneTaken(duplicate->client.name))
                                         : std::nullopt);
        // Only a new client can be swapped for the existing one. When a stored client is edited, a
        // taken phone gives just the error at the field.
        useRow_->setVisible(duplicate && flow_->isNew());
        // Without a duplicate the old text stays in useText_, which does not matter while its row
        // is hidden.
        if (duplicate) {
            useText_ = texts.clientUseExisting(duplicate->client.name);
            fitUseText();
        }
        saveBanner_->setVisible(flow_->saveFailed());
        // A client that is still in use gets its own message, so the user can tell a refusal from
        // a failed attempt.
        deleteBanner_->setMessage(flow_->inUse() ? texts.clientInUse() : texts.recordDeleteFailed());
        deleteBanner_->setVisible(flow_->deleteFailed());
    }

    // The texts set here do not depend on the flow. Those that do, such as the duplicate error and
    // the delete message, are renewed by the refresh at the end, which therefore has to stay.
    void retranslate()
    {
        const AppLocalizations& texts = AppLocalizations::of();
        name_->setLabel(texts.clientName());
        phone_->setLabel(texts.clientPhone());
        saveBanner_->setMessage(texts.recordSaveFailed());
        if (orders_) {
            orders_->setText(texts.clientOrders());
        }
        if (delete_) {
            delete_->setText(texts.recordDelete());
        }
        cancel_->setText(texts.recordCancel());
        save_->setText(texts.recordSave());
        if (frame_) {
            frame_->setTitle(title());
        }
        refresh();
    }

    PageContext context_;
    ClientFlow* flow_;
    AppForm form_;
    // Null until attach, and null again once the frame is destroyed, so each use tests it.
    QPointer<FormDialogFrame> frame_;
    AppTextField* name_;
    AppTextField* phone_;
    QPushButton* useExisting_;
    QWidget* useRow_;
    // The full, unescaped text for the existing client; the button itself may show only a part of
    // it.
    QString useText_;
    ErrorBanner* saveBanner_;
    ErrorBanner* deleteBanner_;
    QPushButton* orders_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* cancel_;
    QPushButton* save_;
    QList<QWidget*> actions_;
};

}  // namespace

QFuture<std::optional<ClientFormResult>> showClientFormDialog(
    QWidget* place, PageContext context, std::optional<Client> client, FormSaveMode mode)
{
    return showFormDialog<ClientFormResult>(place, [&]() -> QWidget* {
        auto* body = new ClientFormBody(context, client, mode);
        auto* frame = new FormDialogFrame(body->title(), body, body->actions(), [body] { body->closeRequested(); },
            true, 560);
        frame->setObjectName(QStringLiteral("clientFormDialog"));
        // A new client starts with the cursor in the name. For a stored one no initial focus is
        // asked for.
        if (!client) {
            frame->setInitialFocus(body->firstField());
        }
        // This comes after the frame is built, as the first refresh also sets the frame's close
        // button.
        body->attach(frame);
        return frame;
    });
}
