#pragma once

#include "app/theme/app_palette.h"

#include <QFont>
#include <QString>
#include <QWidget>

// Plain text on one line, drawn smaller when its width is short of the text's, never cut.
class FittedLabel final : public QWidget {
    Q_OBJECT
public:
    using ColorRole = QColor AppPalette::*;

    FittedLabel(const QString& text, const QFont& font, ColorRole role, QWidget* parent = nullptr);

    void setText(const QString& text);
    [[nodiscard]] const QString& text() const { return text_; }
    void setColorRole(ColorRole role);
    void setAlignment(Qt::Alignment alignment);

    // The factor the text is drawn with at the current width (1 when it fits).
    [[nodiscard]] double scale() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] int textWidth() const;

    QString text_;
    ColorRole role_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};
