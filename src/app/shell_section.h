#pragma once

#include "features/tour/domain/tour_step_id.h"

#include <QColor>
#include <QString>

#include <vector>

class AppLocalizations;
class QPainter;
class QRectF;

// What the menus show of a section: its icons (by name, drawn in the colour the menu needs),
// its label and the tour step of its entry. Section number = branch number.
struct ShellSection {
    QString icon;
    QString label;
    QString selectedIcon;
    TourStepId tourStep;
};

// The six sections, in menu order, labelled in the given language.
[[nodiscard]] std::vector<ShellSection> shellSections(const AppLocalizations& texts);

// Draws a section's icon centred in the square: the font's outline glyph when it has one for an
// unselected entry, else the filled glyph.
void paintSectionIcon(QPainter& painter, const QRectF& square, const QString& icon, const QColor& color);
