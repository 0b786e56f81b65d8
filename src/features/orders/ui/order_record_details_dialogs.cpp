/*
 * Builds two read-only dialogs, one for a client and one for a vehicle, from label and value rows
 * plus, for a stored record, a section of linked records that loads itself asynchronously. The
 * public functions choose the rows and a set of callbacks, detailsBody stacks them in one widget,
 * and openDetails frames and shows it. Tapping a linked record calls the other public function, so
 * a client can lead to a vehicle and back, one dialog over another. The callbacks outlive the
 * function that made them, so they hold copies instead of references.
 */
#include "features/orders/ui/order_record_details_dialogs.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/container.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/dialog_buttons.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/form_dialog_frame.h"
#include "core/widgets/hover_highlight.h"
#include "features/links/domain/client_vehicle_links_repository.h"
#include "features/links/ui/record_divider.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int detailsMaxWidth = 480;

// A row that opens its record when tapped.
class LinkedRow final : public QWidget {
public:
    LinkedRow(const QString& label, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), onTap_(std::move(onTap))
    {
        setObjectName(QStringLiteral("detailsLinkedRow"));
        setMinimumHeight(44);
        setCursor(Qt::PointingHandCursor);
        auto* content = new QWidget();
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(4, 0, 4, 0);
        auto* text = new AppLabel(label, appFont(14, 500), &AppPalette::accentText, content);
        // The label is made of record data, so markup characters in a name or plate must show as
        // typed.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        auto* chevron = new QLabel(content);
        chevron->setPixmap(appIconPixmap(u"chevron-right", 20, AppPalette::of(this).mutedText, devicePixelRatioF()));
        row->addWidget(chevron);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* highlight = new HoverHighlight(content, this);
        highlight->setMinimumHeight(44);
        layout->addWidget(highlight);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A press dragged off the row and released outside does nothing, which lets the user
        // cancel a tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
            onTap_();
        }
    }

private:
    std::function<void()> onTap_;
};

// The linked records of a details dialog: loaded once when shown, with a retry after a failure.
template <class T>
class LinkedRecords final : public QWidget {
public:
    // Everything that differs between listing clients and listing vehicles. A retry calls load
    // again, so it has to start a new request each time.
    struct Source {
        QString title;
        QString emptyText;
        std::function<QFuture<QList<T>>()> load;
        std::function<QString(const T&)> label;
        std::function<void(QWidget* place, const T&)> open;
    };

    // The source is moved into source_ first, so the title is read from the member, not from the
    // emptied parameter.
    LinkedRecords(Source source, QWidget* parent) : QWidget(parent), source_(std::move(source))
    {
        setObjectName(QStringLiteral("detailsLinkedRecords"));
        column_ = new QVBoxLayout(this);
        column_->setContentsMargins(0, 0, 0, 0);
        column_->setSpacing(6);
        auto* title = new AppLabel(source_.title, appFont(14, 600), &AppPalette::text, this);
        column_->addWidget(title);
        content_ = new QWidget(this);
        column_->addWidget(content_);
        new QVBoxLayout(content_);
        content_->layout()->setContentsMargins(0, 0, 0, 0);
        // The indicator must go up before load() starts: a future that has already finished may
        // show its result at once, and a later loading state would cover it.
        show(State::loading);
        load();
    }

private:
    enum class State { loading, failed, loaded };

