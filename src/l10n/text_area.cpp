/*
 * Stores the texts registered by the area classes and turns a stored text into the string to
 * display. Registration fills one shared deque during static initialisation; later, text(), fill()
 * and plural() pick the string for the object's language, and the last two pass it on to
 * fillPlaceholders. plural() first chooses a variant through pluralCategory and pluralIndex.
 */
#include "l10n/text_area.h"

#include <QStringList>

#include <vector>

namespace {

std::deque<TextForms>& registry()
{
    // A function-local static, because other source files register from their own static
    // initialisers in an unspecified order; the deque is built by whichever comes first.
    static std::deque<TextForms> forms;
    return forms;
}

int pluralIndex(PluralCategory category)
{
    switch (category) {
    case PluralCategory::one:
        return 0;
    case PluralCategory::few:
        return 1;
    case PluralCategory::many:
        break;
    }
    return 2;
}

} // namespace

const std::deque<TextForms>& allTextForms()
{
    return registry();
}

const TextForms& registerTextForms(const TextForms& forms)
{
    // Adding at the end of a deque leaves references to its elements valid. The macros keep these
    // references for the whole run, which a growing vector would break.
    return registry().emplace_back(forms);
}

QString textFormOf(const TextForms& forms, AppLanguage language)
{
    switch (language) {
    case AppLanguage::ru:
        return QString::fromUtf8(forms.ru);
    case AppLanguage::uk:
        return QString::fromUtf8(forms.uk);
    case AppLanguage::pl:
        break;
    }
    return QString::fromUtf8(forms.pl);
}

QString fillPlaceholders(QStringView pattern, std::span<const TextArg> args)
{
    QString result;
    result.reserve(pattern.size());
    qsizetype i = 0;
    while (i < pattern.size()) {
        const qsizetype open = pattern.indexOf(u'{', i);
        if (open < 0) {
            // An opening brace without a closing one also ends the loop, and the rest is copied as
            // it stands.
            break;
        }
        const qsizetype close = pattern.indexOf(u'}', open + 1);
        if (close < 0) {
            break;
        }
        result += pattern.mid(i, open - i);
        const QStringView name = pattern.mid(open + 1, close - open - 1);
        const TextArg* found = nullptr;
        for (const TextArg& arg : args) {
            if (arg.name == name) {
                // The first argument with the name wins, which matters when names repeat.
                found = &arg;
                break;
            }
        }
        if (found != nullptr) {
            result += found->value;
        } else {
            result += pattern.mid(open, close - open + 1);
        }
        i = close + 1;
    }
    result += pattern.mid(i);
    return result;
}

QString fillPlaceholders(QStringView pattern, std::initializer_list<TextArg> args)
{
    return fillPlaceholders(pattern, std::span<const TextArg>(args.begin(), args.size()));
}

PluralCategory pluralCategory(AppLanguage language, qint64 count)
{
    const qint64 n = count < 0 ? -count : count;
    const qint64 last = n % 10;
    const qint64 lastTwo = n % 100;
    // 22 and 104 are few, but 12 and 112 are not, since their last two digits lie in 12 to 14.
    const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
    if (language == AppLanguage::pl) {
        // Polish uses one for 1 alone: 21 is many here, but one in Russian and Ukrainian.
        if (n == 1) {
            return PluralCategory::one;
        }
        return few ? PluralCategory::few : PluralCategory::many;
    }
    if (last == 1 && lastTwo != 11) {
        return PluralCategory::one;
    }
    return few ? PluralCategory::few : PluralCategory::many;
}

QString TextArea::text(const TextForms& forms) const
{
    return textFormOf(forms, language_);
}

QString TextArea::fill(const TextForms& forms, std::initializer_list<TextArg> args) const
{
    return fillPlaceholders(textFormOf(forms, language_), args);
}

QString TextArea::plural(const TextForms& forms, qint64 count, std::initializer_list<TextArg> args) const
{
    const QStringList variants = textFormOf(forms, language_).split(u'|');
    const int index = pluralIndex(pluralCategory(language_, count));
    // A text with fewer than three variants falls back to its last one. The reference extends the
    // life of the temporary that value() returns.
    const QString& variant = variants.value(index, variants.value(variants.size() - 1));
    std::vector<TextArg> all(args);
    // Added last, so an "n" passed by the caller takes precedence over the count.
    all.push_back({u"n", QString::number(count)});
    return fillPlaceholders(variant, all);
}
