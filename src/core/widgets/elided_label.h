#pragma once

#include "app/theme/app_palette.h"

#include <QFont>
#include <QString>
#include <QWidget>

// Plain text wrapped at word boundaries onto at most maxLines lines (1: one line); what does
// not fit ends the last line with an ellipsis, and the whole text becomes the tooltip. The
// colour follows a theme change. Only the first few thousand characters are ever laid out.
class ElidedLabel final : public QWidget {
    Q_OBJECT
public:
    using ColorRole = QColor AppPalette::*;

    ElidedLabel(const QString& text, const QFont& font, ColorRole role, int maxLines = 1, QWidget* parent = nullptr);

    void setText(const QString& text);
    [[nodiscard]] const QString& text() const { return text_; }
    void setMaxLines(int maxLines);
    [[nodiscard]] int maxLines() const { return maxLines_; }
    void setColorRole(ColorRole role);
    void setAlignment(Qt::Alignment alignment);

    // The lines as drawn at the current width; the last one may end in an ellipsis.
    [[nodiscard]] QStringList shownLines() const { return layoutFor(width()).lines; }
    [[nodiscard]] bool isElided() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Layout {
        QStringList lines;
        bool elided = false;
    };
    [[nodiscard]] Layout layoutFor(int width) const;
    void textChanged();

    QString text_;
    // The start of the text that is laid out; a longer text always ends in an ellipsis.
    QString shaped_;
    bool cut_ = false;
    ColorRole role_;
    int maxLines_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
};
