#pragma once

class QPlainTextEdit;

namespace zmt::ui {

// Makes `view` cheap to show while it grows at its end a frame's lines at a
// time: only the changed lines are repainted (LogDocumentLayout), and the
// scroll bar only when its handle moves (QuietScrollBar). Call it before
// anything else is set on the view: it gives the view a new document.
void setUpLogView(QPlainTextEdit &view);

} // namespace zmt::ui
