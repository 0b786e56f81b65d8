/*
 * Lays out one order as an A4 document and either serialises it to PDF bytes or paints it on a
 * printer. A job resolves the font families on the calling thread, then on the worker measures the
 * content in points against a PDF writer, cuts it into unsplittable blocks, distributes these over
 * pages and paints them with a header and footer. Printing reuses the same measurements and
 * changes just the painter's transform and the font scale, so lines and pages break as in the
 * file. Measuring has to finish before painting starts, because the page total is printed in each
 * footer.
 */
#include "features/printing/ui/local_order_documents.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "core/date_format.h"
#include "core/money.h"
#include "features/orders/domain/order_totals.h"
#include "features/printing/domain/order_agreement.h"
#include "l10n/app_localizations.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTransform>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Put before the cause by asStorageFailure, for font loading, building and printing alike.
const QString failurePrefix = QStringLiteral("Не удалось сформировать PDF: ");
const QColor ruleGrey(0x80, 0x80, 0x80);
const QColor headingFill(0xEB, 0xEB, 0xEB);
// In points. The writer's page layout and the printer's transform both use this value; if they
// differed, printed content would be shifted against the PDF.
constexpr double pageMargin = 40;
// Point size of the header address, footer, party blocks and date; the table, the titles and the
// agreement set their own sizes.
constexpr double baseSize = 12;

// Family names of the document's two faces.
struct DocumentTheme {
    QString regular;
    QString bold;
};

// Reads the face and gives its family. The file is read on every build, so a missing asset
// fails the build; the font database learns each file once, as it keeps what it is given.
QString loadFontFamily(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(QStringLiteral("шрифт %1 не читается: %2").arg(path, file.errorString()).toStdString());
    }
    const QByteArray data = file.readAll();
    static QMutex mutex;
    static QHash<QString, QString> families;
    // Held over lookup, registration and insertion together, so two threads asking for one path
    // cannot both register the font.
    const QMutexLocker lock(&mutex);
    // Known paths return here and the bytes just read are dropped, so a file that changes while
    // the program runs keeps its first family.
    if (const auto known = families.constFind(path); known != families.cend()) {
        return *known;
    }
    const int id = QFontDatabase::addApplicationFontFromData(data);
    // A negative id means the database refused the data; it then joins the empty family list in
    // the one error below.
    const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (names.isEmpty()) {
        throw std::runtime_error(QStringLiteral("шрифт %1 не распознан").arg(path).toStdString());
    }
    families.insert(path, names.first());
    return names.first();
}

// Measures in points on the writer's content area (inside the margins) and draws there in
// the writer's pixels. Another device can be painted with the writer's layout: its painter
// maps the writer's pixels onto it, and the fonts are sized for its resolution.
class Sheet {
public:
    // Keeps a reference to the writer, which must outlive the sheet. The scale is taken once here,
    // so the writer's resolution has to be set beforehand: at 1200 dpi one point is 1200 / 72 =
    // 16.67 pixels.
    Sheet(QPdfWriter& writer, DocumentTheme theme)
        : writer_(writer), theme_(std::move(theme)), scale_(writer.resolution() / 72.0),
          fontScale_(1.0)
    {
    }

    // Paints on a device of that resolution instead of the writer.
    void paintAt(int resolution) { fontScale_ = double(writer_.resolution()) / resolution; }

    // Height and width are in points. On the layout from setUpWriter the content area is about 515
    // by 762, that is A4's 595 by 842 less 40 on each side.
    [[nodiscard]] double width() const { return writer_.width() / scale_; }
    [[nodiscard]] double height() const { return writer_.height() / scale_; }

    // Gives the font at its nominal size, as the measuring methods need it. The device correction
    // is added later, inside drawLine and drawText, so callers must not apply it themselves.
    [[nodiscard]] QFont font(double size, bool bold = false) const
    {
        QFont font(bold ? theme_.bold : theme_.regular);
        font.setPointSizeF(size);
        // Two faces of one typeface can report the same family name; the weight is then what
        // selects the bold one.
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
#ifdef Q_OS_WIN
        // Unhinted text goes through DirectWrite there, whose faces of the program's own fonts
        // have no file: the PDF would hold the glyphs as shapes, with no text to find or copy.
        // GDI's faces, which full hinting keeps, are embedded. At the PDF's resolution hinting
        // moves nothing.
        font.setHintingPreference(QFont::PreferFullHinting);
#else
        font.setHintingPreference(QFont::PreferNoHinting);
#endif
        return font;
    }

