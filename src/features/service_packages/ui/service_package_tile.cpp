/*
 * Shows a service package as a header row that opens and closes a block of item lines. Whether it
 * is open is kept in a set of ids shared with the owner, not in the tile, so a new tile for the
 * same id starts as the old one was left. The width picks the layout: resizeEvent passes it to
 * arrange, which gives the total its own column or folds it into the small line through
 * retranslate. The item lines are built once and afterwards only shown or hidden.
 */
#include "features/service_packages/ui/service_package_tile.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/money.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_table.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/retranslate.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// The chevron drawn in the muted colour, pointing down while closed.
class Chevron final : public QLabel {
public:
    explicit Chevron(QWidget* parent) : QLabel(parent) { setFixedSize(24, 24); }

    // The constructor draws no icon, so the tile calls this at the end of its own constructor even
    // for a closed row.
    void setOpen(bool open)
    {
        open_ = open;
        repaintIcon();
    }

protected:
    // The colour is baked into the pixmap, so a new palette or style needs a new drawing.
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
            repaintIcon();
        }
    }

private:
    void repaintIcon()
    {
        setPixmap(appIconPixmap(open_ ? u"chevron-up" : u"chevron-down", 24, AppPalette::of(this).mutedText,
            devicePixelRatioF()));
    }

    bool open_ = false;
};

}  // namespace

// A null openIds is replaced by a set of the tile's own, so openIds_ can be used without a check;
// the open state then ends with the tile. The trailing widget may be null.
ServicePackageTile::ServicePackageTile(ServicePackage servicePackage, QWidget* trailing, int rightInset,
    OpenPackageIds openIds, QWidget* parent)
    : QWidget(parent), package_(std::move(servicePackage)), trailing_(trailing), rightInset_(rightInset),
      openIds_(openIds ? std::move(openIds) : std::make_shared<QSet<QString>>())
{
    setObjectName(QStringLiteral("servicePackageTile"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* chevron = new Chevron(content);
    // Kept as a QLabel because the header cannot name a class from this file's unnamed namespace;
    // setOpen casts it back.
    chevron_ = chevron;
    row->addWidget(chevron_);
    row->addSpacing(12);
    auto* nameBlock = new QVBoxLayout();
    nameBlock->setSpacing(2);
    name_ = new ElidedLabel(package_.name, appFont(15, 600), &AppPalette::text, 2, content);
    name_->setObjectName(QStringLiteral("packageTileName"));
    // Starts empty; retranslate fills in the count and, in a narrow tile, the total.
    smallLine_ = new AppLabel(QString(), appFont(12), &AppPalette::mutedText, content);
    smallLine_->setObjectName(QStringLiteral("packageTileSmallLine"));
    smallLine_->setTextFormat(Qt::PlainText);
    nameBlock->addWidget(name_);
    nameBlock->addWidget(smallLine_);
    row->addLayout(nameBlock, 1);
    // A widget instead of layout spacing, so that arrange can hide the gap together with the
    // total.
    totalGap_ = new QWidget(content);
    totalGap_->setFixedWidth(12);
    row->addWidget(totalGap_);
    total_ = new AppLabel(QString(), appMoneyStyle(std::nullopt, 14, 600).font, &AppPalette::text, content);
    total_->setObjectName(QStringLiteral("packageTileTotal"));
    total_->setTextFormat(Qt::PlainText);
    row->addWidget(total_);
    row->addSpacing(8);
    if (trailing_) {
        trailing_->setParent(content);
        row->addWidget(trailing_);
    }
    header_ = new AppTableRow(content, [this] { setOpen(!isOpen()); });
    header_->setObjectName(QStringLiteral("packageTileHeader"));
    column->addWidget(header_);

    items_ = new QWidget(this);
    items_->setObjectName(QStringLiteral("packageTileItems"));
    itemsLayout_ = new QVBoxLayout(items_);
    itemsLayout_->setSpacing(6);
    column->addWidget(items_);
    // The headings and itemsLayout_ contents are made before the first retranslate and arrange,
    // which then set their texts and margins.
    rebuildItems();
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    retranslate();
    // Starts narrow, which hides the total column until a resize reports enough width.
    arrange(false);
    // Applied directly and not through setOpen, which would write to the shared set and emit
    // toggled for a state nobody changed.
    const bool open = isOpen();
    chevron->setOpen(open);
    items_->setVisible(open);
}

bool ServicePackageTile::isOpen() const
{
    return openIds_->contains(package_.id);
}

// Updates the shared set before the widgets and the signal, so a slot that calls isOpen() gets the
// new answer. Calling it with the current state leaves the set as it is but still emits toggled.
void ServicePackageTile::setOpen(bool open)
{
    if (open) {
        openIds_->insert(package_.id);
    } else {
        openIds_->remove(package_.id);
    }
    static_cast<Chevron*>(chevron_)->setOpen(open);
    items_->setVisible(open);
    Q_EMIT toggled(open);
}

void ServicePackageTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A width of 479 is narrow and 480 is already wide.
    arrange(event->size().width() >= wideFromWidth);
}

// Does nothing while the width stays on the same side of the threshold, as from 300 to 320. The
// constructor's arrange(false) would match the initial wide_ as well; arranged_ is what lets that
// first call through.
void ServicePackageTile::arrange(bool wide)
{
    if (arranged_ && wide == wide_) {
        return;
    }
    arranged_ = true;
    wide_ = wide;
    total_->setVisible(wide);
    totalGap_->setVisible(wide);
    if (wide) {
        // 36 is the chevron's width of 24 plus the gap of 12 after it, so the item lines start
        // under the package name.
        itemsLayout_->setContentsMargins(36, 0, rightInset_, 12);
    } else {
        itemsLayout_->setContentsMargins(4, 0, 4, 12);
    }
    // The small line depends on wide_, so its text is put together again after the switch.
    retranslate();
}

void ServicePackageTile::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of();
    const QString count = texts.servicePackageItemCount(package_.items.size());
    const QString total = texts.packageAmount(formatMoneyGrouped(package_.workGrossTotal()));
    // Narrow tiles have no total column, so the total follows the count here.
    smallLine_->setText(wide_ ? count : count + QStringLiteral(" · ") + total);
    total_->setText(total);
    if (titleHeading_) {
        titleHeading_->setLabel(texts.packageItemTitle());
        priceHeading_->setLabel(texts.packageItemWorkGross());
    }
}

