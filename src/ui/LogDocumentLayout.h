#pragma once

#include <QPlainTextDocumentLayout>

class QPlainTextEdit;

namespace zmt::ui {

// The layout of a text view that grows at its end, several lines at a time
// (a monitor that takes a frame's text in one insert). Qt's plain-text layout
// repaints the whole view for every change that adds more than one line;
// this one repaints only the line the text went into and the first new one
// (which a view scrolled to the end may show in part, below its last full
// line): the others lie below the view, and show as it scrolls to them, in
// the strip the scroll exposes. Repainting each new line by itself would also
// cost a walk from the view's top line to it. A view not yet full of lines,
// or a change of more lines than the view shows, is repainted whole, as Qt
// does.
class LogDocumentLayout : public QPlainTextDocumentLayout
{
public:
    LogDocumentLayout(QTextDocument *document, const QPlainTextEdit &view);

    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    int linesShown() const;

    const QPlainTextEdit &m_view;
    int m_blockCount;
};

} // namespace zmt::ui