    // Replaces everything under the title with the given state. It also reads items_ and
    // failedBanner_, so callers set those before calling it.
    void show(State state)
    {
        auto* layout = static_cast<QVBoxLayout*>(content_->layout());
        while (QLayoutItem* item = layout->takeAt(0)) {
            if (item->widget()) {
                item->widget()->hide();
                // A retry click arrives here from the button that is being removed, so deletion
                // waits for the event loop; hiding it first keeps old and new content from showing
                // together.
                item->widget()->deleteLater();
            }
            // takeAt hands over the layout item, and deleting that item leaves its widget alone,
            // hence the separate steps.
            delete item;
        }
        const AppLocalizations& texts = AppLocalizations::of();
        layout->setSpacing(6);
        // Loading looks different the second time. The first load shows the bar; after a failure
        // failedBanner_ is true, so a retry keeps the banner and only disables its button.
        if (state == State::loading && !failedBanner_) {
            layout->addWidget(new BusyIndicator(BusyIndicator::Shape::linear, content_));
        } else if (state == State::failed || (state == State::loading && failedBanner_)) {
            // The banner stays while the retry runs.
            auto* banner = new ErrorBanner(texts.linksLoadFailed(), content_);
            banner->setObjectName(QStringLiteral("detailsLinksFailed"));
            layout->addWidget(banner);
            auto* retry = new QPushButton(texts.recordRetry(), content_);
            retry->setObjectName(QStringLiteral("detailsLinksRetry"));
            setAppButtonKind(retry, AppButtonKind::outlined);
            // Disabled while a retry runs, so a second click can't start a parallel load.
            retry->setEnabled(state == State::failed);
            connect(retry, &QPushButton::clicked, this, [this] {
                show(State::loading);
                load();
            });
            layout->addWidget(retry, 0, Qt::AlignLeft);
        } else if (items_.isEmpty()) {
            auto* empty = new AppLabel(source_.emptyText, appTextFont(AppTextRole::bodyMedium), &AppPalette::mutedText,
                content_);
            empty->setObjectName(QStringLiteral("detailsLinksEmpty"));
            layout->addWidget(empty);
        } else {
            for (const T& item : items_) {
                // The row keeps its own copy of the item, so opening it doesn't depend on items_
                // staying unchanged.
                layout->addWidget(new LinkedRow(source_.label(item), [this, item] { source_.open(this, item); },
                    content_));
            }
        }
    }

    // Callers drop the returned task and the coroutine carries on alone, so the dialog may be
    // closed before it resumes. No member may be touched after the wait until alive has been
    // tested.
    QCoro::Task<> load()
    {
        const QPointer<QWidget> alive(this);
        bool failed = false;
        try {
            // The call stands inside the try, so a source that throws before returning a future
            // ends in the failed state too.
            QFuture<QList<T>> loading = source_.load();
            QList<T> items = co_await loading;
            if (!alive) {
                co_return;
            }
            items_ = std::move(items);
            failedBanner_ = false;
            show(State::loaded);
            co_return;
        } catch (const AppFailure&) {
            // An AppFailure only brings up the banner; anything else is reported as well.
            failed = true;
        } catch (...) {
            reportUnexpected(std::current_exception(), "LinkedRecords::load");
            failed = true;
        }
        // The widget can also disappear during a load that fails, so the pointer is tested here as
        // on success.
        if (failed && alive) {
            failedBanner_ = true;
            show(State::failed);
        }
    }

    Source source_;
    QVBoxLayout* column_;
    QWidget* content_;
    QList<T> items_;
    // True from a failed load until one succeeds, including the retries between.
    bool failedBanner_ = false;
};

// A missing value is shown as a dash, while an empty string would leave the line blank.
struct DetailRow {
    QString label;
    std::optional<QString> value;
};