    [[nodiscard]] double lineHeight(const QFont& font) const
    {
        // Metrics are taken against the writer even while printing, so the result does not depend
        // on the printer's resolution.
        return QFontMetricsF(font, &writer_).height() / scale_;
    }

    // The text broken into lines that fit the width; its own line breaks are kept.
    [[nodiscard]] QStringList lines(const QString& text, const QFont& font, double width) const
    {
        QStringList result;
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Each part is laid out by itself, and an empty part still yields one empty line. Blank
        // lines therefore keep their height, and an empty text measures one line high.
        for (const QString& part : text.split(u'\n')) {
            QTextLayout layout(part, font, &writer_);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The floor of one point keeps a zero or negative width out of the layout. Words
                // wider than the line are broken inside, as the wrap mode allows.
                line.setLineWidth(std::max(width, 1.0) * scale_);
                // The line's range includes the spaces it was broken at; they are chopped so that
                // a piece ends at its last visible character.
                QString piece = part.mid(line.textStart(), line.textLength());
                while (!piece.isEmpty() && piece.back().isSpace()) {
                    piece.chop(1);
                }
                result.append(piece);
            }
            layout.endLayout();
        }
        return result;
    }

    [[nodiscard]] double textHeight(const QString& text, const QFont& font, double width) const
    {
        // Must stay in step with drawText, which uses the same breaks and the same line height;
        // blocks reserve their room by this figure.
        return lines(text, font, width).size() * lineHeight(font);
    }

    [[nodiscard]] double textWidth(const QString& text, const QFont& font) const
    {
        return QFontMetricsF(font, &writer_).horizontalAdvance(text) / scale_;
    }

    // The text on one line, never broken: drawn smaller when the box is short of its width.
    void drawLine(QPainter& painter, const QString& text, const QFont& font, const QRectF& box,
                  Qt::Alignment horizontal) const
    {
        // Measured with the nominal font, before the device correction, because box and text width
        // have to be in the same points.
        const double needed = textWidth(text, font);
        QFont painted = font;
        // The size shrinks in proportion: an 11 pt text that needs 60 points in a box of 48 is
        // painted at 11 * 48 / 60 = 8.8 pt. The second test rules out a division by zero.
        if (needed > box.width() && needed > 0) {
            painted.setPointSizeF(font.pointSizeF() * box.width() / needed);
        }
        // Applied after the fitting, as it corrects for the device and must not influence whether
        // the text fits.
        painted.setPointSizeF(painted.pointSizeF() * fontScale_);
        painter.setFont(painted);
        painter.setPen(Qt::black);
        painter.drawText(device(QRectF(box.left(), box.top(), box.width(), lineHeight(font))),
                         int(horizontal | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), text);
    }

    // The text wrapped to the box's width from the box's top.
    void drawText(QPainter& painter, const QString& text, const QFont& font, const QRectF& box,
                  Qt::Alignment horizontal = Qt::AlignLeft) const
    {
        const double step = lineHeight(font);
        QFont painted = font;
        painted.setPointSizeF(font.pointSizeF() * fontScale_);
        painter.setFont(painted);
        painter.setPen(Qt::black);
        double top = box.top();
        // Broken with the nominal font, not the painted one, so the lines are those textHeight
        // counted whatever device is painted on.
        for (const QString& line : lines(text, font, box.width())) {
            // Drawn as a single unclipped line, so the painter neither wraps the piece again nor
            // cuts off what reaches past the box by a rounding difference.
            painter.drawText(device(QRectF(box.left(), top, box.width(), step)),
                             int(horizontal | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), line);
            top += step;
        }
    }

    void fill(QPainter& painter, const QRectF& box, const QColor& color) const
    {
        painter.fillRect(device(box), color);
    }

private:
    // Converts points to the writer's pixels, the unit painters are given here. On a printer the
    // painter's own transform takes it from there.
    [[nodiscard]] QRectF device(const QRectF& box) const
    {
        return QRectF(box.left() * scale_, box.top() * scale_, box.width() * scale_, box.height() * scale_);
    }

    QPdfWriter& writer_;
    DocumentTheme theme_;
    double scale_;
    double fontScale_;
};

// A piece of the body that is never split over two pages. A spacer is dropped at the top
// of a page and where it would not fit.
struct Block {
    double height = 0;
    // Called once the pages are settled, with the block's top in points. The functions made below
    // capture the OrderSheet's this pointer, so they may run only while that object lives.
    std::function<void(QPainter&, double top)> paint;
    bool spacer = false;
};

// The paint function is left empty and calling it would throw. That holds together because
// paginate does not put spacers on a page.
Block space(double height)
{
    return Block{height, {}, true};
}

