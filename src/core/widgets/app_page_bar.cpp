/*
 * Lays out a page's back button, title and actions in one row and looks after the lifetime of the
 * widgets handed to it. The title, or a widget standing in for it, takes the stretch between the
 * two ends. Replaced widgets are deleted later through the event loop, and guarded pointers let
 * the bar notice those destroyed elsewhere. Background and button texts are renewed on palette and
 * language changes.
 */
#include "core/widgets/app_page_bar.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/retranslate.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace {

// The back button sits centred in a leading box as wide as a standard toolbar's height.
constexpr int leadingWidth = 56;

} // namespace

AppPageBar::AppPageBar(const QString& title, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("appPageBar"));
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);

    leading_ = new QWidget(this);
    leading_->setFixedWidth(leadingWidth);
    auto* leadingLayout = new QHBoxLayout(leading_);
    leadingLayout->setContentsMargins(0, 0, 0, 0);
    back_ = new QToolButton(leading_);
    back_->setObjectName(QStringLiteral("pageBackButton"));
    back_->setIcon(appIcon(u"arrow-left"));
    back_->setIconSize(QSize(24, 24));
    back_->setFixedSize(40, 40);
    back_->setAutoRaise(true);
    leadingLayout->addWidget(back_, 0, Qt::AlignCenter);
    // A hidden widget takes no room in the layout, so the title starts at 24 without a back action
    // and at 56 + 24 = 80 with one.
    leading_->hide();
    row_->addWidget(leading_);
    connect(back_, &QToolButton::clicked, this, [this] {
        if (onBack_) {
            // A copy: going back may delete the page and this bar with it.
            const std::function<void()> onBack = onBack_;
            onBack();
        }
    });

    row_->addSpacing(titleSpacing);
    title_ = new ElidedLabel(title, appFont(24, 700, -0.4), &AppPalette::text, 1, this);
    title_->setObjectName(QStringLiteral("pageTitle"));
    title_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A long title gives way to the actions (elided) rather than widening the page.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row_->addWidget(title_, 1);
    row_->addSpacing(titleSpacing);

    actionRow_ = new QHBoxLayout();
    actionRow_->setContentsMargins(0, 0, titleSpacing, 0);
    actionRow_->setSpacing(actionSpacing);
    row_->addLayout(actionRow_);
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    retranslate();
}

void AppPageBar::setTitle(const QString& title)
{
    title_->setText(title);
}

QString AppPageBar::title() const
{
    return title_->text();
}

void AppPageBar::setTitleWidget(QWidget* widget)
{
    // Setting the same widget again must stop here, or the code below would schedule the widget
    // for deletion and then show it.
    if (titleWidget_ == widget) {
        return;
    }
    if (titleWidget_) {
        row_->removeWidget(titleWidget_);
        // Deferred, so a widget that is replaced from within its own signal handler stays alive
        // until that handler returns.
        titleWidget_->deleteLater();
    }
    titleWidget_ = widget;
    if (widget) {
        widget->setParent(this);
        // Goes in just before the title with the same stretch, so it fills the title's place once
        // the title is hidden.
        row_->insertWidget(row_->indexOf(title_), widget, 1);
        // setParent() hides a widget, so it has to be shown again.
        widget->show();
    }
    title_->setVisible(!widget);
}

void AppPageBar::setBackAction(std::function<void()> onBack)
{
    onBack_ = std::move(onBack);
    leading_->setVisible(static_cast<bool>(onBack_));
}

// Actions present in both lists are kept: going from A, B to B, C deletes A, puts B back in its
// new position and adds C.
void AppPageBar::setActions(const QList<QWidget*>& actions, int trailingSpace)
{
    for (const QPointer<QWidget>& old : std::as_const(actions_)) {
        if (old && !actions.contains(old.data())) {
            actionRow_->removeWidget(old);
            old->deleteLater();
        }
    }
    actions_.clear();
    while (actionRow_->count() > 0) {
        // Deletes just the layout's items; the widgets they refer to live on and can be added
        // again below.
        delete actionRow_->takeAt(0);
    }
    for (QWidget* action : actions) {
        action->setParent(this);
        actionRow_->addWidget(action, 0, Qt::AlignVCenter);
        action->show();
        actions_.append(action);
    }
    // With no actions the trailing space goes too, and the title can reach 24 from the end.
    actionRow_->setContentsMargins(0, 0, actions.isEmpty() ? 0 : trailingSpace, 0);
}

QList<QWidget*> AppPageBar::actions() const
{
    QList<QWidget*> alive;
    for (const QPointer<QWidget>& action : actions_) {
        if (action) {
            alive.append(action);
        }
    }
    return alive;
}

// The widgets leave the layout but remain children of the bar, so the caller must give them a new
// parent before the bar is destroyed. Actions deleted in the meantime are left out.
QList<QWidget*> AppPageBar::takeActions()
{
    QList<QWidget*> taken = actions();
    for (QWidget* action : taken) {
        actionRow_->removeWidget(action);
    }
    actions_.clear();
    actionRow_->setContentsMargins(0, 0, 0, 0);
    return taken;
}

void AppPageBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter(this).fillRect(rect(), AppPalette::of(this).pageBackground);
}

void AppPageBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void AppPageBar::retranslate()
{
    back_->setToolTip(AppLocalizations::of(this).pageBack());
    back_->setAccessibleName(back_->toolTip());
}
