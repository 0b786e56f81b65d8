#pragma once

#include "core/widgets/elided_label.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

// The longest text that a widget under the root lays out, and which widget that is: labels,
// buttons, line and text edits, and the kit's elided labels (which lay out only the part they
// name to assistive technology).
struct LongestShownText {
    qsizetype length = 0;
    QString widget;
};

inline LongestShownText longestShownText(const QWidget* root)
{
    LongestShownText longest;
    const auto consider = [&longest](const QWidget* widget, qsizetype length) {
        if (length > longest.length) {
            longest = {length, QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName()};
        }
    };
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            consider(label, label->text().size());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            consider(button, button->text().size());
        } else if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
            consider(line, line->text().size());
        } else if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) {
            consider(edit, edit->document()->characterCount());
        } else if (const auto* elided = qobject_cast<const ElidedLabel*>(widget)) {
            consider(elided, elided->accessibleName().size());
        }
    }
    return longest;
}