// Points into the body vector rather than copying the block, so the vector must not grow or be
// destroyed while the pages are in use.
struct PlacedBlock {
    const Block* block;
    double top;
};

// The document of one order; everything it reads is its own copy.
class OrderSheet {
public:
    // The four arguments are kept by reference and must outlive this object; in the jobs below the
    // order and profile are the copies captured by the worker's lambda. An order without a number
    // is titled with 0.
    OrderSheet(Sheet& sheet, const AppLocalizations& texts, const Order& order, const WorkspaceProfile& profile)
        : sheet_(sheet), texts_(texts), order_(order), profile_(profile),
          title_(texts.orderDocumentTitle(order.number.value_or(0)))
    {
    }

    [[nodiscard]] const QString& title() const { return title_; }

    // Paints every page; newPage starts the next one.
    void draw(QPainter& painter, const std::function<bool()>& newPage)
    {
        // Blocks are appended in reading order with their heights already measured. The vector is
        // complete before paginate takes addresses into it.
        std::vector<Block> body;
        body.push_back(parties());
        body.push_back(space(16));
        body.push_back(titleLine());
        body.push_back(space(16));
        itemsTable(body);
        body.push_back(space(24));
        body.push_back(divider());
        agreement(body);

        const double top = headerHeight();
        // The body's lower limit is also where the footer's area starts, so the same value goes to
        // paginate and to footer.
        const double bottom = sheet_.height() - footerHeight();
        const QList<QList<PlacedBlock>> pages = paginate(body, top, bottom);

        for (qsizetype index = 0; index < pages.size(); ++index) {
            // The first page is already open when the painter begins, so a page is requested just
            // from the second one on. A refusal stops the job instead of painting over the
            // previous page.
            if (index > 0 && !newPage()) {
                throw std::runtime_error("новая страница не добавилась");
            }
            header(painter);
            footer(painter, bottom, int(index) + 1, int(pages.size()));
            for (const PlacedBlock& placed : pages.at(index)) {
                placed.block->paint(painter, placed.top);
            }
        }
    }

private:
    // Takes blocks in order and opens a page when the next one would pass the bottom. With top 60
    // and bottom 700, a block of 20 at y 690 would end at 710 and goes to y 60 of a new page. The
    // 0.001 tolerance keeps rounding in the summed heights from pushing out a block that fits
    // exactly.
    static QList<QList<PlacedBlock>> paginate(const std::vector<Block>& body, double top, double bottom)
    {
        // Starts with one page, so even an empty body would give a page with header and footer.
        QList<QList<PlacedBlock>> pages(1);
        double y = top;
        bool atPageTop = true;
        const auto newPage = [&] {
            pages.append(QList<PlacedBlock>());
            y = top;
            atPageTop = true;
        };
        for (const Block& block : body) {
            if (block.spacer) {
                // A spacer past the bottom only pushes the next block over; with none, no page is added.
                if (!atPageTop) {
                    y += block.height;
                }
                continue;
            }
            // A block taller than a page gets a page of its own and runs over its bottom.
            if (y + block.height > bottom + 0.001 && !atPageTop) {
                // Skipped at the top of a page, where a new page would offer no more room; without
                // that condition a block taller than the page would leave an empty page before it.
                newPage();
            }
            pages.last().append(PlacedBlock{&block, y});
            y += block.height;
            atPageTop = false;
        }
        return pages;
    }

    [[nodiscard]] QString headerRightText() const
    {
        // The phone is optional and joins the address after a comma only when it has text.
        QString text = profile_.companyAddress;
        if (profile_.companyPhone && !profile_.companyPhone->isEmpty()) {
            text += QStringLiteral(", ") + *profile_.companyPhone;
        }
        return text;
    }

    [[nodiscard]] double headerRowHeight() const
    {
        // Two equal halves with a gap of 16; header computes the same split, and both must change
        // together or the reserved height no longer matches the painted one.
        const double half = (sheet_.width() - 16) / 2;
        return std::max(sheet_.textHeight(profile_.companyName, sheet_.font(16, true), half),
                        sheet_.textHeight(headerRightText(), sheet_.font(baseSize), half));
    }

    // The row, then 6 of space, a rule of 2 and 16 before the body. The 6 and 2 repeat the rule's
    // position in header.
    [[nodiscard]] double headerHeight() const { return headerRowHeight() + 6 + 2 + 16; }

    // Mirrors the offsets in footer: 16 of space, a rule of 2, 6 of space and one line of text for
    // the title and page counter.
    [[nodiscard]] double footerHeight() const { return 16 + 2 + 6 + sheet_.lineHeight(sheet_.font(baseSize)); }

