/*
 * Shows the range of rows on the current page and asks its owner to open a neighbouring one. The
 * buttons pass a page number to the callback and leave page_ as it is; the range moves when the
 * owner calls setState() with the new numbers. refresh() derives texts and button states from the
 * stored numbers, so a language change can simply run it again.
 */
#include "core/widgets/list_pagination.h"

#include "app/theme/app_fonts.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/retranslate.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

ListPagination::ListPagination(std::function<void(qint64 page)> onOpenPage, QWidget* parent)
    : QWidget(parent), onOpenPage_(std::move(onOpenPage))
{
    setObjectName(QStringLiteral("listPagination"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addStretch(1);
    range_ = new QLabel(this);
    range_->setObjectName(QStringLiteral("paginationRange"));
    appMoneyStyle().applyTo(range_);
    row->addWidget(range_);
    row->addSpacing(8);
    const auto makeButton = [this, row](const char* name, const char16_t* icon) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(appIcon(QStringView(icon)));
        button->setIconSize(QSize(24, 24));
        button->setFixedSize(40, 40);
        row->addWidget(button);
        return button;
    };
    previous_ = makeButton("paginationPrevious", u"chevron-left");
    next_ = makeButton("paginationNext", u"chevron-right");
    connect(previous_, &QToolButton::clicked, this, [this] {
        if (onOpenPage_) {
            onOpenPage_(page_ - 1);
        }
    });
    connect(next_, &QToolButton::clicked, this, [this] {
        if (onOpenPage_) {
            onOpenPage_(page_ + 1);
        }
    });
    retranslateOnLanguageChange(this, [this] { refresh(); });
    refresh();
}

void ListPagination::setState(int pageSize, qint64 page, qint64 rowsShown, qint64 total)
{
    pageSize_ = pageSize;
    page_ = page;
    rowsShown_ = rowsShown;
    total_ = total;
    refresh();
}

void ListPagination::refresh()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    // Pages count from 0 and rows from 1: page 1 with 25 per page and 25 rows shown gives 26 to
    // 50.
    const qint64 first = page_ * pageSize_ + 1;
    const qint64 last = page_ * pageSize_ + rowsShown_;
    range_->setText(texts.paginationRange(first, last, total_));
    previous_->setToolTip(texts.paginationPrevious());
    previous_->setAccessibleName(texts.paginationPrevious());
    next_->setToolTip(texts.paginationNext());
    next_->setAccessibleName(texts.paginationNext());
    previous_->setEnabled(page_ >= 1);
    // Compares rows, not pages: after row 50 of 60 there is a next page, after row 60 there is
    // none. Before the first setState() both numbers are 0 and the button is off.
    next_->setEnabled(last < total_);
}
