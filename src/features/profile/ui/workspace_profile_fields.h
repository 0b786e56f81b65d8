#pragma once

#include <QWidget>

class AppTextField;

// The shop's user name, workshop name and address, one below the other, each required and
// checked only when the form is checked. The fields are this widget's; their texts belong to
// the caller, which fills and reads them. setEnabled switches all three.
class WorkspaceProfileFields final : public QWidget {
    Q_OBJECT
public:
    static constexpr int userNameMax = 100;
    static constexpr int companyNameMax = 150;
    static constexpr int addressMax = 300;

    // With `autofocus` the user-name input takes the focus when the section is first shown.
    explicit WorkspaceProfileFields(bool autofocus, QWidget* parent = nullptr);

    [[nodiscard]] AppTextField* userName() const { return userName_; }
    [[nodiscard]] AppTextField* companyName() const { return companyName_; }
    [[nodiscard]] AppTextField* address() const { return address_; }

    // Checks all three (each shows its message); true when all pass.
    bool validate();

Q_SIGNALS:
    // Enter in the address input.
    void submitted();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();

    AppTextField* userName_;
    AppTextField* companyName_;
    AppTextField* address_;
    bool autofocus_;
    bool shownOnce_ = false;
};