    void header(QPainter& painter) const
    {
        const double half = (sheet_.width() - 16) / 2;
        const double row = headerRowHeight();
        const QFont nameFont = sheet_.font(16, true);
        const QFont addressFont = sheet_.font(baseSize);
        // Both texts stand on the row's lower edge: if the name is 20 high and the address 45, the
        // row is 45 and the name starts at 25.
        const double nameHeight = sheet_.textHeight(profile_.companyName, nameFont, half);
        const double addressHeight = sheet_.textHeight(headerRightText(), addressFont, half);
        sheet_.drawText(painter, profile_.companyName, nameFont, QRectF(0, row - nameHeight, half, nameHeight));
        sheet_.drawText(painter, headerRightText(), addressFont,
                        QRectF(half + 16, row - addressHeight, half, addressHeight), Qt::AlignRight);
        sheet_.fill(painter, QRectF(0, row + 6, sheet_.width(), 2), ruleGrey);
    }

    void footer(QPainter& painter, double top, int page, int pages) const
    {
        // The page total comes from the finished pagination, and page counts from 1. The title and
        // the counter each have half of the width.
        const QFont font = sheet_.font(baseSize);
        const double rowTop = top + 16 + 2 + 6;
        const double half = sheet_.width() / 2;
        sheet_.fill(painter, QRectF(0, top + 16, sheet_.width(), 2), ruleGrey);
        sheet_.drawText(painter, title_, font, QRectF(0, rowTop, half, sheet_.lineHeight(font)));
        sheet_.drawText(painter, texts_.orderDocumentPageCounter(page, pages), font,
                        QRectF(half, rowTop, half, sheet_.lineHeight(font)), Qt::AlignRight);
    }

    // A column block: its title over a thin rule, then its lines.
    struct BlockLine {
        // Without a label the value takes the block's full width; with one, the label gets a
        // column of 90 points and the value the rest.
        std::optional<QString> label;
        QString value;
    };

    [[nodiscard]] double blockHeight(const QList<BlockLine>& lines, double width) const
    {
        // The heading's line, a gap of 3, a rule of 1 and a gap of 5. paintBlock advances by the
        // same amounts, so a change here has to be made there too.
        double height = sheet_.lineHeight(sheet_.font(baseSize)) + 3 + 1 + 5;
        for (const BlockLine& line : lines) {
            height += lineHeight(line, width);
        }
        return height;
    }

    // The taller of label and value decides, since either may wrap. In a column of 245.5 points a
    // labelled value has 155.5 to wrap in.
    [[nodiscard]] double lineHeight(const BlockLine& line, double width) const
    {
        if (!line.label) {
            return sheet_.textHeight(line.value, sheet_.font(baseSize), width);
        }
        return std::max(sheet_.textHeight(*line.label, sheet_.font(9), 90),
                        sheet_.textHeight(line.value, sheet_.font(baseSize), width - 90));
    }

    void paintBlock(QPainter& painter, const QString& heading, const QList<BlockLine>& lines, double left,
                    double top, double width) const
    {
        const QFont font = sheet_.font(baseSize);
        const double headingHeight = sheet_.lineHeight(font);
        sheet_.drawText(painter, heading, font, QRectF(left, top, width, headingHeight));
        double y = top + headingHeight + 3;
        sheet_.fill(painter, QRectF(left, y, width, 1), ruleGrey);
        y += 1 + 5;
        for (const BlockLine& line : lines) {
            // The same measurement as in blockHeight, so the last line ends at the height reserved
            // for the block.
            const double height = lineHeight(line, width);
            if (line.label) {
                sheet_.drawText(painter, *line.label, sheet_.font(9), QRectF(left, y, 90, height));
                sheet_.drawText(painter, line.value, font, QRectF(left + 90, y, width - 90, height));
            } else {
                sheet_.drawText(painter, line.value, font, QRectF(left, y, width, height));
            }
            y += height;
        }
    }

    [[nodiscard]] QList<BlockLine> vehicleLines() const
    {
        const Vehicle& vehicle = order_.vehicle;
        // Brand with model and the plate are listed even when empty. The remaining rows appear
        // only when set, and the text ones among them only when not empty, so the block's height
        // varies with the order.
        QList<BlockLine> lines{{texts_.orderDocumentBrandModel(), vehicle.title()},
                               {texts_.orderDocumentPlate(), vehicle.plate}};
        const auto addPresent = [&lines](const QString& label, const std::optional<QString>& value) {
            if (value && !value->isEmpty()) {
                lines.append({label, *value});
            }
        };
        addPresent(texts_.orderDocumentVin(), vehicle.vin);
        if (vehicle.year) {
            lines.append({texts_.orderDocumentYear(), QString::number(*vehicle.year)});
        }
        addPresent(texts_.orderDocumentEngine(), vehicle.engine);
        addPresent(texts_.orderDocumentEnginePower(), vehicle.enginePower);
        if (order_.mileage) {
            lines.append({texts_.orderDocumentMileage(), texts_.orderDocumentMileageValue(*order_.mileage)});
        }
        return lines;
    }

