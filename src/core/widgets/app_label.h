#pragma once

#include "app/theme/app_palette.h"

#include <QLabel>

// Plain text in one of the palette's colours; the colour follows a theme change.
class AppLabel final : public QLabel {
    Q_OBJECT
public:
    using ColorRole = QColor AppPalette::*;

    AppLabel(const QString& text, const QFont& font, ColorRole role, QWidget* parent = nullptr);

    void setColorRole(ColorRole role);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColor();

    ColorRole role_;
};
