/*
 * Turns the agreement in a workspace profile, or the default one, into a trimmed title and a list
 * of paragraphs ready to print.
 */
#include "features/printing/domain/order_agreement.h"

#include <QRegularExpression>

// A title or text that is present but blank is kept as such: it yields an empty title or no
// paragraphs, not the default.
OrderAgreement OrderAgreement::of(const WorkspaceProfile& profile)
{
    const QString text = profile.agreementText.value_or(defaultAgreementText(profile.companyName));
    // A blank line, also one holding only spaces, ends a paragraph; a single line break stays inside it.
    static const QRegularExpression paragraphBreak(QStringLiteral("\\n\\s*\\n"),
                                                   QRegularExpression::UseUnicodePropertiesOption);
    OrderAgreement agreement{profile.agreementTitle.value_or(defaultAgreementTitle).trimmed(), {}};
    // "A\nB\n \nC" gives "A\nB" and "C". Several blank lines in a row count as one break, as the
    // pattern takes in all the white space between them.
    for (const QString& piece : text.split(paragraphBreak)) {
        const QString paragraph = piece.trimmed();
        // Text that begins or ends with a blank line leaves an empty piece there.
        if (!paragraph.isEmpty()) {
            agreement.paragraphs.append(paragraph);
        }
    }
    return agreement;
}

QString defaultAgreementText(const QString& companyName)
{
    // Adjacent literals are joined without a separator, so each line needs its trailing space. The
    // empty lines between paragraphs are what OrderAgreement::of splits at.
    return QStringLiteral(
               "Klient zobowiązuje się niezwłocznie poinformować warsztat (%1) o wszelkich usterkach lub "
               "problemach związanych z wykonaną naprawą lub serwisem samochodu, tak aby problem mógł zostać "
               "szybko usunięty lub aby można było uzgodnić dalsze kroki.\n"
               "\n"
               "Warsztat dąży do zapewnienia najwyższej jakości usług i jest gotowy niezwłocznie zająć się "
               "każdym problemem zgłoszonym po serwisie. Warsztat zastrzega sobie prawo do przeprowadzenia "
               "dodatkowej diagnostyki oraz do decyzji o zakresie niezbędnych napraw.\n"
               "\n"
               "Prosimy, aby Klient nie usuwał problemów samodzielnie ani nie zlecał ich usunięcia innym "
               "warsztatom bez zgody warsztatu. W przeciwnym razie wykonawca nie ponosi odpowiedzialności za "
               "skutki ani za dodatkowe koszty.\n"
               "\n"
               "Współpraca Klienta i szybka informacja zwrotna pozwalają warsztatowi utrzymać wysoką jakość "
               "i bezpieczeństwo serwisowania pojazdu.")
        .arg(companyName);
}