    [[nodiscard]] Block parties() const
    {
        // Two columns with 24 between them. They form one block of the taller one's height, so
        // client and vehicle stay side by side on one page.
        const double column = (sheet_.width() - 24) / 2;
        const QList<BlockLine> client{{std::nullopt, order_.client.name}, {std::nullopt, order_.client.phone}};
        const QList<BlockLine> vehicle = vehicleLines();
        const double height = std::max(blockHeight(client, column), blockHeight(vehicle, column));
        // The line lists are captured by value because the block is painted after this method has
        // returned.
        return Block{height, [this, column, client, vehicle](QPainter& painter, double top) {
                         paintBlock(painter, texts_.orderDocumentClient(), client, 0, top, column);
                         paintBlock(painter, texts_.orderDocumentVehicle(), vehicle, column + 24, top, column);
                     }};
    }

    [[nodiscard]] Block titleLine() const
    {
        const QFont titleFont = sheet_.font(13, true);
        const QFont dateFont = sheet_.font(baseSize);
        // Converted to local time before the date is taken: an order created at 22:30 UTC shows
        // the next day where the clock is three hours ahead.
        const QString date = texts_.orderDocumentDate() + QStringLiteral(": ") +
                             formatAppDate(order_.createdAt.toLocalTime().date(), texts_.localeName());
        const double half = sheet_.width() / 2;
        const double titleHeight = sheet_.textHeight(title_, titleFont, half);
        const double dateHeight = sheet_.textHeight(date, dateFont, half);
        const double height = std::max(titleHeight, dateHeight);
        // The lower of the two texts is centred against the taller: with heights of 30 and 15, the
        // date starts 7.5 below the block's top. Fonts and heights are copied, as painting comes
        // later.
        return Block{height, [=, this](QPainter& painter, double top) {
                         sheet_.drawText(painter, title_, titleFont,
                                         QRectF(0, top + (height - titleHeight) / 2, half, titleHeight));
                         sheet_.drawText(painter, date, dateFont,
                                         QRectF(half, top + (height - dateHeight) / 2, half, dateHeight),
                                         Qt::AlignRight);
                     }};
    }

    struct RowStyle {
        // Unset means that no background is painted at all.
        std::optional<QColor> background;
        double fontSize = 11;
        bool hasBorder = false;
        bool isBold = false;
    };

    struct TableRow {
        QStringList cells;
        RowStyle style;
        // True when the cells from the third on are amounts that must stay on one line. The
        // heading sets it to false, so its texts wrap and do not widen the columns.
        bool figures = true;
    };

    // The position, the title and the four amount columns. An amount column is widened to its
    // widest figure, so no amount breaks over two lines; the title gives up the room, down to
    // two shares of the flexible width, below which the widest figures are drawn smaller.
    [[nodiscard]] QList<double> columnWidths(const QList<TableRow>& rows) const
    {
        // The position has a fixed 24; the rest is seven shares, three for the title and one for
        // each amount. At a sheet width of 515 a share is about 70.1. An amount 100 wide raises
        // its column to 108, and the title drops from 210.4 to 172.6.
        const double flex = (sheet_.width() - 24) / 7;
        QList<double> widths{24, flex * 3, flex, flex, flex, flex};
        for (const auto& [cells, style, figures] : rows) {
            if (!figures) {
                continue;
            }
            const QFont font = sheet_.font(style.fontSize, style.isBold);
            for (qsizetype i = 2; i < cells.size() && i < widths.size(); ++i) {
                // The 8 is the cell's side padding, 4 left and 4 right, which row subtracts again.
                // Rounding up keeps a figure from missing its box by a fraction of a point.
                widths[i] = std::max(widths[i], std::ceil(sheet_.textWidth(cells.at(i), font)) + 8);
            }
        }
        double amounts = 0;
        for (qsizetype i = 2; i < widths.size(); ++i) {
            amounts += widths[i];
        }
        // Five of the seven shares are the most the amounts may take together, which leaves the
        // title its two.
        const double room = flex * 5;
        if (amounts > room) {
            for (qsizetype i = 2; i < widths.size(); ++i) {
                // Shrinks the four columns by one factor: amounts of 420 against a room of 350.7
                // become 0.835 of their width. drawLine then reduces the figures that no longer
                // fit.
                widths[i] *= room / amounts;
            }
            amounts = room;
        }
        // The title takes what remains, so the six widths add up to the sheet's width whether or
        // not the amounts were cut down.
        widths[1] = flex * 7 - amounts;
        return widths;
    }

