// Scenes of the logo, the branded page and the start-up error page.
#include "screenshots/screenshot_scenes.h"

#include "app/branded_page.h"
#include "app/logo.h"
#include "app/theme/app_palette.h"
#include "features/setup/ui/startup_error_page.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

class NavigationBackdrop final : public QWidget {
public:
    NavigationBackdrop()
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->addWidget(new AppLogo(this), 0, Qt::AlignLeft);
        // A space narrower than the logo: it shrinks as a whole.
        auto* narrow = new QWidget(this);
        narrow->setFixedSize(120, 30);
        new AppLogo(narrow);
        narrow->findChild<AppLogo*>()->setGeometry(0, 0, 120, 30);
        layout->addWidget(narrow);
        layout->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), AppPalette::of(this).navigationBackground);
        // The mark alone, large enough to check its geometry.
        const LogoMarkPainter mark{Qt::white, AppPalette::of(this).navigationAccent};
        mark.paint(painter, QRectF(width() - 112, 16, 96, 96));
    }
};

// The window icon at each of its sizes, side by side on a light and a dark strip.
class WindowIconSheet final : public QWidget {
protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), height() / 2), QColor(0xF0, 0xF0, 0xF0));
        painter.fillRect(QRect(0, height() / 2, width(), height() - height() / 2), QColor(0x20, 0x20, 0x20));
        const QIcon icon = appWindowIcon();
        int x = 8;
        for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
            painter.drawPixmap(x, 8, icon.pixmap(side));
            painter.drawPixmap(x, height() / 2 + 8, icon.pixmap(side));
            x += side + 8;
        }
    }
};

QWidget* placeholderContent()
{
    auto* box = new QFrame();
    box->setFrameShape(QFrame::Box);
    box->setMinimumHeight(240);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(QStringLiteral("480 px content"), box), 0, Qt::AlignCenter);
    return box;
}

const QString longPath = QStringLiteral(
    "/home/warsztat/.local/share/Zelbrin/Zelbrin One/workspaces/0192f3a4-5b6c-7d8e-9fa0-b1c2d3e4f5a6/data.sqlite");

const bool registered = registerScreenshotScenes({
    {.name = QStringLiteral("logo"), .size = {380, 128}, .build = [](const ScreenshotContext&) {
         return new NavigationBackdrop();
     }},
    {.name = QStringLiteral("window_icon"), .size = {640, 544},
        .build = [](const ScreenshotContext&) { return new WindowIconSheet(); },
        .themes = {AppThemeName::graphite}},
    {.name = QStringLiteral("branded_page_899"), .size = {899, 640}, .build = [](const ScreenshotContext&) {
         return new BrandedPage(placeholderContent());
     }},
    {.name = QStringLiteral("branded_page_900"), .size = {900, 640}, .build = [](const ScreenshotContext&) {
         return new BrandedPage(placeholderContent());
     }},
    {.name = QStringLiteral("startup_error_page"), .size = {1280, 720},
        .build = [](const ScreenshotContext&) { return new StartupErrorPage(longPath); },
        .languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")}},
    {.name = QStringLiteral("startup_error_page_narrow"), .size = {420, 720},
        .build = [](const ScreenshotContext&) { return new StartupErrorPage(longPath); }},
});

} // namespace
