#pragma once

#include "features/settings/domain/workspace_settings.h"

#include <QWidget>

template <class T>
class AppSegmented;
class AppLabel;
class SwitchLine;

// The work rules as the first-run wizard and the application tab both offer them: the order
// statuses switch, then the amounts the reports show, with a note on what else they change.
// It keeps no rules of its own: the owner sets what is shown and hears the user's choices.
class WorkRuleFields final : public QWidget {
    Q_OBJECT
public:
    explicit WorkRuleFields(QWidget* parent = nullptr);

    [[nodiscard]] SwitchLine* statusesLine() const { return statuses_; }
    // The amounts' label, choice and note, which the owner may hide as one.
    [[nodiscard]] QWidget* amountsBlock() const { return amounts_; }
    [[nodiscard]] AppSegmented<AmountBasis>* amountsChoice() const { return basis_; }

Q_SIGNALS:
    void statusesClicked(bool on);
    void amountsChosen(AmountBasis basis);

private:
    void retranslate();

    SwitchLine* statuses_;
    QWidget* amounts_;
    AppLabel* amountsLabel_;
    AppSegmented<AmountBasis>* basis_;
    AppLabel* amountsNote_;
};
