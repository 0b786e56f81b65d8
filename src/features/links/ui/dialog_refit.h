#pragma once

class FormDialogFrame;

// No longer needed: the dialog host places a dialog again whenever its size hint changes.
// Kept until the last caller drops it.
// Places the dialog again for its current content once the layout has settled, so a form that
// grew (an error, a banner, loaded links) is not left clipped in the size it opened with.
void refitDialogLater(FormDialogFrame* frame);
