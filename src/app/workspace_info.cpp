/*
 * Shows one short text, the company name from the workspace profile or a load-failure message,
 * wrapped to a limited number of lines. follow() copies the provider's state into text_ and
 * failed_, from which the font, the line limit, the size hints and the painting are derived.
 * lines() does the wrapping for both heightForWidth and paintEvent, so the height asked for fits
 * what is drawn at that width.
 */
#include "app/workspace_info.h"

#include "app/shell_menus.h"
#include "app/theme/app_palette.h"
#include "features/profile/domain/workspace_profile.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

WorkspaceInfo::WorkspaceInfo(Container& container, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), container_(container), alignment_(alignment)
{
    setObjectName(QStringLiteral("workspaceInfo"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto& profile = container_.read(workspaceProfileProvider);
    connect(&profile, &AsyncNotifierSignals::changed, this, &WorkspaceInfo::follow);
    follow();
}

void WorkspaceInfo::follow()
{
    const auto& state = container_.read(workspaceProfileProvider).state();
    // A reload keeps the last name until its result arrives; a first load shows nothing.
    if (state.hasError() && !state.isLoading) {
        text_ = AppLocalizations::of(this).workshopNameLoadFailed();
        failed_ = true;
    } else if (state.hasValue()) {
        text_ = state.value->companyName;
        failed_ = false;
    } else if (!failed_) {
        // Reached only when no failure is shown: a reload after a failure without a value keeps
        // the message until a result arrives.
        text_.clear();
    }
    setAccessibleName(text_);
    // The size hints depend on the text, so the layout has to ask for them again; a repaint alone
    // would keep the old size.
    updateGeometry();
    update();
}

QFont WorkspaceInfo::currentFont() const
{
    return failed_ ? shellFont(12.5, 400) : shellFont(13.5, 600);
}

int WorkspaceInfo::maxLines() const
{
    return failed_ || alignment_.testFlag(Qt::AlignRight) ? 2 : 4;
}

QStringList WorkspaceInfo::lines(int width) const
{
    QStringList result;
    if (text_.isEmpty() || width <= 0) {
        return result;
    }
    const QFont font = currentFont();
    const QFontMetrics metrics(font);
    QTextLayout layout(text_, font);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        // With a limit of 2, this holds once result has one entry: the first line is kept as
        // wrapped, and the second takes all the remaining text, elided to the width.
        if (result.size() + 1 == maxLines()) {
            // The last allowed line takes the rest, cut with an ellipsis.
            result.append(metrics.elidedText(text_.mid(line.textStart()).simplified(), Qt::ElideRight, width));
            break;
        }
        result.append(text_.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return result;
}

QSize WorkspaceInfo::sizeHint() const
{
    if (text_.isEmpty()) {
        return {0, 0};
    }
    // A name 400 px wide hints 180 px and the height of its wrapped lines; one of 120 px hints
    // 120.
    const int width = qMin(QFontMetrics(currentFont()).horizontalAdvance(text_), 180);
    return {width, heightForWidth(width)};
}

QSize WorkspaceInfo::minimumSizeHint() const
{
    // The width may shrink to nothing, but one line's height stays reserved as long as there is
    // text.
    return {0, text_.isEmpty() ? 0 : QFontMetrics(currentFont()).lineSpacing()};
}

int WorkspaceInfo::heightForWidth(int width) const
{
    return static_cast<int>(lines(width).size()) * QFontMetrics(currentFont()).lineSpacing();
}

void WorkspaceInfo::paintEvent(QPaintEvent*)
{
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setFont(currentFont());
    painter.setPen(failed_ ? palette.navigationForeground : QColor(Qt::white));
    const QStringList shown = lines(width());
    const int spacing = QFontMetrics(currentFont()).lineSpacing();
    // Centres the block vertically: 3 lines of 18 px in a height of 100 start at (100 - 54) / 2 =
    // 23.
    const int top = (height() - static_cast<int>(shown.size()) * spacing) / 2;
    const Qt::Alignment horizontal = alignment_.testFlag(Qt::AlignRight) ? Qt::AlignRight : Qt::AlignLeft;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        painter.drawText(QRect(0, top + static_cast<int>(i) * spacing, width(), spacing),
                         horizontal | Qt::AlignVCenter | Qt::TextSingleLine, shown[i]);
    }
}

void WorkspaceInfo::changeEvent(QEvent* event)
{
    // Only the failure text depends on the language; a company name is profile data and stays as
    // it is.
    if (event->type() == QEvent::LanguageChange && failed_) {
        text_ = AppLocalizations::of(this).workshopNameLoadFailed();
        update();
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        update();
    }
    QWidget::changeEvent(event);
}
