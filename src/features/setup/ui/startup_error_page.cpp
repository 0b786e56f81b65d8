/*
 * Builds the start-up error page from the shared frame: a title, a line about the cause when there
 * is a specific one, the data folder and a restore button that only emits restoreRequested. The
 * path and the cause are fixed at construction, while retranslate() writes the texts then and
 * after each language change. The folder text is a text edit made to behave like a label, and its
 * height is recalculated whenever its width or content changes.
 */
#include "features/setup/ui/startup_error_page.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "core/widgets/retranslate.h"
#include "features/setup/ui/startup_frame.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Read-only text that the user can select and copy, wrapping anywhere so that a long folder
// path without spaces still fits; its height follows its text.
class SelectableText final : public QTextEdit {
public:
    explicit SelectableText(QWidget* parent) : QTextEdit(parent)
    {
        setReadOnly(true);
        setAcceptRichText(false);
        setFrameShape(QFrame::NoFrame);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Without scroll bars, text beyond the widget's height could not be reached by them, so
        // the height has to come from heightForWidth().
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; padding: 0px; }"));
        viewport()->setAutoFillBackground(false);
        // Removes the document's default margin, so the text starts level with the labels above
        // and its measured height is that of the text alone.
        document()->setDocumentMargin(0);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        // The layout keeps the size it last asked for, so it must be told to ask again when the
        // text changes.
        connect(document(), &QTextDocument::contentsChanged, this, [this] { updateGeometry(); });
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }

    // Measures a copy, because setting the width on the live document would lay out the visible
    // text again from within a const query. The height is rounded up, 40.2 to 41, so that the last
    // line is not cut.
    [[nodiscard]] int heightForWidth(int width) const override
    {
        QTextDocument* copy = document()->clone();
        copy->setTextWidth(width);
        const int height = static_cast<int>(std::ceil(copy->size().height()));
        delete copy;
        return height;
    }

    // Before the first layout pass the width may be small, and measuring at it would give a very
    // tall hint; 320 is the lower limit. At a width of 500 the height is measured at 500, but the
    // hinted width stays 320.
    [[nodiscard]] QSize sizeHint() const override { return {320, heightForWidth(std::max(width(), 320))}; }
};

} // namespace

StartupErrorPage::StartupErrorPage(QString path, StorageCause cause, QWidget* parent)
    : QWidget(parent), path_(std::move(path)), cause_(cause)
{
    const StartupFrame frame = buildStartupFrame(this, QStringLiteral("startupErrorTitle"));
    // The column's parent widget is the frame's content widget; the page's own widgets are created
    // as its children.
    QWidget* column = frame.column->parentWidget();
    QVBoxLayout* layout = frame.column;
    title_ = frame.title;
    causeLabel_ = startupBodyLine(frame, QStringLiteral("startupErrorCause"));
    causeLabel_->setVisible(cause_ != StorageCause::storage);
    // A spacing stays in the layout even when the label before it is hidden, so it is added only
    // when the cause line shows. The cause never changes later, so deciding once is enough.
    if (cause_ != StorageCause::storage) {
        layout->addSpacing(12);
    }

    folder_ = new SelectableText(column);
    folder_->setObjectName(QStringLiteral("startupErrorFolder"));
    folder_->setFont(appTextFont(AppTextRole::bodyMedium));
    layout->addWidget(folder_);
    layout->addSpacing(28);

    restore_ = new QPushButton(column);
    restore_->setObjectName(QStringLiteral("startupErrorRestore"));
    setAppButtonKind(restore_, AppButtonKind::filled);
    layout->addWidget(restore_, 0, Qt::AlignLeft);
    connect(restore_, &QPushButton::clicked, this, &StartupErrorPage::restoreRequested);
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    retranslate();
}

void StartupErrorPage::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    title_->setText(texts.startupErrorTitle());
    switch (cause_) {
    case StorageCause::key:
        causeLabel_->setText(texts.startupErrorKeyCause());
        break;
    case StorageCause::damaged:
        causeLabel_->setText(texts.startupErrorDamagedCause());
        break;
    case StorageCause::locked:
        causeLabel_->setText(texts.startupErrorLockedCause());
        break;
    case StorageCause::storage:
        // The label is hidden for this cause and is left without text.
        causeLabel_->clear();
        break;
    }
    // Setting the text also triggers the new height measurement, which a translation of another
    // length needs.
    folder_->setPlainText(texts.startupErrorDataFolder(path_));
    restore_->setText(texts.startupErrorRestore());
}
