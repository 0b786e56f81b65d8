/*
 * Builds the dialog that lets the user choose a stored client from a paged search list or add one
 * through the client form. The body widget ends the dialog: a clicked row, or a form that returned
 * a result, closes it with that result, while Cancel closes it with none. The frame around it
 * takes its buttons from the body, so the body must be built first. A second entry point reduces
 * the outcome to just the client.
 */
#include "features/clients/ui/client_picker_dialog.h"

#include "core/container.h"
#include "core/data_revision.h"
#include "core/widgets/dialog_buttons.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/form_dialog_frame.h"
#include "core/widgets/paged_search_list.h"
#include "features/clients/domain/clients_repository.h"
#include "features/clients/ui/client_form_dialog.h"
#include "core/widgets/two_line_tile.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class ClientPickerBody final : public QWidget {
public:
    ClientPickerBody(PageContext context, FormSaveMode mode) : context_(context), mode_(mode)
    {
        setObjectName(QStringLiteral("clientPickerBody"));
        const AppLocalizations& texts = AppLocalizations::of();
        auto repository = context.container.get(clientsRepositoryProvider);
        PagedSearchListOptions options;
        options.emptyText = texts.clientsEmpty();
        list_ = new PagedSearchList<Client>(
            [repository](qint64 page, const QString& query) { return repository->list(page, query); },
            [this](const Client& client) {
                // The click handler copies the client, because the reference is only good for the
                // duration of this call and the tile is clicked later.
                auto* tile = new TwoLineTile(client.name, client.phone, [this, client] {
                    closeDialogWith(this, ClientFormResult(ClientExistingChosen{client}));
                });
                tile->setObjectName(QStringLiteral("recordLine"));
                return tile;
            },
            std::move(options), this);
        list_->setObjectName(QStringLiteral("clientPickerList"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(list_);

        auto* cancel = dialogButton(texts.recordCancel(), AppButtonKind::text, QStringLiteral("clientPickerCancel"));
        connect(cancel, &QPushButton::clicked, this, [this] { closeDialog(this); });
        auto* create = dialogButton(texts.clientNew(), AppButtonKind::filled, QStringLiteral("clientPickerNew"));
        connect(create, &QPushButton::clicked, this, [this] { createNew(); });
        // The buttons are not laid out here: the frame receives them through actions(), while
        // their handlers stay tied to this body.
        actions_ << cancel << create;
    }

    [[nodiscard]] const QList<QWidget*>& actions() const { return actions_; }

private:
    QCoro::Task<> createNew()
    {
        // The body can be destroyed while the form is open, so it is checked after the wait before
        // any member is touched.
        const QPointer<QWidget> alive(this);
        QFuture<std::optional<ClientFormResult>> adding = showClientFormDialog(this, context_, std::nullopt, mode_);
        const std::optional<ClientFormResult> result = co_await adding;
        // Cancelling the form gives no result and leaves the picker open, so the user can still
        // pick from the list.
        if (!alive || !result) {
            co_return;
        }
        // Lists elsewhere must show a client stored here even when the caller's form is cancelled.
        if (mode_ == FormSaveMode::persist && std::holds_alternative<ClientSaved>(*result)) {
            context_.container.read(dataRevisionProvider).bump();
        }
        // The form's result goes on unchanged, whichever alternative it holds, so the caller sees
        // the same kinds of result as from the form itself.
        closeDialogWith(this, *result);
    }

    PageContext context_;
    FormSaveMode mode_;
    PagedSearchList<Client>* list_;
    QList<QWidget*> actions_;
};

}  // namespace

QFuture<std::optional<ClientFormResult>> showClientPicker(QWidget* place, PageContext context, FormSaveMode mode)
{
    return showFormDialog<ClientFormResult>(place, [&]() -> QWidget* {
        auto* body = new ClientPickerBody(context, mode);
        auto* frame = new FormDialogFrame(AppLocalizations::of().clientPickerTitle(), body, body->actions(),
            [body] { closeDialog(body); }, false, 560);
        frame->setObjectName(QStringLiteral("clientPickerDialog"));
        return frame;
    });
}

QFuture<std::optional<Client>> pickClient(QWidget* place, PageContext context)
{
    return showClientPicker(place, context, FormSaveMode::persist)
        .then(QtFuture::Launch::Sync, [](const std::optional<ClientFormResult>& result) {
            // Both a cancelled picker and a result without a client end as null here. A client
            // that is found is copied into the returned optional.
            const Client* client = result ? clientOf(*result) : nullptr;
            return client ? std::optional<Client>(*client) : std::nullopt;
        });
}