    // A row of figures keeps each amount on one line; the heading's texts wrap like the title.
    [[nodiscard]] Block row(const TableRow& content, const QList<double>& widths) const
    {
        // Copied so that the paint function does not depend on the caller's list of rows, which is
        // gone by the time the pages are painted.
        const QStringList cells = content.cells;
        const RowStyle style = content.style;
        const bool figures = content.figures;
        const QFont font = sheet_.font(style.fontSize, style.isBold);
        // In a row of figures just the position and the title can add lines; the amounts stay on
        // one line and do not affect the height.
        const qsizetype wrapped = figures ? 2 : cells.size();
        double textHeight = sheet_.lineHeight(font);
        for (qsizetype i = 0; i < wrapped && i < cells.size(); ++i) {
            textHeight = std::max(textHeight, sheet_.textHeight(cells.at(i), font, widths.at(i) - 8));
        }
        // Three points of padding above and three below, taken off again where the cell's box is
        // made.
        const double height = textHeight + 6;
        return Block{height, [this, cells, style, figures, widths, font, height](QPainter& painter, double top) {
                         if (style.background) {
                             sheet_.fill(painter, QRectF(0, top, sheet_.width(), height), *style.background);
                         }
                         double left = 0;
                         for (qsizetype i = 0; i < cells.size(); ++i) {
                             const QRectF box(left + 4, top + 3, widths.at(i) - 8, height - 6);
                             // The title column is aligned left and the others right, in the
                             // heading as well, so headings stand over their figures.
                             const Qt::Alignment align = i == 1 ? Qt::AlignLeft : Qt::AlignRight;
                             if (figures && i >= 2) {
                                 sheet_.drawLine(painter, cells.at(i), font, box, align);
                             } else {
                                 sheet_.drawText(painter, cells.at(i), font, box, align);
                             }
                             left += widths.at(i);
                         }
                         if (style.hasBorder) {
                             // Lies in the row's own last half point, so it needs no extra height
                             // and the next row does not cover it.
                             sheet_.fill(painter, QRectF(0, top + height - 0.5, sheet_.width(), 0.5), ruleGrey);
                         }
                     }};
    }

    void itemsTable(std::vector<Block>& body) const
    {
        QList<TableRow> rows;
        // The heading is an ordinary block, so it is not repeated when the table continues on
        // another page.
        rows.append({{QStringLiteral("#"), texts_.orderDocumentWorkColumn(), texts_.orderDocumentWorkPriceColumn(),
                      texts_.orderDocumentPartPriceColumn(), texts_.orderDocumentNetColumn(),
                      texts_.orderDocumentGrossColumn()},
                     RowStyle{headingFill, 9, false, true}, false});
        qint64 position = 0;
        for (const OrderItem& item : order_.items) {
            // The net amount is derived once, from work and parts combined, not from the two
            // separately.
            const qint64 gross = item.workGross + item.partGross;
            rows.append({{QString::number(++position), item.title, formatMoney(item.workGross),
                          formatMoney(item.partGross), formatMoney(netFromGross(gross, order_.vatBasisPoints)),
                          formatMoney(gross)},
                         RowStyle{std::nullopt, 11, true, false}, true});
        }
        // With both discounts at zero this is the undiscounted total, printed whether or not a
        // discounted row follows.
        const OrderTotals plain = calculateOrderTotals(0, order_.items, order_.vatBasisPoints, 0);
        rows.append({{QString(), texts_.orderDocumentTotalRow(), formatMoney(plain.workGross),
                      formatMoney(plain.partsGross), formatMoney(plain.totalNet), formatMoney(plain.totalGross)},
                     RowStyle{std::nullopt, 11, false, true}, true});
        const qint64 parts = order_.discountPercent;
        const qint64 work = order_.workDiscountPercent;
        if (parts > 0 || work > 0) {
            // The argument order matters: the parts discount comes first and the work discount
            // last, while the text for both discounts takes work first. Swapping two integers here
            // would compile and give wrong amounts.
            const OrderTotals discounted =
                calculateOrderTotals(parts, order_.items, order_.vatBasisPoints, work);
            // The label names the discounts in force: 10 for parts and 0 for work gives the parts
            // text, and both above zero the combined one.
            const QString label = parts > 0 && work > 0 ? texts_.orderDocumentBothDiscounts(work, parts)
                                  : work > 0            ? texts_.orderDocumentWorkDiscount(work)
                                                        : texts_.orderDocumentPartsDiscount(parts);
            rows.append({{QString(), label, formatMoney(discounted.workAfterDiscount),
                          formatMoney(discounted.partsAfterDiscount), formatMoney(discounted.totalNet),
                          formatMoney(discounted.totalGross)},
                         RowStyle{std::nullopt, 11, false, true}, true});
        }
        // Computed after the last row is added, because the totals usually hold the widest figures
        // and one set of widths must serve the whole table.
        const QList<double> widths = columnWidths(rows);
        for (const TableRow& content : rows) {
            body.push_back(row(content, widths));
        }
    }

