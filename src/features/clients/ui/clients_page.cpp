#include "features/clients/ui/clients_page.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/container.h"
#include "core/data_revision.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_page_bar.h"
#include "core/widgets/app_panel.h"
#include "core/widgets/app_table.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/paged_search_list.h"
#include "features/clients/domain/clients_repository.h"
#include "features/clients/ui/client_form_dialog.h"
#include "features/links/ui/record_columns.h"
#include "features/tour/ui/tour_step.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Phone, name and order count share the width 3 : 4 : 2.
QHBoxLayout* columns(const QList<QWidget*>& cells)
{
    return recordColumnsLayout({{3, 0}, {4, 0}, {2, 0}}, cells);
}

}  // namespace

ClientsPage::ClientsPage(PageContext context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("clientsPage"));
    const AppLocalizations& texts = AppLocalizations::of();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    bar_ = new AppPageBar(texts.clientsTitle(), this);
    create_ = new QPushButton(appIcon(u"plus"), texts.clientNew());
    create_->setObjectName(QStringLiteral("clientsNew"));
    setAppButtonKind(create_, AppButtonKind::filled);
    connect(create_, &QPushButton::clicked, this, [this] { open(std::nullopt); });
    bar_->setActions({new TourStep(TourStepId::clientsNew, create_)});
    column->addWidget(bar_);

    auto* headings = new QWidget();
    headings_ = {new AppTableHeading(texts.clientPhone(), Qt::AlignLeft),
        new AppTableHeading(texts.clientName(), Qt::AlignLeft),
        new AppTableHeading(texts.clientOrdersHeading(), Qt::AlignRight)};
    headings->setLayout(columns({headings_.begin(), headings_.end()}));
    band_ = new AppTableBand(headings);
    band_->setObjectName(QStringLiteral("clientsBand"));

    auto repository = context.container.get(clientsRepositoryProvider);
    PagedSearchListOptions options;
    options.emptyText = texts.clientsEmpty();
    options.header = band_;
    options.searchFieldWrapper = [](QWidget* field) { return new TourStep(TourStepId::clientsSearch, field); };
    options.firstRowWrapper = [](QWidget* row) { return new TourStep(TourStepId::clientsList, row); };
    list_ = new PagedSearchList<ClientListItem>(
        [repository](qint64 page, const QString& query) { return repository->listWithOrderCounts(page, query); },
        [this](const ClientListItem& item) { return line(item); }, std::move(options));
    list_->setObjectName(QStringLiteral("clientsList"));
    list_->installEventFilter(this);
    auto* panel = new AppPanel(list_, std::nullopt, QMargins(0, 0, 0, 0), std::nullopt, this);
    auto* body = new QVBoxLayout();
    body->setContentsMargins(24, 0, 24, 20);
    body->addWidget(panel);
    column->addLayout(body, 1);

    connect(&context.container.read(dataRevisionProvider), &DataRevision::changed, this,
        [this] { static_cast<void>(list_->reload()); });
}

QWidget* ClientsPage::line(const ClientListItem& item)
{
    const AppLocalizations& texts = AppLocalizations::of();
    auto* line = new RecordLine(columnsFromWidth);
    auto* phone = new AppLabel(item.client.phone, appMoneyStyle().font, &AppPalette::text, line);
    phone->setTextFormat(Qt::PlainText);
    auto* name = new ElidedLabel(item.client.name, appFont(14, 600), &AppPalette::text, 1, line);
    name->setObjectName(QStringLiteral("clientLineName"));
    auto* count = new AppLabel(QString::number(item.orderCount), appMoneyStyle().font, &AppPalette::text, line);
    count->setObjectName(QStringLiteral("clientOrderCount"));
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* stackedCount = new AppLabel(
        texts.clientOrdersHeading() + QStringLiteral(": ") + QString::number(item.orderCount),
        appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, line);
    stackedCount->setObjectName(QStringLiteral("clientOrderCountStacked"));
    line->setArrange([=](bool wide) -> QLayout* {
        count->setVisible(wide);
        stackedCount->setVisible(!wide);
        if (wide) {
            return columns({phone, name, count});
        }
        auto* stack = new QVBoxLayout();
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(2);
        for (QWidget* cell : {static_cast<QWidget*>(phone), static_cast<QWidget*>(name),
                 static_cast<QWidget*>(stackedCount)}) {
            stack->addWidget(cell);
        }
        return stack;
    });
    return new AppTableRow(line, [this, client = item.client] { open(client); });
}

QCoro::Task<> ClientsPage::open(std::optional<Client> client)
{
    const QPointer<ClientsPage> alive(this);
    // A chosen stored client opens its own form next, in this loop.
    while (true) {
        QFuture<std::optional<ClientFormResult>> closing =
            showClientFormDialog(this, context_, client, FormSaveMode::persist);
        const std::optional<ClientFormResult> result = co_await closing;
        if (!alive || !result) {
            co_return;
        }
        context_.container.read(dataRevisionProvider).bump();
        const auto* chosen = std::get_if<ClientExistingChosen>(&*result);
        if (!chosen) {
            co_return;
        }
        client = chosen->client;
    }
}

bool ClientsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::Resize) {
        band_->setVisible(list_->width() >= columnsFromWidth);
    }
    return QWidget::eventFilter(watched, event);
}

void ClientsPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

void ClientsPage::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of();
    bar_->setTitle(texts.clientsTitle());
    create_->setText(texts.clientNew());
    headings_.at(0)->setLabel(texts.clientPhone());
    headings_.at(1)->setLabel(texts.clientName());
    headings_.at(2)->setLabel(texts.clientOrdersHeading());
    list_->setEmptyText(texts.clientsEmpty());
}
