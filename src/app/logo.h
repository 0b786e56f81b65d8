#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

class QPainter;
class QRectF;

// Paints the product's mark (an open ring, the monogram and a dot) into a square canvas,
// drawn in a 100 by 100 design square scaled to the canvas.
struct LogoMarkPainter final {
    QColor strokeColor;
    QColor dotColor;

    void paint(QPainter& painter, const QRectF& canvas) const;
    [[nodiscard]] bool shouldRepaint(const LogoMarkPainter& previous) const;

    // Sizes in canvas units for a canvas of the given side.
    [[nodiscard]] static double strokeWidth(double side);
    [[nodiscard]] static double dotRadius(double side);
};

// The program's icon for its windows and the task switcher: the mark as the side menu shows
// it, on a tile of graphite's navigation background, drawn once for each size from 16 to 256.
[[nodiscard]] QIcon appWindowIcon();

// The mark and the name "Zelbrin One". Takes its natural size and shrinks as a whole, keeping
// its proportions, when given less; it never grows.
class AppLogo final : public QWidget {
    Q_OBJECT

public:
    explicit AppLogo(QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    // The factor the logo is drawn at in its current size (at most 1).
    [[nodiscard]] double scale() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QSizeF naturalSize() const;

    LogoMarkPainter mark_;
};
