/*
 * Stacks an optional title bar over a padded child widget and paints the surface and frame behind
 * them. The title bar is created in the constructor or not at all, so later title changes just
 * replace its label's text. Colours are read from the palette at each paint, except a border
 * colour given by the caller.
 */
#include "core/widgets/app_panel.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/widgets/app_label.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

class TitleBar final : public QWidget {
public:
    explicit TitleBar(QWidget* parent) : QWidget(parent) { setMinimumHeight(46); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        const AppPalette& palette = AppPalette::of(this);
        QPainter painter(this);
        painter.fillRect(rect(), palette.tint);
        // The last pixel row, drawn over the tint, separates the bar from the content.
        painter.fillRect(QRect(0, height() - 1, width(), 1), palette.border);
    }
};

} // namespace

AppPanel::AppPanel(QWidget* child, std::optional<QString> title, QMargins padding, std::optional<QColor> borderColor,
    QWidget* parent)
    : QWidget(parent), child_(child), borderColor_(borderColor)
{
    auto* layout = new QVBoxLayout(this);
    // Inside the 1 px frame, so that nothing draws over it.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    if (title) {
        titleBar_ = new TitleBar(this);
        titleBar_->setObjectName(QStringLiteral("panelTitleBar"));
        auto* bar = new QHBoxLayout(titleBar_);
        // 1 px more below for the bar's bottom line.
        bar->setContentsMargins(14, 4, 14, 5);
        QFont font = appTextFont(AppTextRole::titleMedium);
        font.setWeight(QFont::DemiBold);
        titleLabel_ = new AppLabel(*title, font, &AppPalette::text, titleBar_);
        titleLabel_->setObjectName(QStringLiteral("panelTitle"));
        bar->addWidget(titleLabel_, 1);
        layout->addWidget(titleBar_);
    }
    auto* content = new QVBoxLayout();
    content->setContentsMargins(padding);
    // Adding the child to the layout makes the panel its parent, so the child is destroyed with
    // the panel.
    content->addWidget(child);
    layout->addLayout(content, 1);
}

void AppPanel::setTitle(const QString& title)
{
    // A panel built without a title has no label, and the call then does nothing.
    if (titleLabel_ != nullptr) {
        titleLabel_->setText(title);
    }
}

void AppPanel::paintEvent(QPaintEvent* /*event*/)
{
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderColor_.value_or(palette.border), 1));
    painter.setBrush(palette.surface);
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the stroke on whole pixels
    // inside the widget: at width 100 the path runs from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}
