/*
 * Draws icons as glyphs of a font that is loaded from the Qt resources, together with a table from
 * icon names to code points, when an icon is first looked up. Both the pixmap helper and the icon
 * engine end in paintAppIcon(), which finds the code point and draws it as one centred character.
 * The engine stores just the name and an optional colour, and settles the final colour at each
 * paint.
 */
#include "core/widgets/app_icons.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>

namespace {

struct IconFont {
    QString family;
    QHash<QString, char32_t> codePoints;
};

const IconFont& iconFont()
{
    // A function-local static, so the font is registered and the table parsed once. Registering a
    // font needs the GUI application to exist, so no icon may be looked up before that.
    static const IconFont font = [] {
        IconFont loaded;
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/materialdesignicons-webfont.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // If the font fails to load, the family list is empty and value(0) gives an empty name
        // instead of failing.
        loaded.family = families.value(0);
        QFile table(QStringLiteral(":/fonts/mdi_codepoints.txt"));
        if (table.open(QIODevice::ReadOnly)) {
            while (!table.atEnd()) {
                const QList<QByteArray> parts = table.readLine().trimmed().split(' ');
                // Lines that are not exactly a name and a hexadecimal number are skipped: "name
                // 1F" stores 31 under "name".
                if (parts.size() == 2) {
                    bool ok = false;
                    const uint code = parts[1].toUInt(&ok, 16);
                    if (ok) {
                        loaded.codePoints.insert(QString::fromLatin1(parts[0]), static_cast<char32_t>(code));
                    }
                }
            }
        }
        return loaded;
    }();
    return font;
}

class GlyphIconEngine final : public QIconEngine {
public:
    GlyphIconEngine(QString name, std::optional<QColor> color) : name_(std::move(name)), color_(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State /*state*/) override
    {
        // The glyph keeps its proportions in the largest centred square: a 40 by 24 rectangle
        // gives a side of 24, moved 8 to the right.
        const qreal side = std::min(rect.width(), rect.height());
        const QRectF square(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
        paintAppIcon(*painter, square, name_, colorFor(mode));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The pixmap is sized in device pixels but painted in logical ones: size 24 at scale 2
        // makes 48 pixels, while the rectangle below stays 24 wide.
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    [[nodiscard]] QIconEngine* clone() const override { return new GlyphIconEngine(name_, color_); }

    [[nodiscard]] QString key() const override { return QStringLiteral("zelbrin-glyph"); }

private:
    [[nodiscard]] QColor colorFor(QIcon::Mode mode) const
    {
        const QPalette palette = QGuiApplication::palette();
        // The disabled colour wins even over a colour given explicitly.
        if (mode == QIcon::Disabled) {
            return palette.color(QPalette::Disabled, QPalette::WindowText);
        }
        return color_.value_or(palette.color(QPalette::WindowText));
    }

    QString name_;
    std::optional<QColor> color_;
};

} // namespace

char32_t appIconCodePoint(QStringView name)
{
    return iconFont().codePoints.value(name.toString(), 0);
}

void paintAppIcon(QPainter& painter, const QRectF& square, QStringView name, const QColor& color)
{
    const char32_t code = appIconCodePoint(name);
    if (code == 0 || square.height() <= 0) {
        return;
    }
    QFont font(iconFont().family);
    // A height under half a pixel rounds to 0, which setPixelSize() does not accept, hence the
    // minimum of 1.
    font.setPixelSize(std::max(1, qRound(square.height())));
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(square, Qt::AlignCenter, QString::fromUcs4(&code, 1));
    painter.restore();
}

QIcon appIcon(QStringView name, std::optional<QColor> color)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new GlyphIconEngine(name.toString(), color));
}

QPixmap appIconPixmap(QStringView name, int size, const QColor& color, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintAppIcon(painter, QRectF(0, 0, size, size), name, color);
    return pixmap;
}
