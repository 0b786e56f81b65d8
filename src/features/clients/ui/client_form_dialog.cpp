#include "features/clients/ui/client_form_dialog.h"

#include "core/container.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/field_error_text.h"
#include "features/clients/domain/clients_repository.h"
#include "features/links/ui/client_vehicle_sections.h"
#include "features/links/ui/record_form_body.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int nameMaxLength = 150;

using ClientBody = RecordFormBody<Client, ClientsRepository, ClientDuplicate, ClientFormResult>;

class ClientFormBody final : public ClientBody {
public:
    ClientFormBody(PageContext context, std::optional<Client> client, FormSaveMode mode)
        : ClientBody(context, context.container.get(clientsRepositoryProvider), client, mode,
              QStringLiteral("client"))
    {
        const AppLocalizations& texts = AppLocalizations::of();
        name_ = new AppTextField(texts.clientName(), this);
        name_->setObjectName(QStringLiteral("clientName"));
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
        if (client) {
            name_->setText(client->name);
            phone_->setText(client->phone);
        }
        form().add(name_);
        form().add(phone_);
        column()->addWidget(name_);
        column()->addWidget(phone_);
        connect(name_->input(), &QLineEdit::returnPressed, phone_->input(), [this] { phone_->input()->setFocus(); });
        connect(phone_->input(), &QLineEdit::returnPressed, this, [this] { save(); });
        connect(phone_, &AppTextField::edited, this, [this] { flow()->clearDuplicate(); });
        finishBody();
    }

    [[nodiscard]] QWidget* firstField() const override { return name_->input(); }

    [[nodiscard]] QString title() const override
    {
        const AppLocalizations& texts = AppLocalizations::of();
        return flow()->isNew() ? texts.clientNew() : texts.clientTitle();
    }

private:
    [[nodiscard]] Client recordFromFields() override
    {
        return Client::fromInput(flow()->id(), name_->text(), phone_->text());
    }

    [[nodiscard]] bool hasChanges() const override
    {
        const auto& stored = flow()->stored();
        return stored && (name_->text() != stored->name || phone_->text() != stored->phone);
    }

    void setFieldsEnabled(bool enabled) override
    {
        name_->setEnabled(enabled);
        phone_->setEnabled(enabled);
    }

    void showDuplicate(const std::optional<ClientDuplicate>& duplicate) override
    {
        phone_->setForcedError(duplicate
                ? std::optional(AppLocalizations::of().clientPhoneTaken(duplicate->client.name))
                : std::nullopt);
    }

    void retranslateFields() override
    {
        const AppLocalizations& texts = AppLocalizations::of();
        name_->setLabel(texts.clientName());
        phone_->setLabel(texts.clientPhone());
    }

    [[nodiscard]] QString useExistingText(const ClientDuplicate& duplicate) const override
    {
        return AppLocalizations::of().clientUseExisting(duplicate.client.name);
    }

    [[nodiscard]] QString inUseText() const override { return AppLocalizations::of().clientInUse(); }
    [[nodiscard]] QString ordersText() const override { return AppLocalizations::of().clientOrders(); }

    [[nodiscard]] QString deleteQuestion(const Client& stored) const override
    {
        return AppLocalizations::of().clientDeleteQuestion(stored.name);
    }

    [[nodiscard]] QString ordersLocation(const Client& stored) override
    {
        return AppRoutes::ordersOfClient(flow()->id(), stored.name);
    }

    [[nodiscard]] ClientFormResult savedResult(const Client& saved) const override
    {
        return ClientFormResult(ClientSaved{saved});
    }

    [[nodiscard]] ClientFormResult deletedResult() const override { return ClientFormResult(ClientDeleted{}); }

    [[nodiscard]] ClientFormResult existingResult(const ClientDuplicate& duplicate) const override
    {
        return ClientFormResult(ClientExistingChosen{duplicate.client});
    }

    [[nodiscard]] LinkedItemsSectionView* makeLinked(const Client& stored) override
    {
        return new ClientVehicles(context(), stored.id, this);
    }

    AppTextField* name_;
    AppTextField* phone_;
};

}  // namespace

QFuture<std::optional<ClientFormResult>> showClientFormDialog(
    QWidget* place, PageContext context, std::optional<Client> client, FormSaveMode mode)
{
    return showRecordFormDialog<ClientFormResult, ClientFormBody>(place, QStringLiteral("clientFormDialog"),
        [&] { return new ClientFormBody(context, client, mode); });
}
