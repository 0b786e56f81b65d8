/*
 * Checks that wrapping a widget in a TourStep leaves its layout unchanged, and that tourTarget
 * finds the marker of a step that is visible at the moment. The layout tests build the same column
 * in two windows, once with the marker and once without, and compare the geometry the child ends
 * up with. The target test puts two markers of one step into a single window and switches which of
 * them is hidden.
 */
#include "features/tour/ui/tour_step.h"

#include "core/widgets/widget_test_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A column with a line field and a button, the button wrapped in a marker or not.
QRect buttonGeometryIn(QWidget* window, bool marked)
{
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QLineEdit());
    auto* button = new QPushButton(QStringLiteral("Nowy klient"));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The cast gives both branches one type: TourStep* and QPushButton* do not convert to each
    // other.
    layout->addWidget(marked ? static_cast<QWidget*>(new TourStep(TourStepId::clientsNew, button)) : button);
    QApplication::processEvents();
    // Inside a marker the button's own position is relative to the marker, so it is mapped to the
    // window to be comparable with the bare one.
    return {button->mapTo(window, QPoint(0, 0)), button->size()};
}

TEST(TourStep, MarkerKeepsItsChildsGeometry)
{
    auto plain = shownWindow({500, 400});
    auto marked = shownWindow({500, 400});
    EXPECT_EQ(buttonGeometryIn(marked.get(), true), buttonGeometryIn(plain.get(), false));
}

// A word-wrapped text of at most 520 px in a column.
QLabel* wrappedLabelIn(QWidget* window, bool marked)
{
    auto* layout = new QVBoxLayout(window);
    layout->addStretch(1);
    auto* label = new QLabel(QStringLiteral("Nie ma jeszcze żadnych pakietów usług. Dodaj pierwszy pakiet, "
                                            "aby szybciej wypełniać zamówienia. Pakiety można później zmieniać."));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setMaximumWidth(520);
    layout->addWidget(marked ? static_cast<QWidget*>(new TourStep(TourStepId::ordersList, label)) : label);
    layout->addStretch(1);
    return label;
}

TEST(TourStep, WrappedChildKeepsEveryLine)
{
    // At 260 and 420 the window is narrower than the label's 520 px limit and sets the wrapping;
    // at 900 the limit itself does.
    for (int width : {260, 420, 900}) {
        auto plain = shownWindow({width, 600});
        auto marked = shownWindow({width, 600});
        QLabel* plainLabel = wrappedLabelIn(plain.get(), false);
        QLabel* markedLabel = wrappedLabelIn(marked.get(), true);
        QApplication::processEvents();
        // heightForWidth is the height the wrapped text needs at the width it got; a smaller label
        // would cut off lines.
        EXPECT_GE(markedLabel->height(), markedLabel->heightForWidth(markedLabel->width())) << width;
        EXPECT_EQ(markedLabel->size(), plainLabel->size()) << width;
    }
}

TEST(TourStep, TargetIsTheVisibleMarkerOfTheStep)
{
    auto window = shownWindow();
    auto* layout = new QVBoxLayout(window.get());
    auto* emptyText = new TourStep(TourStepId::clientsList, new QLineEdit());
    auto* firstRow = new TourStep(TourStepId::clientsList, new QLineEdit());
    auto* other = new TourStep(TourStepId::clientsNew, new QPushButton());
    layout->addWidget(emptyText);
    layout->addWidget(firstRow);
    layout->addWidget(other);
    QApplication::processEvents();

    emptyText->hide();
    EXPECT_EQ(tourTarget(TourStepId::clientsList, window.get()), firstRow);
    firstRow->hide();
    emptyText->show();
    EXPECT_EQ(tourTarget(TourStepId::clientsList, window.get()), emptyText);
    EXPECT_EQ(tourTarget(TourStepId::clientsNew, window.get()), other);
    EXPECT_EQ(tourTarget(TourStepId::vehiclesNew, window.get()), nullptr);

    // With the visible marker gone only firstRow has this step, and it is still hidden, so the
    // lookup must give null rather than fall back to it.
    delete emptyText;
    EXPECT_EQ(tourTarget(TourStepId::clientsList, window.get()), nullptr) << "the other one is hidden";
}

} // namespace
