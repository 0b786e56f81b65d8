#include "core/widgets/app_choice_field.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

AppChoiceField::AppChoiceField(std::optional<QString> label, QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    label_ = new AppLabel(label.value_or(QString()), appFont(12, 500), &AppPalette::mutedText, this);
    label_->setObjectName(QStringLiteral("fieldLabel"));
    label_->setVisible(label.has_value());
    column->addWidget(label_);
    input_ = new QComboBox(this);
    input_->setObjectName(QStringLiteral("fieldInput"));
    input_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setFocusProxy(input_);
    column->addWidget(input_);
    // The style sheet's drop-down has no arrow of its own.
    auto* arrow = new QLabel(input_);
    arrow->setObjectName(QStringLiteral("choiceArrow"));
    arrow->setPixmap(appIconPixmap(u"menu-down", 20, AppPalette::of(this).mutedText, devicePixelRatioF()));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow_ = arrow;
    help_ = new AppLabel(QString(), appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, this);
    help_->setObjectName(QStringLiteral("fieldHelp"));
    help_->setWordWrap(true);
    help_->hide();
    column->addWidget(help_);
    errorLabel_ = new AppLabel(QString(), appTextFont(AppTextRole::bodySmall), &AppPalette::error, this);
    errorLabel_->setObjectName(QStringLiteral("fieldError"));
    errorLabel_->setWordWrap(true);
    errorLabel_->hide();
    column->addWidget(errorLabel_);
    connect(input_, &QComboBox::activated, this, [this](int index) {
        if (!settingOptions_) {
            emit chosen(input_->itemData(index));
        }
    });
    refresh();
}

void AppChoiceField::setOptions(const QList<AppChoiceOption>& options)
{
    const QVariant kept = currentValue();
    settingOptions_ = true;
    input_->clear();
    for (const AppChoiceOption& option : options) {
        input_->addItem(option.label, option.value);
    }
    const int index = kept.isValid() ? input_->findData(kept) : -1;
    input_->setCurrentIndex(index >= 0 ? index : (options.isEmpty() ? -1 : 0));
    settingOptions_ = false;
}

void AppChoiceField::setCurrentValue(const QVariant& value)
{
    const int index = input_->findData(value);
    if (index >= 0) {
        input_->setCurrentIndex(index);
    }
}

void AppChoiceField::setLabel(std::optional<QString> label)
{
    label_->setText(label.value_or(QString()));
    label_->setVisible(label.has_value());
}

void AppChoiceField::setHelpText(std::optional<QString> help)
{
    help_->setText(help.value_or(QString()));
    refresh();
}

void AppChoiceField::setForcedError(std::optional<QString> error)
{
    error_ = std::move(error);
    refresh();
}

void AppChoiceField::setErrorMaxLines(int lines)
{
    errorMaxLines_ = std::max(1, lines);
    refresh();
}

void AppChoiceField::refresh()
{
    errorLabel_->setText(error_.value_or(QString()));
    errorLabel_->setVisible(error_.has_value());
    errorLabel_->setMaximumHeight(errorMaxLines_ * errorLabel_->fontMetrics().lineSpacing());
    help_->setVisible(!error_ && !help_->text().isEmpty());
    setAppFieldInvalid(input_, error_.has_value());
}

void AppChoiceField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrow_->setGeometry(input_->width() - 28, (input_->height() - 20) / 2, 20, 20);
}

void AppChoiceField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        label_->setEnabled(isEnabled());
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        arrow_->setPixmap(appIconPixmap(u"menu-down", 20, AppPalette::of(this).mutedText, devicePixelRatioF()));
    }
    QWidget::changeEvent(event);
}
