#pragma once

#include "core/container.h"

#include <QObject>
#include <QSet>

#include <memory>

// True while any order editor holds unsaved changes; the editors write it, the shell and
// the tour read it before they leave an editor. Each editor keeps its own mark, so one
// editor's save does not hide another's changes.
class UnsavedOrderForm final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] bool state() const { return !dirty_.isEmpty(); }
    // False forgets every mark (a restart of the screens); true marks without an editor.
    void setState(bool unsaved);
    // One editor's mark; an editor clears it when saved, discarded, deleted or destroyed.
    void setDirty(const void* editor, bool dirty);
    [[nodiscard]] bool isDirty(const void* editor) const { return dirty_.contains(editor); }

Q_SIGNALS:
    void changed(bool unsaved);

private:
    void apply(const QSet<const void*>& next);

    QSet<const void*> dirty_;
};

inline const Provider<UnsavedOrderForm> unsavedOrderFormProvider{
    "unsavedOrderFormProvider", [](Container&) { return std::make_shared<UnsavedOrderForm>(); }};