// Returns a widget without a parent, which the caller must place. linked may be null; otherwise
// the body becomes its parent and so its owner, and a divider sets it apart from the rows.
QWidget* detailsBody(const QList<DetailRow>& rows, QWidget* linked)
{
    auto* body = new QWidget();
    body->setObjectName(QStringLiteral("detailsBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (const DetailRow& row : rows) {
        auto* entry = new QVBoxLayout();
        entry->setSpacing(2);
        auto* label = new AppLabel(row.label, appFont(12, 500), &AppPalette::mutedText, body);
        auto* value = new AppLabel(row.value.value_or(QStringLiteral("\u2014")), appFont(15, 500), &AppPalette::text,
            body);
        value->setObjectName(QStringLiteral("detailsValue"));
        value->setTextFormat(Qt::PlainText);
        value->setWordWrap(true);
        // Lets the user select and copy a value such as a phone number or VIN.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        entry->addWidget(label);
        entry->addWidget(value);
        column->addLayout(entry);
    }
    if (linked) {
        column->addWidget(new RecordDivider(12, body));
        linked->setParent(body);
        column->addWidget(linked);
    }
    // Takes up spare height so the rows stay together at the top.
    column->addStretch(1);
    return body;
}

// The builder refers to title and body by reference, so it has to run before this function
// returns; the close handlers run later and copy the body pointer. The dialog's optional result
// carries nothing for details and is dropped, leaving a future that only signals closing.
QFuture<void> openDetails(QWidget* place, const QString& title, QWidget* body)
{
    return showFormDialog<bool>(place, [&]() -> QWidget* {
               auto* close = dialogButton(AppLocalizations::of().recordClose(), AppButtonKind::filled,
                   QStringLiteral("detailsClose"));
               auto* frame = new FormDialogFrame(title, body, {close}, [body] { closeDialog(body); }, true,
                   detailsMaxWidth);
               frame->setObjectName(QStringLiteral("recordDetailsDialog"));
               QObject::connect(close, &QPushButton::clicked, body, [body] { closeDialog(body); });
               return frame;
           })
        .then(QtFuture::Launch::Sync, [](const std::optional<bool>&) {});
}

// Makes an empty text count as missing, so detailsBody writes a dash: both nullopt and "" give
// nullopt, while "1.9 TDI" passes unchanged.
std::optional<QString> present(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

}  // namespace

QFuture<void> showClientDetailsDialog(QWidget* place, PageContext context, const Client& client, bool isNew)
{
    const AppLocalizations& texts = AppLocalizations::of();
    QWidget* linked = nullptr;
    if (!isNew) {
        auto links = context.container.get(clientVehicleLinksRepositoryProvider);
        // The loader captures the id by value, because a retry can run long after the client
        // reference has gone.
        LinkedRecords<Vehicle>::Source source{texts.clientVehicles(), texts.clientVehiclesEmpty(),
            [links, id = client.id] { return links->vehiclesOfClient(id); },
            [](const Vehicle& vehicle) { return vehicle.title() + QStringLiteral(", ") + vehicle.plate; },
            [context](QWidget* on, const Vehicle& vehicle) {
                // Linked records come from the repository and are therefore stored, so isNew is
                // false and their dialog lists links in turn. Nothing waits for it to close.
                static_cast<void>(showVehicleDetailsDialog(on, context, vehicle, false));
            }};
        linked = new LinkedRecords<Vehicle>(std::move(source), nullptr);
    }
    QWidget* body = detailsBody({{texts.clientName(), client.name}, {texts.clientPhone(), client.phone}}, linked);
    return openDetails(place, texts.clientTitle(), body);
}

// Mirrors the client dialog with the roles swapped: the links are looked up by vehicle id and each
// row opens a client.
QFuture<void> showVehicleDetailsDialog(QWidget* place, PageContext context, const Vehicle& vehicle, bool isNew)
{
    const AppLocalizations& texts = AppLocalizations::of();
    QWidget* linked = nullptr;
    if (!isNew) {
        auto links = context.container.get(clientVehicleLinksRepositoryProvider);
        LinkedRecords<Client>::Source source{texts.vehicleClients(), texts.vehicleClientsEmpty(),
            [links, id = vehicle.id] { return links->clientsOfVehicle(id); },
            [](const Client& client) { return client.name + QStringLiteral(", ") + client.phone; },
            [context](QWidget* on, const Client& client) {
                static_cast<void>(showClientDetailsDialog(on, context, client, false));
            }};
        linked = new LinkedRecords<Client>(std::move(source), nullptr);
    }
    // Optional texts go through present, and the year is turned into text only when set: 2015
    // becomes "2015", no year becomes a dash.
    const QList<DetailRow> rows{{texts.vehicleBrand(), vehicle.brand}, {texts.vehicleModel(), vehicle.model},
        {texts.vehiclePlate(), vehicle.plate}, {texts.vehicleVin(), present(vehicle.vin)},
        {texts.vehicleYear(), vehicle.year ? std::optional(QString::number(*vehicle.year)) : std::nullopt},
        {texts.vehicleEngine(), present(vehicle.engine)}, {texts.vehicleEnginePower(), present(vehicle.enginePower)}};
    QWidget* body = detailsBody(rows, linked);
    return openDetails(place, texts.vehicleTitle(), body);
}
