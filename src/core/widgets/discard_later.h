#pragma once

class QWidget;

// Takes the widget out of sight and out of its parent's children now and deletes it once
// control is back in the event loop. For widgets replaced from a resize, layout or show
// handler, where Qt may still be walking them.
void discardLater(QWidget* widget);
