/*
 * Shows a form either as a framed dialog or as a page filling the window. placeIn() is called with
 * the window's size, picks the mode, and then measures, so that the heights come from the rows of
 * that mode. setFullScreen() does the switch: both a title row and a page bar exist from the
 * start, one of them hidden, and the single close button moves between them. Growth of a scrolled
 * body reaches the host through the event filter.
 */
#include "core/widgets/form_dialog_frame.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_page_bar.h"
#include "core/widgets/dialog_close.h"
#include "core/widgets/flow_layout.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A widget whose height depends on its width, such as wrapped text or a flow of buttons, has to be
// asked with the real width; its size hint may assume another.
int heightAt(const QWidget* widget, int width)
{
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

} // namespace

FormDialogFrame::FormDialogFrame(const QString& title, QWidget* body, const QList<QWidget*>& actions,
    std::function<void()> onClose, bool scrollable, int maxWidth, QWidget* parent)
    : OverlayDialog(parent), body_(body), scrollable_(scrollable), maxWidth_(maxWidth)
{
    setObjectName(QStringLiteral("formDialog"));
    column_ = new QVBoxLayout(this);
    column_->setSpacing(0);

    // Both headers are built once and both receive the title, so a later switch of mode needs no
    // new text.
    titleRow_ = new QWidget(this);
    titleRow_->setObjectName(QStringLiteral("formDialogTitleRow"));
    titleLayout_ = new QHBoxLayout(titleRow_);
    titleLayout_->setSpacing(0);
    title_ = new AppLabel(title, appTextFont(AppTextRole::headlineSmall), &AppPalette::text, titleRow_);
    title_->setObjectName(QStringLiteral("formDialogTitle"));
    title_->setWordWrap(true);
    titleLayout_->addWidget(title_, 1);
    closeButton_ = new DialogCloseButton(std::move(onClose), titleRow_);
    column_->addWidget(titleRow_);
    // The full-window form's top bar; the close button moves into it.
    pageBar_ = new AppPageBar(title, this);
    pageBar_->setObjectName(QStringLiteral("formDialogPageBar"));
    pageBar_->hide();
    column_->addWidget(pageBar_);

    bodyArea_ = new QWidget();
    bodyArea_->setObjectName(QStringLiteral("formDialogBody"));
    auto* bodyLayout = new QVBoxLayout(bodyArea_);
    bodyLayout->setContentsMargins(24, 8, 24, 8);
    bodyLayout->addWidget(body);
    if (scrollable) {
        // A short form stays at the top of a tall full-window page.
        bodyLayout->addStretch(1);
        scroll_ = new QScrollArea(this);
        scroll_->setWidgetResizable(true);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setFocusPolicy(Qt::NoFocus);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setWidget(bodyArea_);
        column_->addWidget(scroll_, 1);
        // A body inside a scroll area never asks the frame's layout for room: watch it grow.
        bodyArea_->installEventFilter(this);
    } else {
        bodyArea_->setParent(this);
        column_->addWidget(bodyArea_, 1);
    }

    actionRow_ = new QWidget(this);
    actionRow_->setObjectName(QStringLiteral("formDialogActions"));
    auto* actionLayout = new FlowLayout(actionRow_, 8, 8, FlowLayout::Justify::end);
    actionLayout->setContentsMargins(16, 16, 16, 16);
    for (QWidget* action : actions) {
        actionLayout->addWidget(action);
    }
    actionRow_->setVisible(!actions.isEmpty());
    column_->addWidget(actionRow_);
    // fullScreen_ is already false, yet this call does the first setup: the title row's minimum
    // height is still 0, which lets it past the early return.
    setFullScreen(false);
}

bool FormDialogFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bodyArea_ && event->type() == QEvent::LayoutRequest) {
        // The host places the dialog again on the frame's own layout request.
        updateGeometry();
    }
    return OverlayDialog::eventFilter(watched, event);
}

void FormDialogFrame::setTitle(const QString& title)
{
    title_->setText(title);
    pageBar_->setTitle(title);
}

QRect FormDialogFrame::placeIn(const QSize& window)
{
    setFullScreen(window.width() < fullScreenBelowWidth);
    if (fullScreen_) {
        return {QPoint(0, 0), window};
    }
    // With a maxWidth of 560, a window 1000 wide gives 560 and one 620 wide gives 540, as at least
    // 40 stays free on each side.
    const int width = std::max(0, std::min(maxWidth_, window.width() - 80));
    const int available = std::max(0, window.height() - 48);
    // A body that does not scroll gets all the available height, 752 in a window 800 high; a
    // scrollable one takes its natural height up to that limit and scrolls beyond it.
    const int height = scrollable_ ? std::min(naturalHeight(width), available) : available;
    return {(window.width() - width) / 2, (window.height() - height) / 2, width, height};
}

int FormDialogFrame::naturalHeight(int width) const
{
    // The 1 px frame on both sides narrows the content by 2 and adds 2 to the height.
    const int inner = width - 2;
    return 2 + heightAt(titleRow_, inner) + heightAt(bodyArea_, inner)
        + (actionRow_->isVisibleTo(this) ? heightAt(actionRow_, inner) : 0);
}

void FormDialogFrame::setFullScreen(bool fullScreen)
{
    if (fullScreen == fullScreen_ && titleRow_->minimumHeight() > 0) {
        return;
    }
    fullScreen_ = fullScreen;
    if (fullScreen) {
        column_->setContentsMargins(0, 0, 0, 0);
        titleRow_->hide();
        // The close button and 8 of space end the bar.
        pageBar_->setActions({closeButton_}, 8);
        pageBar_->show();
    } else {
        // 1 px for the frame.
        column_->setContentsMargins(1, 1, 1, 1);
        (void)pageBar_->takeActions();
        pageBar_->hide();
        closeButton_->setParent(titleRow_);
        titleLayout_->addWidget(closeButton_, 0, Qt::AlignTop);
        closeButton_->show();
        titleLayout_->setContentsMargins(24, 16, 12, 8);
        // Also marks the first setup as done for the check at the top.
        titleRow_->setMinimumHeight(1);
        titleRow_->show();
    }
    update();
}

void FormDialogFrame::paintEvent(QPaintEvent* /*event*/)
{
    if (fullScreen_) {
        QPainter(this).fillRect(rect(), AppPalette::of(this).pageBackground);
        return;
    }
    paintFrame();
}
