#pragma once

#include <QString>
#include <QStringView>

#include <deque>
#include <initializer_list>
#include <span>

enum class AppLanguage { pl, ru, uk };

enum class PluralCategory { one, few, many };

// One text in the three languages. Placeholders are written "{name}". A plural text holds
// three variants per language, "one|few|many" (CLDR "other" uses the "many" variant).
struct TextForms final {
    const char* area;
    const char* key;
    const char* pl;
    const char* ru;
    const char* uk;
    bool plural = false;
};

struct TextArg final {
    QStringView name;
    QString value;
};

// Every registered text, in registration order; the catalogue walk reads it.
[[nodiscard]] const std::deque<TextForms>& allTextForms();
const TextForms& registerTextForms(const TextForms& forms);

[[nodiscard]] QString textFormOf(const TextForms& forms, AppLanguage language);

// Replaces each "{name}" that has an argument by its value in a single left-to-right pass,
// so a value that itself contains "{x}" is copied as it is. Unknown names stay untouched.
[[nodiscard]] QString fillPlaceholders(QStringView pattern, std::span<const TextArg> args);
[[nodiscard]] QString fillPlaceholders(QStringView pattern, std::initializer_list<TextArg> args);

// CLDR plural category of a whole number in the given language.
[[nodiscard]] PluralCategory pluralCategory(AppLanguage language, qint64 count);

// Common base of the catalogue's areas: knows the language and picks forms.
class TextArea {
public:
    [[nodiscard]] AppLanguage language() const { return language_; }

protected:
    TextArea() = default;
    explicit TextArea(AppLanguage language) : language_(language) {}
    ~TextArea() = default;
    TextArea(const TextArea&) = default;
    TextArea& operator=(const TextArea&) = delete;

    [[nodiscard]] QString text(const TextForms& forms) const;
    [[nodiscard]] QString fill(const TextForms& forms, std::initializer_list<TextArg> args) const;
    // The variant for the count's plural category; "{n}" is the count in decimal digits.
    [[nodiscard]] QString plural(const TextForms& forms, qint64 count,
        std::initializer_list<TextArg> args = {}) const;

private:
    AppLanguage language_ = AppLanguage::pl;
};

// In an area's .cpp. A fixed text: one row that registers the forms and defines the accessor
// `QString Area::name() const` (declare it in the area's header).
#define ZELBRIN_TEXT(Area, name, pl, ru, uk)                                                        \
    namespace {                                                                                     \
    const TextForms& name##Forms = registerTextForms({#Area, #name, pl, ru, uk});                   \
    }                                                                                               \
    QString Area::name() const { return text(name##Forms); }

// A text with placeholders: registers `nameForms`; write the accessor with fill().
#define ZELBRIN_TEXT_FORMS(Area, name, pl, ru, uk)                                                  \
    namespace {                                                                                     \
    const TextForms& name##Forms = registerTextForms({#Area, #name, pl, ru, uk});                   \
    }

// A plural text ("one|few|many" per language): registers `nameForms`; write the accessor with plural().
#define ZELBRIN_PLURAL_FORMS(Area, name, pl, ru, uk)                                                \
    namespace {                                                                                     \
    const TextForms& name##Forms = registerTextForms({#Area, #name, pl, ru, uk, true});             \
    }