// Appends to itemsLayout_ without clearing it, so it is meant for the single call in the
// constructor. A package without items gets the two headings alone.
void ServicePackageTile::rebuildItems()
{
    const AppLocalizations& texts = AppLocalizations::of();
    auto* headings = new QHBoxLayout();
    headings->setSpacing(12);
    titleHeading_ = new AppTableHeading(texts.packageItemTitle(), Qt::AlignLeft, items_);
    priceHeading_ = new AppTableHeading(texts.packageItemWorkGross(), Qt::AlignRight, items_);
    headings->addWidget(titleHeading_, 1);
    headings->addWidget(priceHeading_, 1);
    itemsLayout_->addLayout(headings);
    for (const ServicePackageItem& item : package_.items) {
        auto* line = new QHBoxLayout();
        line->setSpacing(12);
        auto* title = new AppLabel(item.title, appTextFont(AppTextRole::bodyMedium), &AppPalette::text, items_);
        // A title that looks like HTML is shown as typed, where Qt's automatic format could render
        // it.
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(true);
        title->setObjectName(QStringLiteral("packageTileItemTitle"));
        auto* price = new AppLabel(formatMoneyGrouped(item.workGross), appMoneyStyle().font, &AppPalette::text, items_);
        price->setObjectName(QStringLiteral("packageTileItemPrice"));
        price->setAlignment(Qt::AlignRight | Qt::AlignTop);
        line->addWidget(title, 1);
        // Keeps the price beside the first line of a title that wraps.
        line->addWidget(price, 0, Qt::AlignTop);
        itemsLayout_->addLayout(line);
    }
}
