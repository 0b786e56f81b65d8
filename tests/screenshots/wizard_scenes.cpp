// Scenes of the first-run wizard.
#include "screenshots/screenshot_scenes.h"

#include "app/theme/app_fonts.h"
#include "features/setup/ui/wizard_frame.h"

#include <QLabel>

namespace {

WizardFrame* frameAt(int current, bool busy)
{
    auto* frame = new WizardFrame;
    WizardNav nav;
    nav.stepTitles = {QStringLiteral("Język"), QStringLiteral("Początek"), QStringLiteral("Warsztat"),
                      QStringLiteral("Ustawienia")};
    nav.currentIndex = current;
    nav.furthestIndex = 3;
    nav.back = [] {};
    nav.stepTap = [](int) {};
    frame->setNav(nav);
    WizardAction action;
    action.label = QStringLiteral("Dalej");
    action.action = [] {};
    action.busy = busy;
    action.hint = QStringLiteral("Wszystko można później zmienić w ustawieniach.");
    frame->setAction(action);
    auto* body = new QLabel(QStringLiteral("Treść kroku"));
    body->setFont(appFont(24, 700));
    frame->setBody(body);
    return frame;
}

const bool registered = registerScreenshotScenes({
    {.name = "wizard_frame_wide", .size = {1000, 640}, .build = [](const ScreenshotContext&) { return frameAt(2, false); }},
    {.name = "wizard_frame_narrow", .size = {420, 720}, .build = [](const ScreenshotContext&) { return frameAt(1, false); }},
    {.name = "wizard_frame_busy", .size = {420, 720}, .build = [](const ScreenshotContext&) { return frameAt(3, true); }},
});

}  // namespace
