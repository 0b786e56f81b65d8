#pragma once

#include "app/page_context.h"
#include "core/paged_result.h"
#include "features/clients/domain/client.h"
#include "features/links/ui/record_list_page.h"

#include <QCoroTask>

#include <optional>

class AppTableHeading;
template <class T>
class PagedSearchList;

// The stored clients with their order counts: searched, paged, opened in the client form. Any
// change counted anywhere reloads it, also while it is hidden.
class ClientsPage final : public RecordListPage {
    Q_OBJECT
public:
    static constexpr int columnsFromWidth = 560;

    explicit ClientsPage(PageContext context, QWidget* parent = nullptr);

    [[nodiscard]] PagedSearchList<ClientListItem>* list() const { return list_; }

    // Opens the form on the client (none: a new one) and acts on its result.
    QCoro::Task<> open(std::optional<Client> client);

private:
    [[nodiscard]] QWidget* line(const ClientListItem& item);
    void openNew() override;
    [[nodiscard]] QString titleText() const override;
    [[nodiscard]] QString newText() const override;
    void retranslateList() override;

    QList<AppTableHeading*> headings_;
    PagedSearchList<ClientListItem>* list_;
};
