/*
 * Holds guarded pointers to the fields, skips those already deleted and checks the rest without
 * stopping at a first failure.
 */
#include "core/widgets/app_form.h"

#include "core/widgets/app_text_field.h"

void AppForm::add(AppTextField* field)
{
    fields_.append(field);
}

bool AppForm::validate()
{
    bool valid = true;
    for (const QPointer<AppTextField>& field : std::as_const(fields_)) {
        if (field != nullptr && !field->validate()) {
            valid = false;
        }
    }
    return valid;
}
