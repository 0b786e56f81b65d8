/*
 * Compares two identical pages of controls: one built under the old theme and carried through an
 * animated switch, the other built after it. If a control kept anything from the old theme, its
 * palette or its picture would differ from that of its counterpart. Both directions between
 * graphite and night are tried.
 */
#include "app/theme/app_theme.h"
#include "app/theme/app_theme_transition.h"
#include "support/wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A page of the controls every screen uses, one of them inside a scroll area as settings are.
struct Controls {
    QWidget window;
    // Keeps the controls in a fixed order, so that the same index means the same control on two
    // pages.
    QList<QWidget*> all;

    Controls()
    {
        auto* layout = new QVBoxLayout(&window);
        auto* area = new QScrollArea(&window);
        // Created without a parent, because the scroll area takes ownership in setWidget.
        auto* content = new QWidget;
        auto* inner = new QVBoxLayout(content);
        auto* box = new QCheckBox(QStringLiteral("Przypominaj o tworzeniu kopii zapasowej"), content);
        box->setChecked(true);
        inner->addWidget(box);
        area->setWidget(content);
        area->setWidgetResizable(true);
        layout->addWidget(area);
        auto* unticked = new QCheckBox(QStringLiteral("Sprawdzaj wersję automatycznie"), &window);
        auto* combo = new QComboBox(&window);
        combo->addItem(QStringLiteral("Noc"));
        auto* field = new QLineEdit(QStringLiteral("tekst"), &window);
        auto* button = new QPushButton(QStringLiteral("Zapisz"), &window);
        for (QWidget* control : QList<QWidget*>{unticked, combo, field, button}) {
            layout->addWidget(control);
        }
        all = {box, unticked, combo, field, button};
        window.resize(420, 360);
        // Shown and processed here, so the controls have taken on the theme then in effect before
        // the caller changes it.
        window.show();
        QApplication::processEvents();
    }
};

void switchTo(AppThemeName theme)
{
    AppThemeTransition transition;
    transition.start(theme);
    // ASSERT_TRUE returns from the function it stands in, which therefore has to be void.
    ASSERT_TRUE(waitUntil([&] { return !transition.isRunning(); }, 2000));
    QApplication::processEvents();
}

// After a theme switch each control shows what it shows when built under the new theme.
TEST(ThemeInPlace, ControlsTakeTheNewThemeAfterASwitch)
{
    const QPalette::ColorRole roles[] = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
        QPalette::Base, QPalette::Button, QPalette::Window, QPalette::Highlight};
    for (AppThemeName from : {AppThemeName::graphite, AppThemeName::night}) {
        const AppThemeName to = from == AppThemeName::graphite ? AppThemeName::night : AppThemeName::graphite;
        applyAppTheme(from);
        // The order matters: this page must exist before the switch and the other one only after
        // it, or both would be built under the same theme.
        Controls switched;
        switchTo(to);
        Controls fresh;
        for (int i = 0; i < switched.all.size(); ++i) {
            QWidget* a = switched.all[i];
            QWidget* b = fresh.all[i];
            SCOPED_TRACE(std::string(a->metaObject()->className()) + " to " + std::to_string(static_cast<int>(to)));
            // Disabled colours are compared too, although no control on the page is disabled and
            // the pictures could not show a difference there.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
                for (QPalette::ColorRole role : roles) {
                    EXPECT_EQ(a->palette().color(group, role).name().toStdString(),
                        b->palette().color(group, role).name().toStdString())
                        << "group " << group << " role " << role;
                }
            }
            // The picture also covers what the style sheet draws, which the palette roles do not
            // reveal.
            EXPECT_EQ(a->grab().toImage(), b->grab().toImage());
        }
    }
    applyAppTheme(AppThemeName::graphite);
}

}  // namespace
