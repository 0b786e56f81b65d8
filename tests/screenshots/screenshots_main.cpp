// Renders the registered scenes to PNG files for review:
//   build/bin/zelbrin_screenshots [--out DIR] [--part K/N] [NAME-FILTER ...]
// Files go to build/screenshots/ unless --out is given; a filter keeps the scenes whose name
// contains it; --part K/N keeps every N-th registered scene from the K-th on (1-based), so
// that N runs side by side render every scene once.
#include "screenshots/screenshot_scenes.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <memory>

namespace {

// Uses the enum value as an index, so the names must stand in the same order as the enumerators.
const char* themeName(AppThemeName theme)
{
    return EnumNames<AppThemeName>::names[static_cast<std::size_t>(theme)];
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before QApplication because that reads its platform settings while being constructed;
    // the fonts come after it because Qt's font database needs the application object.
    prepareTestEnvironment();
    QApplication application(argc, argv);
    registerAppFonts();

    QString outDir = QStringLiteral(ZELBRIN_SCREENSHOT_DIR);
    QStringList filters;
    // Counted from zero inside the program. Part 0 of 1 is the default and takes every scene.
    qsizetype part = 0;
    qsizetype parts = 1;
    const QStringList args = QApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--out") && i + 1 < args.size()) {
            outDir = args[++i];
        } else if (args[i] == QStringLiteral("--part") && i + 1 < args.size()) {
            const QStringList kn = args[++i].split(u'/');
            bool kOk = false;
            bool nOk = false;
            // Malformed text becomes -1 and 0, which the check below rejects along with numbers
            // out of range. For example, 2/3 gives part 1 of 3 and so the scenes at index 1, 4, 7
            // and so on.
            part = kn.size() == 2 ? kn[0].toLongLong(&kOk) - 1 : -1;
            parts = kn.size() == 2 ? kn[1].toLongLong(&nOk) : 0;
            if (!kOk || !nOk || parts < 1 || part < 0 || part >= parts) {
                std::fprintf(stderr, "--part takes K/N with 1 <= K <= N\n");
                return 2;
            }
        } else {
            filters << args[i];
        }
    }
    QDir().mkpath(outDir);

    int written = 0;
    const auto& scenes = screenshotScenes();
    for (qsizetype index = 0; index < qsizetype(scenes.size()); ++index) {
        const ScreenshotScene& scene = scenes[index];
        // The index counts all registered scenes, not just those that match a filter, so a scene
        // belongs to the same part whatever filters are given.
        const bool wanted = index % parts == part
            && (filters.isEmpty()
                || std::any_of(filters.begin(), filters.end(), [&](const QString& f) { return scene.name.contains(f); }));
        if (!wanted) {
            continue;
        }
        for (const QString& language : scene.languages) {
            // Language and theme are applied before the widget is built, so it can take its texts
            // and colours from them in its constructor.
            applyAppLocalizations(lookupAppLocalizations(language));
            for (AppThemeName theme : scene.themes) {
                applyAppTheme(theme);
                // Named before it is built, so that a crash tells which scene it was.
                std::printf("%s %s %s\n", qPrintable(scene.name), themeName(theme), qPrintable(language));
                // Output to a pipe or file is buffered, and a crash would lose the line without
                // this flush.
                std::fflush(stdout);
                // A new widget is built for each picture and destroyed at the end of the round, so
                // nothing afterShow did carries over.
                std::unique_ptr<QWidget> widget(scene.build({theme, language}));
                if (widget == nullptr) {
                    std::fprintf(stderr, "scene %s built nothing\n", qPrintable(scene.name));
                    return 1;
                }
                widget->setAttribute(Qt::WA_DontShowOnScreen, false);
                widget->resize(scene.size);
                widget->show();
                settle();
                if (scene.afterShow) {
                    scene.afterShow(widget.get());
                    settle();
                }
                QString file = scene.name + u'_' + QString::fromLatin1(themeName(theme));
                // For print_loaded_1000 the Polish file ends with the theme name and the Ukrainian
                // one with _uk after it. Themes and languages thus never share a file within a
                // scene.
                if (language != scene.languages.first()) {
                    file += u'_' + language;
                }
                const QString path = QDir(outDir).filePath(file + QStringLiteral(".png"));
                const QPixmap shot = widget->grab();
                if (shot.isNull()) {
                    std::fprintf(stderr, "scene %s rendered nothing\n", qPrintable(file));
                    return 1;
                }
                if (!shot.save(path)) {
                    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
                    return 1;
                }
                ++written;
            }
        }
    }
    std::printf("%d screenshots in %s\n", written, qPrintable(outDir));
    // Exit code 1 also covers a run that wrote nothing, so a mistyped filter doesn't pass as
    // success; 2 is kept for a bad --part.
    if (written == 0) {
        std::fprintf(stderr, "no scene matches\n");
        return 1;
    }
    return 0;
}
