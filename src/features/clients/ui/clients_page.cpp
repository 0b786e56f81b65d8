/*
 * Fills the shared record list page with the clients: a heading band, a searchable paged list and
 * one clickable row per client with its order count. The list asks the repository for a page and
 * turns each item into a row, and a click on the row opens that client in the form. Headings and
 * wide rows pass through the same column helper, which keeps them in line. Below the width limit a
 * row stacks its cells instead.
 */
#include "features/clients/ui/clients_page.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/container.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_table.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/paged_search_list.h"
#include "features/clients/domain/clients_repository.h"
#include "features/clients/ui/client_form_dialog.h"
#include "features/links/ui/record_columns.h"
#include "features/tour/ui/tour_step.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QVBoxLayout>

namespace {

// Phone, name and order count share the width 3 : 4 : 2.
QHBoxLayout* columns(const QList<QWidget*>& cells)
{
    // Cells are matched to shares by position. Leaving gaps aside, 900 pixels give the phone 300,
    // the name 400 and the count 200.
    return recordColumnsLayout({{3, 0}, {4, 0}, {2, 0}}, cells);
}

}  // namespace

ClientsPage::ClientsPage(PageContext context, QWidget* parent) : RecordListPage(context, columnsFromWidth, parent)
{
    setObjectName(QStringLiteral("clientsPage"));
    const AppLocalizations& texts = AppLocalizations::of();
    addBar(texts.clientsTitle(), texts.clientNew(), QStringLiteral("clientsNew"), TourStepId::clientsNew);

    // The order is that of the columns, and retranslateList() reaches the headings by these
    // positions.
    headings_ = {new AppTableHeading(texts.clientPhone(), Qt::AlignLeft),
        new AppTableHeading(texts.clientName(), Qt::AlignLeft),
        new AppTableHeading(texts.clientOrdersHeading(), Qt::AlignRight)};
    // The iterator pair builds a list of plain widget pointers, since a list of headings does not
    // convert to one by itself.
    AppTableBand* band = makeBand(columns({headings_.begin(), headings_.end()}), QStringLiteral("clientsBand"));

    auto repository = context.container.get(clientsRepositoryProvider);
    PagedSearchListOptions options;
    options.emptyText = texts.clientsEmpty();
    options.header = band;
    options.searchFieldWrapper = [](QWidget* field) { return new TourStep(TourStepId::clientsSearch, field); };
    options.firstRowWrapper = [](QWidget* row) { return new TourStep(TourStepId::clientsList, row); };
    // The loader keeps its own copy of the repository handle; the row builder calls back into this
    // page.
    list_ = new PagedSearchList<ClientListItem>(
        [repository](qint64 page, const QString& query) { return repository->listWithOrderCounts(page, query); },
        [this](const ClientListItem& item) { return line(item); }, std::move(options));
    list_->setObjectName(QStringLiteral("clientsList"));
    addList(list_, [this] { static_cast<void>(list_->reload()); });
}

QWidget* ClientsPage::line(const ClientListItem& item)
{
    const AppLocalizations& texts = AppLocalizations::of();
    auto* line = new RecordLine(columnsFromWidth);
    auto* phone = new AppLabel(item.client.phone, appMoneyStyle().font, &AppPalette::text, line);
    // Without this a phone value that looks like markup would be rendered as rich text instead of
    // shown as typed.
    phone->setTextFormat(Qt::PlainText);
    auto* name = new ElidedLabel(item.client.name, appFont(14, 600), &AppPalette::text, 1, line);
    name->setObjectName(QStringLiteral("clientLineName"));
    auto* count = new AppLabel(QString::number(item.orderCount), appMoneyStyle().font, &AppPalette::text, line);
    count->setObjectName(QStringLiteral("clientOrderCount"));
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The count exists twice, because the narrow layout has no heading above it: for 3 orders the
    // wide row shows "3" and the stacked one the heading text, a colon and "3".
    auto* stackedCount = new AppLabel(
        texts.clientOrdersHeading() + QStringLiteral(": ") + QString::number(item.orderCount),
        appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, line);
    stackedCount->setObjectName(QStringLiteral("clientOrderCountStacked"));
    line->setArrange([=](bool wide) -> QLayout* {
        // Both counts are children of the line, but only one is put in the layout. The other must
        // be hidden, or it would be drawn unplaced over the row.
        count->setVisible(wide);
        stackedCount->setVisible(!wide);
        if (wide) {
            return columns({phone, name, count});
        }
        auto* stack = new QVBoxLayout();
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(2);
        // The casts give the braced list one element type; the cells are of different label
        // classes.
        for (QWidget* cell : {static_cast<QWidget*>(phone), static_cast<QWidget*>(name),
                 static_cast<QWidget*>(stackedCount)}) {
            stack->addWidget(cell);
        }
        return stack;
    });
    // The client is copied into the handler, as the item is only a reference for this call.
    return new AppTableRow(line, [this, client = item.client] { open(client); });
}

QCoro::Task<> ClientsPage::open(std::optional<Client> client)
{
    // The member pointer tells the base class where a chosen existing client sits in the result.
    // Default arguments do not travel with a function pointer, so the form's mode has to be passed
    // by the caller in the base.
    return openLoop<Client, ClientFormResult, ClientExistingChosen>(
        std::move(client), &showClientFormDialog, &ClientExistingChosen::client);
}

void ClientsPage::openNew()
{
    static_cast<void>(open(std::nullopt));
}

QString ClientsPage::titleText() const
{
    return AppLocalizations::of().clientsTitle();
}

QString ClientsPage::newText() const
{
    return AppLocalizations::of().clientNew();
}

void ClientsPage::retranslateList()
{
    const AppLocalizations& texts = AppLocalizations::of();
    headings_.at(0)->setLabel(texts.clientPhone());
    headings_.at(1)->setLabel(texts.clientName());
    headings_.at(2)->setLabel(texts.clientOrdersHeading());
    list_->setEmptyText(texts.clientsEmpty());
}
