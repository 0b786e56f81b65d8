#pragma once

#include "features/settings/domain/appearance.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

// The screenshot tool renders every registered scene once per theme and language into
// <name>_<theme>[_<language>].png. Each area registers its scenes from its own .cpp here:
//
//   namespace {
//   const bool registered = registerScreenshotScenes({
//       {.name = "my_widget", .size = {400, 300}, .build = [](const ScreenshotContext&) { return new MyWidget; }},
//   });
//   }
struct ScreenshotContext final {
    AppThemeName theme;
    QString language;
};

struct ScreenshotScene final {
    QString name;
    QSize size;
    // Builds the widget to render; the tool owns it afterwards.
    std::function<QWidget*(const ScreenshotContext&)> build;
    // Runs after the widget is shown and laid out (focus, hover, opening a popup ...).
    std::function<void(QWidget*)> afterShow = {};
    std::vector<AppThemeName> themes = {AppThemeName::graphite, AppThemeName::navy, AppThemeName::night};
    // The first language is written without a suffix.
    QStringList languages = {QStringLiteral("pl")};
};

bool registerScreenshotScenes(std::vector<ScreenshotScene> scenes);

[[nodiscard]] const std::vector<ScreenshotScene>& screenshotScenes();
