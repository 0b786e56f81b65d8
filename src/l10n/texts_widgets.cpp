/*
 * Provides the wording shared by general interface parts: dialogs, form fields, lists, paging and
 * failed saves, in Polish, Russian and Ukrainian. Fixed texts are macro entries, and two methods
 * fill numbers into templates. saveFailedFor works one level higher: it maps a storage failure to
 * one of the fixed messages defined just before it, or hands back the text its caller supplied.
 */
#include "l10n/texts_widgets.h"

// Kept out of the header; the virtual base TextArea is constructed by the most derived class, not
// from here.
WidgetTexts::WidgetTexts() = default;

// The confirm and cancel labels name the action ("Usuń", "Anuluj") instead of yes and no, so they
// make sense without the question. The three unsavedChanges buttons answer one message and must
// stay distinct: discard, stay, save.
ZELBRIN_TEXT(WidgetTexts, dialogClose, "Zamknij", "Закрыть", "Закрити")
ZELBRIN_TEXT(WidgetTexts, pageBack, "Wstecz", "Назад", "Назад")
ZELBRIN_TEXT(WidgetTexts, deleteCancel, "Anuluj", "Отмена", "Скасувати")
ZELBRIN_TEXT(WidgetTexts, deleteConfirm, "Usuń", "Удалить", "Видалити")
ZELBRIN_TEXT(WidgetTexts, messageOk, "OK", "ОК", "ОК")
ZELBRIN_TEXT(WidgetTexts, unsavedChangesTitle, "Niezapisane zmiany", "Несохранённые изменения", "Незбережені зміни")
ZELBRIN_TEXT(WidgetTexts, unsavedChangesMessage,
    "Jeśli wyjdziesz teraz, zmiany zostaną utracone.",
    "Если выйти сейчас, изменения будут потеряны.",
    "Якщо вийти зараз, зміни буде втрачено.")
ZELBRIN_TEXT(WidgetTexts, unsavedChangesDiscard, "Nie zapisuj", "Не сохранять", "Не зберігати")
ZELBRIN_TEXT(WidgetTexts, unsavedChangesStay, "Zostań", "Остаться", "Залишитися")
ZELBRIN_TEXT(WidgetTexts, unsavedChangesSave, "Zapisz zmiany", "Сохранить изменения", "Зберегти зміни")

ZELBRIN_TEXT(WidgetTexts, fieldErrorRequired, "To pole jest wymagane.", "Заполните это поле.", "Заповніть це поле.")
ZELBRIN_TEXT_FORMS(WidgetTexts, fieldErrorTooLong,
    "Maksymalna liczba znaków: {max}.",
    "Максимум символов: {max}.",
    "Максимум символів: {max}.")
QString WidgetTexts::fieldErrorTooLong(qint64 maxLength) const
{
    // The key is max, as in the templates, although the parameter is maxLength. The number stands
    // after a colon, so no noun has to agree with it and one template per language fits any limit:
    // 1 and 200 read equally well.
    return fill(fieldErrorTooLongForms, {{u"max", QString::number(maxLength)}});
}

ZELBRIN_TEXT(WidgetTexts, searchHint, "Szukaj", "Поиск", "Пошук")
ZELBRIN_TEXT(WidgetTexts, listLoadFailed,
    "Nie udało się wczytać listy.",
    "Не удалось загрузить список.",
    "Не вдалося завантажити список.")
ZELBRIN_TEXT(WidgetTexts, listRetry, "Spróbuj ponownie", "Повторить", "Повторити")
ZELBRIN_TEXT(WidgetTexts, listNoResults,
    "Brak wyników dla tego wyszukiwania.",
    "По этому запросу ничего не найдено.",
    "За цим запитом нічого не знайдено.")
ZELBRIN_TEXT_FORMS(WidgetTexts, paginationRange,
    "{first}\u2013{last} z {total}",
    "{first}\u2013{last} из {total}",
    "{first}\u2013{last} з {total}")
QString WidgetTexts::paginationRange(qint64 first, qint64 last, qint64 total) const
{
    return fill(paginationRangeForms,
        {{u"first", QString::number(first)}, {u"last", QString::number(last)}, {u"total", QString::number(total)}});
}
ZELBRIN_TEXT(WidgetTexts, paginationPrevious, "Poprzednia strona", "Предыдущая страница", "Попередня сторінка")
ZELBRIN_TEXT(WidgetTexts, paginationNext, "Następna strona", "Следующая страница", "Наступна сторінка")
ZELBRIN_TEXT(WidgetTexts, fileDialogAllFiles, "Wszystkie pliki", "Все файлы", "Усі файли")

ZELBRIN_TEXT(WidgetTexts, saveFailedKey,
    "Nie udało się zapisać danych: brak dostępu do klucza danych w pęku kluczy systemu. Odblokuj pęk kluczy i spróbuj ponownie.",
    "Не удалось сохранить данные: нет доступа к ключу данных в связке ключей системы. Разблокируйте связку ключей и повторите попытку.",
    "Не вдалося зберегти дані: немає доступу до ключа даних у зв'язці ключів системи. Розблокуйте зв'язку ключів і спробуйте ще раз.")
ZELBRIN_TEXT(WidgetTexts, saveFailedDamaged,
    "Nie udało się zapisać danych: plik z danymi jest uszkodzony. Przywróć dane z kopii.",
    "Не удалось сохранить данные: файл с данными повреждён. Восстановите данные из копии.",
    "Не вдалося зберегти дані: файл з даними пошкоджений. Відновіть дані з копії.")
ZELBRIN_TEXT(WidgetTexts, saveFailedLocked,
    "Nie udało się zapisać danych: dane są zajęte przez inny program. Zamknij go i spróbuj ponownie.",
    "Не удалось сохранить данные: данные заняты другой программой. Закройте её и повторите попытку.",
    "Не вдалося зберегти дані: дані зайняті іншою програмою. Закрийте її та спробуйте ще раз.")

QString WidgetTexts::saveFailedFor(StorageCause cause, const QString& storageText) const
{
    // There is no default label, so compilers that check enum switches can warn when a new
    // StorageCause is added without a message.
    switch (cause) {
    case StorageCause::key:
        return saveFailedKey();
    case StorageCause::damaged:
        return saveFailedDamaged();
    case StorageCause::locked:
        return saveFailedLocked();
    // A general storage failure has no fixed advice here, so it leaves the switch for the caller's
    // text.
    case StorageCause::storage:
        break;
    }
    // Returned unchanged and untranslated, even if empty; the caller must pass it in the display
    // language. A value outside the listed causes ends here as well.
    return storageText;
}
