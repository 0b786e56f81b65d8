/*
 * Builds a page that sets a given widget beside a brand panel or under a header strip, depending
 * on the width. Panel and strip both exist from the start, and arrange shows one and hides the
 * other on each resize, so crossing the limit rebuilds nothing. The panel refreshes its own texts
 * and colours when the language, palette or style changes.
 */
#include "app/branded_page.h"

#include "app/logo.h"
#include "app/navigation_surface.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/widgets/app_icons.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Line height of the tagline as a multiple of the font's pixel size; retranslate converts it to
// the percentage that rich text expects.
constexpr double taglineLineHeight = 1.08;

// Changes a copy of the label's palette and sets it back, which leaves the other roles alone.
// WindowText is the role a label draws its text with.
void setTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// One line of the panel, with an icon beside wrapping text. It starts without text, picture or
// text colour of its own, so the panel must call setText and applyColors before it is shown.
class FeatureLine final : public QWidget {
public:
    FeatureLine(QString icon, QWidget* parent) : QWidget(parent), icon_(std::move(icon))
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(14);
        iconLabel_ = new QLabel(this);
        iconLabel_->setFixedSize(22, 22);
        text_ = new QLabel(this);
        text_->setWordWrap(true);
        text_->setFont(appFont(15, 400));
        layout->addWidget(iconLabel_, 0, Qt::AlignTop);
        layout->addWidget(text_, 1);
    }

    void setText(const QString& text) { text_->setText(text); }

    void applyColors(const AppPalette& palette)
    {
        // The colour is part of the pixmap, so the icon has to be drawn again for each new
        // palette. The device pixel ratio is passed along to suit the screen's scaling.
        iconLabel_->setPixmap(appIconPixmap(icon_, 22, palette.navigationAccent, devicePixelRatioF()));
        setTextColor(text_, palette.navigationForeground);
    }

private:
    QString icon_;
    QLabel* iconLabel_ = nullptr;
    QLabel* text_ = nullptr;
};

class BrandPanel final : public NavigationSurface {
public:
    explicit BrandPanel(QWidget* parent) : NavigationSurface(parent)
    {
        setObjectName(QStringLiteral("brandPanel"));
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea(this);
        // The column follows the width of the viewport, which makes the labels wrap instead of
        // running past the edge; with the horizontal bar off, only the height can scroll.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        outer->addWidget(scroll);

        auto* column = new QWidget(scroll);
        column->setAutoFillBackground(false);
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(48, 48, 48, 48);
        layout->setSpacing(0);
        layout->addWidget(new AppLogo(column), 0, Qt::AlignLeft);
        layout->addSpacing(56);
        tagline_ = new QLabel(column);
        tagline_->setObjectName(QStringLiteral("brandTagline"));
        tagline_->setWordWrap(true);
        tagline_->setTextFormat(Qt::RichText);
        tagline_->setFont(appFont(30, 700, -0.6));
        layout->addWidget(tagline_);
        layout->addSpacing(36);
        // The order is tied to retranslate, which fills the three lines by index: receipt gets the
        // orders text, printer the documents text and lock-outline the encryption text.
        const char* icons[] = {"receipt", "printer", "lock-outline"};
        for (const char* icon : icons) {
            auto* line = new FeatureLine(QString::fromLatin1(icon), column);
            features_.push_back(line);
            layout->addWidget(line);
            layout->addSpacing(18);
        }
        layout->addStretch(1);
        // The layout is already in place, as a scroll area needs it to be before it takes the
        // widget. The two calls after this use the tagline and all three lines, so they have to
        // come last.
        scroll->setWidget(column);
        retranslate();
        applyColors();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            retranslate();
        } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
            // Recolouring sets palettes on the child labels only, so it does not send another
            // palette change to this panel. The update repaints the panel's own surface.
            applyColors();
            update();
        }
        NavigationSurface::changeEvent(event);
    }

