#pragma once

#include "app/page_context.h"
#include "core/paged_result.h"
#include "features/clients/domain/client.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class AppPageBar;
class AppTableBand;
class AppTableHeading;
class QPushButton;
template <class T>
class PagedSearchList;

// The stored clients with their order counts: searched, paged, opened in the client form. Any
// change counted anywhere reloads it, also while it is hidden.
class ClientsPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int columnsFromWidth = 560;

    explicit ClientsPage(PageContext context, QWidget* parent = nullptr);

    [[nodiscard]] PagedSearchList<ClientListItem>* list() const { return list_; }
    [[nodiscard]] AppTableBand* band() const { return band_; }

    // Opens the form on the client (none: a new one) and acts on its result.
    QCoro::Task<> open(std::optional<Client> client);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QWidget* line(const ClientListItem& item);
    void retranslate();

    PageContext context_;
    AppPageBar* bar_;
    QPushButton* create_;
    AppTableBand* band_;
    QList<AppTableHeading*> headings_;
    PagedSearchList<ClientListItem>* list_;
};
