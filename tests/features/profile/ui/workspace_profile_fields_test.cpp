/*
 * Checks the rules of the profile form: required text, a maximum length, and the way the Return
 * key leads through the three fields. The first test calls validate() on a form that is not shown.
 * The second shows the window and sends key events, since focus needs an active window.
 */
#include "features/profile/ui/workspace_profile_fields.h"

#include "core/widgets/app_text_field.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(WorkspaceProfileFieldsTest, EachFieldIsRequiredAndHasItsOwnMaximum)
{
    WorkspaceProfileFields fields(false);
    const struct {
        const char* name;
        AppTextField* field;
        int maximum;
    } cases[] = {
        {"user name", fields.userName(), 100},
        {"workshop name", fields.companyName(), 150},
        {"address", fields.address(), 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With the three fields valid, the results of validate() below hang on c.field alone. This
        // also replaces the overlong text left by the case before.
        for (AppTextField* other : {fields.userName(), fields.companyName(), fields.address()}) {
            other->setText(QStringLiteral("Dobre"));
        }
        c.field->setText(QStringLiteral("   "));
        EXPECT_FALSE(fields.validate());
        EXPECT_EQ(c.field->errorText(), QStringLiteral("To pole jest wymagane."));

        // Counted after trimming.
        c.field->setText(QStringLiteral("  ") + QString(c.maximum, QChar(u'a')) + QStringLiteral("  "));
        EXPECT_TRUE(fields.validate());
        EXPECT_EQ(c.field->errorText(), std::nullopt);

        // For the user name this is 101 letters against a maximum of 100.
        c.field->setText(QString(c.maximum + 1, QChar(u'a')));
        EXPECT_FALSE(fields.validate());
        EXPECT_EQ(c.field->errorText(), QStringLiteral("Maksymalna liczba znaków: %1.").arg(c.maximum));
    }
}

TEST(WorkspaceProfileFieldsTest, NothingIsCheckedBeforeTheFormIsAndEnterMovesOnThenSubmits)
{
    WorkspaceProfileFields fields(true);
    fields.show();
    QApplication::setActiveWindow(&fields);
    // hasFocus() is false in a window that is not active, so the focus checks below depend on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fields));
    EXPECT_TRUE(fields.userName()->input()->hasFocus()) << "autofocus";
    QSignalSpy submitted(&fields, &WorkspaceProfileFields::submitted);

    QTest::keyClicks(fields.userName()->input(), QStringLiteral("x"));
    // An empty required field is an error once validate() runs, but nothing has called it here.
    fields.userName()->setText(QString());
    EXPECT_EQ(fields.userName()->errorText(), std::nullopt);

    QTest::keyClick(fields.userName()->input(), Qt::Key_Return);
    EXPECT_TRUE(fields.companyName()->input()->hasFocus());
    QTest::keyClick(fields.companyName()->input(), Qt::Key_Return);
    EXPECT_TRUE(fields.address()->input()->hasFocus());
    EXPECT_EQ(submitted.count(), 0);
    // Submitting works although the fields are empty, so the signal says nothing about validity;
    // that answer comes from validate().
    QTest::keyClick(fields.address()->input(), Qt::Key_Return);
    EXPECT_EQ(submitted.count(), 1);

    fields.setEnabled(false);
    for (AppTextField* field : {fields.userName(), fields.companyName(), fields.address()}) {
        EXPECT_FALSE(field->input()->isEnabled());
    }
}

}  // namespace
