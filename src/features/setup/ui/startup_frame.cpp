/*
 * Builds the common skeleton of the start-up pages and hands back its column and title, so that a
 * page can append its own lines and set the texts itself.
 */
#include "features/setup/ui/startup_frame.h"

#include "app/branded_page.h"
#include "app/theme/app_fonts.h"

#include <QLabel>
#include <QVBoxLayout>

// The page must not have a layout yet, since one is installed on it here. The title stays empty
// until the caller fills it.
StartupFrame buildStartupFrame(QWidget* page, const QString& titleName)
{
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* title = new QLabel(content);
    title->setObjectName(titleName);
    title->setWordWrap(true);
    QFont titleFont = appTextFont(AppTextRole::headlineSmall);
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    column->addWidget(title);
    column->addSpacing(16);

    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(new BrandedPage(content, page));
    return {column, title};
}

QLabel* startupBodyLine(const StartupFrame& frame, const QString& name)
{
    // The line is appended, so the order of calls is the order on the page.
    auto* line = new QLabel(frame.column->parentWidget());
    line->setObjectName(name);
    line->setWordWrap(true);
    line->setFont(appTextFont(AppTextRole::bodyMedium));
    frame.column->addWidget(line);
    return line;
}
