/*
 * Opens the list of an AppChoiceField under three themes with three sets of options and compares
 * the rectangle of each row with the visible part of the list. The theme belongs to the whole
 * application, so the test sets graphite again at the end.
 */
#include "app/theme/app_theme.h"
#include "core/widgets/app_choice_field.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// The open list shows every entry whole, under the program's style sheet, in every theme.
TEST(AppChoiceFieldPopup, ShowsEveryEntryWhole)
{
    const QList<QList<AppChoiceOption>> lists = {
        {{QStringLiteral("Grafit"), 0}, {QStringLiteral("Granat"), 1}, {QStringLiteral("Noc"), 2}},
        {{QStringLiteral("Polski"), 0}, {QStringLiteral("Русский"), 1}, {QStringLiteral("Українська"), 2}},
        {{QStringLiteral("Oczekuje"), 0}, {QStringLiteral("W trakcie"), 1}, {QStringLiteral("Gotowe"), 2},
            {QStringLiteral("W archiwum"), 3}},
    };
    for (AppThemeName theme : {AppThemeName::graphite, AppThemeName::navy, AppThemeName::night}) {
        applyAppTheme(theme);
        for (const QList<AppChoiceOption>& options : lists) {
            // A failure names the list by its last label.
            SCOPED_TRACE(options.last().label.toStdString());
            QWidget window;
            auto* field = new AppChoiceField(QStringLiteral("Wybór"), &window);
            field->setOptions(options);
            window.resize(400, 300);
            window.show();
            QApplication::processEvents();
            field->input()->showPopup();
            // Showing the popup can queue further layout work, so several rounds of events run
            // before the geometry is read.
            for (int settle = 0; settle < 3; ++settle) {
                QApplication::processEvents();
            }
            QAbstractItemView* list = field->input()->view();
            ASSERT_TRUE(list->isVisible());
            const QRect shown = list->viewport()->rect();
            for (int row = 0; row < options.size(); ++row) {
                // visualRect and the viewport's rect use the same coordinates, so a row that is
                // cut off or needs scrolling sticks out at the top or bottom.
                const QRect entry = list->visualRect(list->model()->index(row, 0));
                EXPECT_GE(entry.top(), shown.top()) << row;
                EXPECT_LE(entry.bottom(), shown.bottom()) << row;
            }
            field->input()->hidePopup();
        }
    }
    applyAppTheme(AppThemeName::graphite);
}

}  // namespace
