#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class HoverHighlight;

// The tinted band above a table's rows (column headings), below them (totals) or a group
// heading inside a list.
class AppTableBand final : public QWidget {
    Q_OBJECT
public:
    explicit AppTableBand(QWidget* child, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A column heading: one line where the column has room, wrapped between words where it has not
// (a cut word would hide what the column holds); only a single word wider than the column is
// cut with an ellipsis. Its layout gives it the height its lines need at its width.
class AppTableHeading final : public QWidget {
    Q_OBJECT
public:
    explicit AppTableHeading(const QString& label, Qt::Alignment textAlign = Qt::AlignLeft, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    [[nodiscard]] QString label() const { return label_; }
    // The lines drawn at the given width (the current width when none is given).
    [[nodiscard]] QStringList shownLines(int width = -1) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    Qt::Alignment align_;
};

// One table line: a rule above it, hover tint, and a tap callback when given.
class AppTableRow final : public QWidget {
    Q_OBJECT
public:
    explicit AppTableRow(QWidget* child, std::function<void()> onTap = {}, QWidget* parent = nullptr);

    [[nodiscard]] HoverHighlight* highlight() const { return highlight_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    HoverHighlight* highlight_;
    std::function<void()> onTap_;
    bool pressed_ = false;
};
