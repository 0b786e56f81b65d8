/*
 * Gives dialogs their cross button and a title row that contains it. The button only runs the
 * callback it was given; the title row's callback calls closeDialog on the row itself, which finds
 * the enclosing dialog through the parents and closes it without a value.
 */
#include "core/widgets/dialog_close.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/retranslate.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>

DialogCloseButton::DialogCloseButton(std::function<void()> onPressed, QWidget* parent)
    : QToolButton(parent), onPressed_(std::move(onPressed))
{
    setObjectName(QStringLiteral("dialogCloseButton"));
    setIcon(appIcon(u"close"));
    setIconSize(QSize(24, 24));
    setFixedSize(40, 40);
    setFocusPolicy(Qt::TabFocus);
    // An empty std::function converts to false, so a button without a callback is disabled.
    setEnabled(static_cast<bool>(onPressed_));
    const auto retranslate = [this] {
        setToolTip(AppLocalizations::of(this).dialogClose());
        setAccessibleName(toolTip());
    };
    retranslateOnLanguageChange(this, retranslate);
    retranslate();
    connect(this, &QToolButton::clicked, this, [this] {
        if (onPressed_) {
            // A copy: the callback may close the dialog and so delete this button later.
            const std::function<void()> onPressed = onPressed_;
            onPressed();
        }
    });
}

DialogCloseTitle::DialogCloseTitle(std::optional<QString> title, std::optional<QIcon> icon, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (icon) {
        auto* iconButton = new QToolButton(this);
        iconButton->setIcon(*icon);
        iconButton->setIconSize(QSize(24, 24));
        iconButton->setEnabled(true);
        iconButton->setFocusPolicy(Qt::NoFocus);
        // The icon is only decoration: it takes no focus and lets the mouse through, yet stays
        // enabled so that it is not drawn greyed out.
        iconButton->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(iconButton);
        row->addSpacing(12);
    }
    auto* label = new AppLabel(title.value_or(QString()), appTextFont(AppTextRole::headlineSmall), &AppPalette::text, this);
    label->setObjectName(QStringLiteral("dialogTitle"));
    label->setWordWrap(true);
    row->addWidget(label, 1);
    // The row has to sit inside an open dialog when this is pressed; elsewhere closeDialog finds
    // no barrier and does nothing.
    closeButton_ = new DialogCloseButton([this] { closeDialog(this); }, this);
    row->addWidget(closeButton_, 0, Qt::AlignTop);
}
