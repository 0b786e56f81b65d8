#include "features/orders/ui/order_table_row.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/container.h"
#include "core/date_format.h"
#include "core/money.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_table.h"
#include "core/widgets/discard_later.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/plate_chip.h"
#include "features/orders/ui/order_status_chip.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The cells of a wide row or of the header, lined up by the same widths. A missing date
// leaves its column out; the other columns keep their widths.
struct ColumnCells {
    QWidget* number;
    QWidget* plate;
    QWidget* vehicle;
    QWidget* client;
    QWidget* date;  // may be null
    QWidget* status;
    QWidget* amount;
    QWidget* print;
};

QWidget* fixedCell(QWidget* cell, int width, Qt::Alignment align = Qt::AlignLeft)
{
    auto* box = new QWidget;
    box->setFixedWidth(width);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    if (qobject_cast<AppTableHeading*>(cell) != nullptr) {
        // A heading aligns its own text; sized to its rounded text advance it would elide
        // the last letter of a text whose true width is a fraction wider.
        layout->addWidget(cell, 1);
    } else if (cell != nullptr) {
        layout->addWidget(cell, 1, align | Qt::AlignVCenter);
    }
    return box;
}

// Up to four digits, and the least the number's heading needs.
constexpr int narrowestNumberColumn = 58;
// Between the number and the plate chip.
constexpr int numberGap = 8;

QFont numberFont()
{
    return appMoneyStyle(std::nullopt, 14, 500).font;
}

void layOutColumns(QHBoxLayout* row, const ColumnCells& cells, int numberWidth)
{
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(fixedCell(cells.number, numberWidth));
    row->addWidget(fixedCell(cells.plate, 138));
    if (cells.vehicle != nullptr) {
        row->addWidget(cells.vehicle, 5, Qt::AlignVCenter);
    } else {
        row->addStretch(5);
    }
    row->addSpacing(12);
    if (cells.client != nullptr) {
        row->addWidget(cells.client, 4, Qt::AlignVCenter);
    } else {
        row->addStretch(4);
    }
    row->addSpacing(12);
    if (cells.date != nullptr) {
        row->addWidget(fixedCell(cells.date, 100));
    }
    row->addWidget(fixedCell(cells.status, 104));
    row->addWidget(fixedCell(cells.amount, 104, Qt::AlignRight));
    row->addSpacing(10);
    row->addWidget(fixedCell(cells.print, 92));
}

} // namespace

int orderNumberColumnWidth(qint64 largestNumber)
{
    // A language change relabels the rows without laying the list out again.
    const QFontMetrics metrics(numberFont());
    int widest = 0;
    for (const AppLanguage language : {AppLanguage::pl, AppLanguage::ru, AppLanguage::uk}) {
        widest = std::max(widest,
            metrics.horizontalAdvance(AppLocalizations::forLanguage(language).orderRowNumber(largestNumber)));
    }
    return std::max(narrowestNumberColumn, widest + numberGap);
}

int orderNumberColumnWidth(const QList<OrderSummary>& orders)
{
    qint64 largest = 0;
    for (const OrderSummary& order : orders) {
        largest = std::max(largest, order.number);
    }
    return orderNumberColumnWidth(largest);
}

OrderTableHeader::OrderTableHeader(Container& container, bool showDate, QWidget* parent)
    : QWidget(parent), shown_(container.get(showOrderStatusesProvider)), showDate_(showDate)
{
    setObjectName(QStringLiteral("orderTableHeader"));
    auto* cells = new QWidget;
    number_ = new AppTableHeading(QString());
    plate_ = new AppTableHeading(QString());
    client_ = new AppTableHeading(QString());
    if (showDate) {
        date_ = new AppTableHeading(QString());
    }
    status_ = new AppTableHeading(QString());
    amount_ = new AppTableHeading(QString(), Qt::AlignRight);
    auto* row = new QHBoxLayout(cells);
    layOutColumns(row, {number_, plate_, nullptr, client_, date_, status_, amount_, nullptr}, narrowestNumberColumn);
    band_ = new AppTableBand(cells, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(band_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(shown_.get(), &ShowOrderStatusesNotifier::changed, this, [this] { retranslate(); });
    retranslate();
}

bool OrderTableHeader::isBandShown() const
{
    return !band_->isHidden();
}

QStringList OrderTableHeader::headings() const
{
    QStringList shown{number_->label(), plate_->label(), client_->label()};
    if (date_ != nullptr) {
        shown << date_->label();
    }
    shown << status_->label() << amount_->label();
    return shown;
}

void OrderTableHeader::setNumberWidth(int width)
{
    number_->parentWidget()->setFixedWidth(width);
}

QSize OrderTableHeader::minimumSizeHint() const
{
    // Narrow, the band is hidden and takes no space; wide, the list is past 760 px anyway.
    return {0, QWidget::minimumSizeHint().height()};
}

void OrderTableHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidth(event->size().width());
}

void OrderTableHeader::applyWidth(int width)
{
    const bool wide = width >= orderTableWideWidth;
    band_->setVisible(wide);
    // A heading that wraps in its column makes the band taller.
    const int needed = band_->hasHeightForWidth() ? band_->heightForWidth(width) : band_->sizeHint().height();
    setFixedHeight(wide ? std::max(needed, band_->minimumHeight()) : 0);
}

void OrderTableHeader::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

void OrderTableHeader::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    number_->setLabel(texts.orderNumberColumn());
    plate_->setLabel(texts.orderPlateColumn());
    client_->setLabel(texts.orderClientColumn());
    if (date_ != nullptr) {
        date_->setLabel(texts.orderDateColumn());
    }
    status_->setLabel(orderStatusHeading(texts, shown_->state()));
    amount_->setLabel(texts.orderAmountColumn());
}