    [[nodiscard]] Block divider() const
    {
        return Block{16, [this](QPainter& painter, double top) {
                         // The rule of 1 starts at 7.5, the middle of the block's 16 points.
                         sheet_.fill(painter, QRectF(0, top + 7.5, sheet_.width(), 1), ruleGrey);
                     }};
    }

    // One block per line, so a long agreement continues on the next page.
    void textLines(std::vector<Block>& body, const QString& text, const QFont& font) const
    {
        const double height = sheet_.lineHeight(font);
        // Broken at the full sheet width, the same width the block later draws in, so a line of
        // one block stays one line.
        for (const QString& line : sheet_.lines(text, font, sheet_.width())) {
            body.push_back(Block{height, [this, line, font, height](QPainter& painter, double top) {
                                     sheet_.drawText(painter, line, font, QRectF(0, top, sheet_.width(), height));
                                 }});
        }
    }

    void agreement(std::vector<Block>& body) const
    {
        const OrderAgreement agreement = OrderAgreement::of(profile_);
        // An empty title leaves out its spacers too; the paragraphs are added either way. A spacer
        // after the last paragraph adds no page.
        if (!agreement.title.isEmpty()) {
            body.push_back(space(8));
            textLines(body, agreement.title, sheet_.font(8, true));
            body.push_back(space(4));
        }
        for (const QString& paragraph : agreement.paragraphs) {
            textLines(body, paragraph, sheet_.font(8));
            body.push_back(space(4));
        }
    }

    Sheet& sheet_;
    const AppLocalizations& texts_;
    const Order& order_;
    const WorkspaceProfile& profile_;
    QString title_;
};

// Dots per inch. Also used in printDocument to turn the writer's pixels back into points, so it
// must be the resolution the writer really has.
constexpr int writerResolution = 1200;

// Must run before a Sheet is made, which fixes its scale then, and before painting begins.
// Building and printing share it, which is what gives both the same content area and line breaks.
void setUpWriter(QPdfWriter& writer)
{
    writer.setResolution(writerResolution);
    if (!writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(pageMargin, pageMargin, pageMargin, pageMargin),
                                          QPageLayout::Point))) {
        throw std::runtime_error("формат страницы A4 не принят");
    }
}

QByteArray buildPdf(const DocumentTheme& theme, const AppLocalizations& texts, const Order& order,
                    const WorkspaceProfile& profile)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter and then the writer before the buffer is read, so the
        // bytes taken below are complete.
        QPdfWriter writer(&buffer);
        setUpWriter(writer);
        Sheet sheet(writer, theme);
        OrderSheet document(sheet, texts, order, profile);
        writer.setTitle(document.title());
        QPainter painter;
        if (!painter.begin(&writer)) {
            throw std::runtime_error("рисование на PDF не началось");
        }
        document.draw(painter, [&writer] { return writer.newPage(); });
        // Ended explicitly because the destructor could not report a failure to finish the file.
        if (!painter.end()) {
            throw std::runtime_error("PDF не записался");
        }
    }
    if (buffer.data().isEmpty()) {
        throw std::runtime_error("PDF пуст");
    }
    return buffer.data();
}

