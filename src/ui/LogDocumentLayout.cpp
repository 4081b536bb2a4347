#include "ui/LogDocumentLayout.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace zmt::ui {

LogDocumentLayout::LogDocumentLayout(QTextDocument *document, const QPlainTextEdit &view)
    : QPlainTextDocumentLayout(document), m_view(view), m_blockCount(document->blockCount())
{}

int LogDocumentLayout::linesShown() const
{
    return m_view.viewport()->height() / std::max(1, m_view.fontMetrics().lineSpacing());
}

// Qt's layout keeps its own books in documentChanged(); only what it tells
// the view (a repaint of everything, the new size) is replaced.
void LogDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    const QTextDocument *doc = document();
    const int added = doc->blockCount() - m_blockCount;
    m_blockCount = doc->blockCount();
    const bool atEnd = charsRemoved == 0 && from + charsAdded == doc->characterCount() - 1;
    if (!atEnd || added < 2 || added > linesShown()) {
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        return;
    }
    {
        const QSignalBlocker quiet(this);
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }
    emit documentSizeChanged(documentSize());
    for (QTextBlock block = doc->findBlock(from); block.isValid(); block = block.next())
        emit updateBlock(block);
}

} // namespace zmt::ui