OrderTableRow::OrderTableRow(Container& container, OrderSummary summary, std::function<void()> onOpen,
    std::function<void()> onPrint, bool showDate, QWidget* parent)
    : QWidget(parent), summary_(std::move(summary)), onPrint_(std::move(onPrint)), showDate_(showDate),
      numberWidth_(narrowestNumberColumn)
{
    setObjectName(QStringLiteral("orderTableRow"));
    content_ = new QWidget;
    number_ = new AppLabel(QString(), numberFont(), &AppPalette::mutedText);
    number_->setObjectName(QStringLiteral("orderNumber"));
    plate_ = new PlateChip(summary_.plate);
    plate_->setScaleToFit(true);
    vehicle_ = new ElidedLabel(summary_.vehicleTitle, appFont(14, 600), &AppPalette::text);
    vehicle_->setObjectName(QStringLiteral("orderVehicle"));
    client_ = new ElidedLabel(summary_.clientName, appFont(14), &AppPalette::text);
    client_->setObjectName(QStringLiteral("orderClient"));
    if (showDate_) {
        date_ = new AppLabel(QString(), appMoneyStyle(std::nullopt, 13).font, &AppPalette::mutedText);
        date_->setObjectName(QStringLiteral("orderDate"));
    }
    status_ = new OrderStatusChip(container, summary_.status);
    amount_ = new AppLabel(formatMoneyGrouped(summary_.totalGross), appMoneyStyle(std::nullopt, 14, 600).font,
        &AppPalette::text);
    amount_->setObjectName(QStringLiteral("orderAmount"));
    amount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    print_ = new QPushButton;
    print_->setObjectName(QStringLiteral("orderPrint"));
    print_->setStyleSheet(QStringLiteral("QPushButton { min-height: 34px; padding: 0px 8px; }"));
    print_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    print_->setMinimumWidth(34);
    connect(print_, &QPushButton::clicked, this, [this] {
        if (onPrint_) {
            onPrint_();
        }
    });

    auto* tappable = new AppTableRow(content_, std::move(onOpen));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tappable);
    retranslate();
    arrange(true);
}

void OrderTableRow::setNumberWidth(int width)
{
    numberWidth_ = width;
    if (wide_) {
        number_->parentWidget()->setFixedWidth(width);
    }
}

QSize OrderTableRow::minimumSizeHint() const
{
    // The wide cells' fixed widths must not hold a window wide: below 760 px the row turns
    // into the narrow card.
    return {0, QWidget::minimumSizeHint().height()};
}

void OrderTableRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width() >= orderTableWideWidth);
}

void OrderTableRow::arrange(bool wide)
{
    if (arranged_ && wide == wide_) {
        return;
    }
    arranged_ = true;
    wide_ = wide;
    // The cells survive; only their boxes are rebuilt.
    QList<QWidget*> cells{number_, plate_, vehicle_, client_, status_, amount_, print_};
    if (date_ != nullptr) {
        cells << date_;
    }
    for (QWidget* cell : cells) {
        cell->setParent(this);
        cell->hide();
    }
    // Called from resize events, which Qt may be delivering to these very boxes while it
    // shows or lays out the row: the old boxes go once control is back in the event loop.
    for (QWidget* old : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        discardLater(old);
    }
    delete content_->layout();

    if (wide) {
        auto* row = new QHBoxLayout(content_);
        layOutColumns(row, {number_, plate_, vehicle_, client_, date_, status_, amount_, print_}, numberWidth_);
    } else {
        auto* column = new QVBoxLayout(content_);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* top = new QHBoxLayout;
        top->addWidget(plate_, 0, Qt::AlignLeft | Qt::AlignVCenter);
        top->addStretch(1);
        top->addWidget(amount_, 0, Qt::AlignRight | Qt::AlignVCenter);
        column->addLayout(top);
        column->addSpacing(6);
        column->addWidget(vehicle_);
        column->addWidget(client_);
        column->addSpacing(4);
        auto* bottom = new QHBoxLayout;
        bottom->setSpacing(0);
        bottom->addWidget(number_);
        bottom->addSpacing(10);
        bottom->addWidget(status_, 1, Qt::AlignLeft | Qt::AlignVCenter);
        bottom->addWidget(print_);
        column->addLayout(bottom);
    }
    print_->setFixedWidth(wide ? 92 : print_->sizeHint().width());
    for (QWidget* cell : cells) {
        cell->setVisible(cell != date_ || wide);
    }
    // The new boxes too, rather than leaving it to the layout, which shows a box taken into a
    // shown row later, by a queued call: with the row arranged to and fro while the window was
    // resized, the boxes stayed hidden and the row showed only its vehicle and client.
    for (QWidget* box : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!cells.contains(box)) {
            box->show();
        }
    }
}

void OrderTableRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

void OrderTableRow::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    number_->setText(texts.orderRowNumber(summary_.number));
    if (date_ != nullptr) {
        date_->setText(formatAppDate(summary_.createdAt.date(), texts.localeName()));
    }
    print_->setText(texts.orderPrint());
    print_->setToolTip(texts.orderPrint());
}
