/*
 * Assembles a record page from a bar, a list in a panel and a heading band, and keeps them
 * current. A subclass calls addBar before addList, since both append to the same column, and
 * makeBand before the list can be resized. List resizes decide whether the band shows, and data
 * changes run the reload.
 */
#include "features/links/ui/record_list_page.h"

#include "app/theme/app_theme.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_page_bar.h"
#include "core/widgets/app_panel.h"
#include "core/widgets/app_table.h"
#include "core/widgets/retranslate.h"
#include "features/tour/ui/tour_step.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

RecordListPage::RecordListPage(PageContext context, int columnsFromWidth, QWidget* parent)
    : QWidget(parent), context_(context), columnsFromWidth_(columnsFromWidth)
{
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // Runs later, on a language change, so addBar must have made the bar and button by then.
    retranslateOnLanguageChange(this, [this] {
        bar_->setTitle(titleText());
        create_->setText(newText());
        retranslateList();
    });
}

void RecordListPage::addBar(const QString& title, const QString& newText, const QString& newName, TourStepId newStep)
{
    bar_ = new AppPageBar(title, this);
    create_ = new QPushButton(appIcon(u"plus"), newText);
    create_->setObjectName(newName);
    setAppButtonKind(create_, AppButtonKind::filled);
    connect(create_, &QPushButton::clicked, this, [this] { openNew(); });
    bar_->setActions({new TourStep(newStep, create_)});
    column_->addWidget(bar_);
}

AppTableBand* RecordListPage::makeBand(QHBoxLayout* headingsLayout, const QString& name)
{
    auto* headings = new QWidget();
    headings->setLayout(headingsLayout);
    band_ = new AppTableBand(headings);
    band_->setObjectName(name);
    // Not added to the column here; the caller places it.
    return band_;
}

void RecordListPage::addList(QWidget* list, std::function<void()> reload)
{
    list_ = list;
    // The list's own width counts, not the page's, so its resizes are watched directly.
    list_->installEventFilter(this);
    auto* panel = new AppPanel(list_, std::nullopt, QMargins(0, 0, 0, 0), std::nullopt, this);
    auto* body = new QVBoxLayout();
    body->setContentsMargins(24, 0, 24, 20);
    body->addWidget(panel);
    column_->addLayout(body, 1);
    // Using this page as context ends the connection when the page is destroyed.
    connect(&context_.container.read(dataRevisionProvider), &DataRevision::changed, this, std::move(reload));
}

bool RecordListPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::Resize) {
        // With a threshold of 700, the band shows at 700 and hides at 699.
        band_->setVisible(list_->width() >= columnsFromWidth_);
    }
    return QWidget::eventFilter(watched, event);
}
