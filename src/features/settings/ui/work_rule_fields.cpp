/*
 * Shows a switch for order statuses above a choice between net and gross amounts, and passes the
 * user's actions on as the signals statusesClicked and amountsChosen. The constructor creates the
 * widgets without their words; retranslate fills them in at the end of construction and again at
 * each language change.
 */
#include "features/settings/ui/work_rule_fields.h"

#include "app/theme/app_fonts.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_segmented.h"
#include "core/widgets/retranslate.h"
#include "features/settings/ui/switch_line.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QVBoxLayout>

WorkRuleFields::WorkRuleFields(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    statuses_ = new SwitchLine(this);
    statuses_->setObjectName(QStringLiteral("showOrderStatusesLine"));
    column->addWidget(statuses_);

    amounts_ = new QWidget(this);
    amounts_->setObjectName(QStringLiteral("reportAmounts"));
    auto* amountsColumn = new QVBoxLayout(amounts_);
    amountsColumn->setContentsMargins(0, 16, 0, 0);
    amountsColumn->setSpacing(0);
    amountsLabel_ = new AppLabel(QString(), appFont(12, 500), &AppPalette::mutedText, amounts_);
    amountsLabel_->setWordWrap(true);
    amountsColumn->addWidget(amountsLabel_);
    amountsColumn->addSpacing(8);
    // Starts without options, because their labels depend on the language and come from
    // retranslate. A choice is only announced through amountsChosen; storing it is left to whoever
    // listens.
    basis_ = new AppSegmented<AmountBasis>(
        {}, std::nullopt, [this](const AmountBasis& basis) { Q_EMIT amountsChosen(basis); }, amounts_);
    basis_->setObjectName(QStringLiteral("reportAmountsChoice"));
    amountsColumn->addWidget(basis_, 0, Qt::AlignLeft);
    amountsColumn->addSpacing(4);
    amountsNote_ = new AppLabel(QString(), appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, amounts_);
    amountsNote_->setWordWrap(true);
    amountsColumn->addWidget(amountsNote_);
    column->addWidget(amounts_);

    connect(statuses_, &SwitchLine::clicked, this, &WorkRuleFields::statusesClicked);
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    // Has to follow the creation of all the widgets, since retranslate uses them without a null
    // check.
    retranslate();
}

void WorkRuleFields::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    statuses_->setTexts(texts.showOrderStatuses(), texts.showOrderStatusesSubtitle());
    amountsLabel_->setText(texts.reportAmountsLabel());
    // New labels mean a new set of options, so the current selection is handed back with them; the
    // choice made before a language change then stays.
    basis_->setOptions({{AmountBasis::net, texts.reportAmountsNet()}, {AmountBasis::gross, texts.reportAmountsGross()}},
        basis_->selected());
    amountsNote_->setText(texts.reportAmountsNote());
}