private:
    void retranslate()
    {
        // With a pixel size of 30 and a font height of 36, the result is 100 * 1.08 * 30 / 36 =
        // 90.0 percent, or 32.4 pixels per line. The font must be sized in pixels, because
        // pixelSize() is -1 for one sized in points.
        const AppLocalizations& texts = AppLocalizations::of(this);
        // Qt's rich text is the one way to set a line height on a label; its percentage is of
        // the font's own line height, not of its size.
        const double percent = 100.0 * taglineLineHeight * tagline_->font().pixelSize()
            / QFontMetricsF(tagline_->font()).height();
        // The tagline is escaped because the label reads it as HTML. Both values go in with one
        // arg call, so a "%1" inside the translated text would not be replaced.
        tagline_->setText(QStringLiteral("<p style=\"line-height:%1%\">%2</p>")
                              .arg(QString::number(percent, 'f', 1), texts.brandTagline().toHtmlEscaped()));
        features_[0]->setText(texts.brandFeatureOrders());
        features_[1]->setText(texts.brandFeatureDocuments());
        features_[2]->setText(texts.brandFeatureEncrypted());
    }

    void applyColors()
    {
        const AppPalette& palette = AppPalette::of(this);
        setTextColor(tagline_, Qt::white);
        for (FeatureLine* line : features_) {
            line->applyColors(palette);
        }
    }

    QLabel* tagline_ = nullptr;
    std::vector<FeatureLine*> features_;
};

class HeaderStrip final : public NavigationSurface {
public:
    explicit HeaderStrip(QWidget* parent) : NavigationSurface(parent)
    {
        setObjectName(QStringLiteral("brandHeader"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(24, 16, 24, 16);
        layout->addWidget(new AppLogo(this), 0, Qt::AlignLeft | Qt::AlignVCenter);
        layout->addStretch(1);
    }
};

} // namespace

// Takes the child into its own widget tree, which then owns it. The child must not be null, and
// its maximum width and horizontal size policy are overwritten.
BrandedPage::BrandedPage(QWidget* child, QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    brandPanel_ = new BrandPanel(this);
    brandPanel_->setFixedWidth(brandPanelWidth);
    headerStrip_ = new HeaderStrip(this);

    content_ = new QScrollArea(this);
    content_->setObjectName(QStringLiteral("brandedContent"));
    content_->setWidgetResizable(true);
    content_->setFrameShape(QFrame::NoFrame);
    content_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(content_);
    auto* rows = new QVBoxLayout(holder);
    rows->setContentsMargins(24, 32, 24, 32);
    rows->addStretch(1);
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    child->setParent(holder);
    child->setMaximumWidth(contentMaxWidth);
    child->setSizePolicy(QSizePolicy::Expanding, child->sizePolicy().verticalPolicy());
    // The stretch of 100 against 1 on each side gives the child nearly all the width until it
    // reaches its maximum; what remains is split evenly. In a row 552 wide the child gets 480, and
    // about 36 stays free on either side.
    row->addWidget(child, 100);
    row->addStretch(1);
    rows->addLayout(row);
    rows->addStretch(1);
    content_->setWidget(holder);

    // The panel spans both rows on the left. A hidden widget takes no space in the grid, so the
    // right column gets the full width without the panel, and the content the full height without
    // the strip.
    grid->addWidget(brandPanel_, 0, 0, 2, 1);
    grid->addWidget(headerStrip_, 0, 1);
    grid->addWidget(content_, 1, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    // Settles which of the two is shown before the first resize event arrives, so showsBrandPanel
    // has a valid answer from the start.
    arrange(width());
}

bool BrandedPage::showsBrandPanel() const
{
    // Asks for isHidden rather than isVisible, because a panel that is switched on still counts as
    // not visible while the page itself is not on screen.
    return !brandPanel_->isHidden();
}

void BrandedPage::resizeEvent(QResizeEvent* event)
{
    arrange(event->size().width());
    QWidget::resizeEvent(event);
}

void BrandedPage::arrange(int width)
{
    const bool wide = width >= wideFrom;
    brandPanel_->setVisible(wide);
    headerStrip_->setVisible(!wide);
}
