#pragma once

#include <QList>
#include <QPointer>

class AppTextField;

// The fields of one form, validated together.
class AppForm final {
public:
    void add(AppTextField* field);

    // Validates every field (each shows its message); true when all are valid.
    bool validate();

private:
    QList<QPointer<AppTextField>> fields_;
};
