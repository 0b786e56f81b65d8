#pragma once

class AppTextField;
class QAction;

// Makes the field a password input: obscured unless its trailing eye button shows it, no
// prediction, the text handed on exactly as typed. Gives the eye button's action.
QAction* makePasswordField(AppTextField* field);
