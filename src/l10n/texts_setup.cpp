#include "l10n/texts_setup.h"

SetupTexts::SetupTexts() = default;

ZELBRIN_TEXT_FORMS(SetupTexts, wizardStepOf,
    "Krok {n} z {m} · {title}",
    "Шаг {n} из {m} · {title}",
    "Крок {n} з {m} · {title}")
QString SetupTexts::wizardStepOf(int n, int m, const QString& title) const
{
    return fill(wizardStepOfForms, {{u"n", QString::number(n)}, {u"m", QString::number(m)}, {u"title", title}});
}
ZELBRIN_TEXT(SetupTexts, wizardBack, "Wstecz", "Назад", "Назад")
