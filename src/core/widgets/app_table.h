#pragma once

#include <QString>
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

// A one-line column heading, cut with an ellipsis when the column is too narrow.
class AppTableHeading final : public QWidget {
    Q_OBJECT
public:
    explicit AppTableHeading(const QString& label, Qt::Alignment textAlign = Qt::AlignLeft, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    [[nodiscard]] QString label() const { return label_; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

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
