/*
 * Builds the widgets of a linked-records section and switches them to match the state flags kept
 * in the base class. The first show starts the load through startReload(); button clicks go to
 * startAdd() and startRemove(), which the derived template implements. That template changes the
 * flags and then calls showState(), which rebuilds the rows from nothing and emits changed(). The
 * unlink question stands apart and answers through a future.
 */
#include "features/links/ui/linked_items_section.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/choice_dialog.h"
#include "core/widgets/dialog_buttons.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/two_line_tile.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

QFuture<bool> confirmUnlink(QWidget* place, const QString& label)
{
    const AppLocalizations& texts = AppLocalizations::of(place);
    auto* cancel = dialogButton(texts.recordCancel(), AppButtonKind::text, QStringLiteral("unlinkCancel"));
    auto* confirm = dialogButton(texts.linkRemove(), AppButtonKind::filled, QStringLiteral("unlinkConfirm"));
    setDestructive(confirm);
    auto* dialog = new ChoiceDialog(QStringLiteral("link-variant-off"), texts.linkRemoveTitle(),
        texts.linkRemoveMessage(label), nullptr, {cancel, confirm});
    dialog->setObjectName(QStringLiteral("unlinkDialog"));
    // The keyboard starts on the answer that removes nothing.
    dialog->setInitialFocus(cancel);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { closeDialogWith(dialog, false); });
    QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog] { closeDialogWith(dialog, true); });
    // A dialog closed without either button gives no answer, which becomes false here.
    return showQuestionDialog<bool>(place, dialog)
        .then(QtFuture::Launch::Sync, [](std::optional<bool> answer) { return answer.value_or(false); });
}

LinkedItemsSectionView::LinkedItemsSectionView(QString title, QString emptyText, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("linkedItemsSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout();
    header->setContentsMargins(0, 0, 0, 0);
    title_ = new AppLabel(title, appTextFont(AppTextRole::titleMedium), &AppPalette::text, this);
    title_->setTextFormat(Qt::PlainText);
    header->addWidget(title_, 1);
    add_ = new QPushButton(appIcon(u"plus"), AppLocalizations::of(this).recordAdd(), this);
    add_->setObjectName(QStringLiteral("linkedAdd"));
    setAppButtonKind(add_, AppButtonKind::text);
    // Stays off until showState() runs after the first successful load; a later failed load does
    // not turn it off, since loaded_ stays true.
    add_->setEnabled(false);
    connect(add_, &QPushButton::clicked, this, [this] { startAdd(); });
    header->addWidget(add_);
    column->addLayout(header);

    auto* bodyBox = new QWidget(this);
    body_ = new QStackedLayout(bodyBox);
    loadBanner_ = new ErrorBanner(AppLocalizations::of(this).linksLoadFailed(), bodyBox);
    loadBanner_->setObjectName(QStringLiteral("linkedLoadFailed"));
    spinner_ = new BusyIndicator(BusyIndicator::Shape::circular, bodyBox);
    auto* spinnerBox = new QWidget(bodyBox);
    auto* spinnerLayout = new QHBoxLayout(spinnerBox);
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    empty_ = new AppLabel(emptyText, appTextFont(AppTextRole::bodyMedium), &AppPalette::mutedText, bodyBox);
    empty_->setObjectName(QStringLiteral("linkedEmpty"));
    empty_->setWordWrap(true);
    rows_ = new QWidget(bodyBox);
    rowsLayout_ = new QVBoxLayout(rows_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    // The order sets the indexes: the spinner box is page 1, which is selected by number because
    // no member points to it.
    body_->addWidget(loadBanner_);
    body_->addWidget(spinnerBox);
    body_->addWidget(empty_);
    body_->addWidget(rows_);
    body_->setCurrentIndex(1);
    column->addSpacing(4);
    column->addWidget(bodyBox);

    saveBanner_ = new ErrorBanner(AppLocalizations::of(this).linkSaveFailed(), this);
    saveBanner_->setObjectName(QStringLiteral("linkedSaveFailed"));
    column->addSpacing(8);
    column->addWidget(saveBanner_);
    saveBanner_->hide();
}

void LinkedItemsSectionView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!started_) {
        // Set before the load, so that hiding and showing again starts no second one. Loading
        // waits for the first show because startReload() is pure virtual and the derived version
        // cannot be reached from this class's constructor.
        started_ = true;
        startReload();
    }
}

void LinkedItemsSectionView::showState(const std::optional<QList<Line>>& lines)
{
    add_->setEnabled(loaded_);
    // The save banner is independent of the body, so a failed link or unlink leaves the list
    // visible.
    saveBanner_->setVisible(saveFailed_);
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            // takeAt() hands over the layout item but leaves the widget with its parent. Hiding
            // takes the old row out of view at once; deleteLater() waits for the event loop, so a
            // row is not destroyed inside its own button's click.
            item->widget()->deleteLater();
        }
        delete item;
    }
    lines_.clear();
    // Tested first because refresh() passes no lines for both a failed and a pending load.
    if (loadFailed_) {
        body_->setCurrentWidget(loadBanner_);
    } else if (!lines) {
        body_->setCurrentIndex(1);
    } else if (lines->isEmpty()) {
        body_->setCurrentWidget(empty_);
    } else {
        lines_ = *lines;
        int index = 0;
        for (const Line& line : *lines) {
            auto* tile = new TwoLineTile(line.title, line.subtitle, {}, rows_);
            tile->setObjectName(QStringLiteral("linkedRow"));
            auto* unlink = new QToolButton();
            unlink->setObjectName(QStringLiteral("linkedUnlink"));
            unlink->setIcon(appIcon(u"link-variant-off"));
            unlink->setIconSize(QSize(20, 20));
            unlink->setAutoRaise(true);
            unlink->setToolTip(AppLocalizations::of(this).linkRemove());
            // The index is captured by value and names the same position in the items the lines
            // were made from; the next showState() replaces the rows and their indexes together.
            connect(unlink, &QToolButton::clicked, this, [this, index] { startRemove(index); });
            tile->setTrailing(unlink);
            rowsLayout_->addWidget(tile);
            ++index;
        }
        body_->setCurrentWidget(rows_);
    }
    Q_EMIT changed();
}