// The PDF's layout on the printer: measured on a PDF writer as the file is, painted through a
// transform from the writer's pixels to the printer's. An A4 page fits other paper scaled
// down as a whole, centred.
void printDocument(const DocumentTheme& theme, const AppLocalizations& texts, const Order& order,
                   const WorkspaceProfile& profile, QPrinter& printer)
{
    QBuffer unused;
    unused.open(QIODevice::WriteOnly);
    // Serves as a measuring device only: no painter is begun on it, and its buffer is not read.
    QPdfWriter writer(&unused);
    setUpWriter(writer);
    Sheet sheet(writer, theme);
    OrderSheet document(sheet, texts, order, profile);

    // Puts the painter's origin at the paper's corner instead of the printable area's. The
    // transform below counts on this, as it adds the page margin itself.
    printer.setFullPage(true);
    // A name the caller has already given the print job is kept.
    if (printer.docName().isEmpty()) {
        printer.setDocName(document.title());
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw std::runtime_error("печать не началась");
    }
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const double perPoint = printer.resolution() / 72.0;
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    // The 1.0 prevents enlarging. On Letter, 612 by 792 points, the factors are 1.029 and 0.941,
    // so the page is scaled by 0.941 and centred with about 26 points left on either side.
    const double fit = std::min({1.0, paper.width() / perPoint / a4.width(), paper.height() / perPoint / a4.height()});
    QTransform toPrinter;
    // A point passes through these steps from last to first: writer pixels to points, plus the
    // margin, to scaled printer pixels, then centred. On A4 at 600 dpi the content's origin lands
    // at 40 * 600 / 72 = 333.3 pixels. Reordering the calls would scale the offsets wrongly.
    toPrinter.translate((paper.width() - a4.width() * fit * perPoint) / 2,
                        (paper.height() - a4.height() * fit * perPoint) / 2);
    toPrinter.scale(fit * perPoint, fit * perPoint);
    toPrinter.translate(pageMargin, pageMargin);
    toPrinter.scale(72.0 / writerResolution, 72.0 / writerResolution);
    painter.setTransform(toPrinter);
    // Point sizes are resolved with the printer's resolution before the transform applies. At 600
    // dpi the factor is 1200 / 600 = 2, so 12 pt is set as 24 pt and gives the 200 pixels it has
    // on the writer.
    sheet.paintAt(printer.resolution());
    document.draw(painter, [&printer] { return printer.newPage(); });
    // The printer's state is checked as well, so an error it reports still fails the job when the
    // painter ended normally.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        throw std::runtime_error("печать не завершилась");
    }
}

// Programming errors pass as they are; everything else is a storage failure.
template <class F>
auto asStorageFailure(F&& step)
{
    // Returns whatever the step returns, including nothing. The handler for logic errors has to
    // come first, since the general one would take them too.
    try {
        return step();
    } catch (const std::logic_error&) {
        throw;
    } catch (...) {
        throw StorageFailure(failurePrefix + exceptionText(std::current_exception()));
    }
}

}  // namespace

LocalOrderDocuments::LocalOrderDocuments(DocumentFontAssets fonts)
    : fonts_(std::move(fonts)), worker_(std::make_unique<QThreadPool>())
{
    // A single thread, so jobs given to this pool run one at a time.
    worker_->setMaxThreadCount(1);
}

// Destroying the pool waits for its jobs, so this can block until a build or print in progress is
// done.
LocalOrderDocuments::~LocalOrderDocuments() = default;

QFuture<QByteArray> LocalOrderDocuments::buildOrderPdf(const AppLocalizations& texts, const Order& order,
                                                       const WorkspaceProfile& profile)
{
    DocumentTheme theme;
    try {
        // Runs before the job is queued. A font failure is returned as a failed future, so callers
        // get it the same way as a failure on the worker.
        theme = asStorageFailure([this] {
            return DocumentTheme{loadFontFamily(fonts_.regular), loadFontFamily(fonts_.bold)};
        });
    } catch (...) {
        return failedFuture<QByteArray>(std::current_exception());
    }
    // The catalogue is one of three immutable instances that live as long as the program.
    return runOnWorker(
        [theme, texts = &texts, order, profile] {
            // Capturing by reference is enough here, because the step runs within this call. The
            // outer lambda holds the order and profile as copies, so the caller may change its own
            // at once.
            return asStorageFailure([&] { return buildPdf(theme, *texts, order, profile); });
        },
        worker_.get());
}

// The printer must not be null, as the job dereferences it. The caller shares it with the worker
// and should leave it alone until the future has finished.
QFuture<void> LocalOrderDocuments::printOrder(const AppLocalizations& texts, const Order& order,
                                              const WorkspaceProfile& profile, std::shared_ptr<QPrinter> printer)
{
    DocumentTheme theme;
    try {
        theme = asStorageFailure([this] {
            return DocumentTheme{loadFontFamily(fonts_.regular), loadFontFamily(fonts_.bold)};
        });
    } catch (...) {
        return failedFuture<void>(std::current_exception());
    }
    // Qt paints on a printer off the UI thread; the job holds the printer until it ends.
    return runOnWorker(
        [theme, texts = &texts, order, profile, printer = std::move(printer)] {
            asStorageFailure([&] { printDocument(theme, *texts, order, profile, *printer); });
        },
        worker_.get());
}
