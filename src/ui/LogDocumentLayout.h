#pragma once

#include <QPlainTextDocumentLayout>

class QPlainTextEdit;

namespace zmt::ui {

// The layout of a text view that grows at its end, several lines at a time
// (a monitor that takes a frame's text in one insert). Qt's plain-text layout
// repaints the whole view for every change that adds more than one line;
// this one repaints only the lines that changed, as Qt does for a single
// line. Up to the lines the view shows: with more, the whole view shows new
// text once it has scrolled, and it is repainted whole, as Qt does.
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
