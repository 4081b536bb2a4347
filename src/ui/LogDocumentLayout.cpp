/*
 * Lets Qt's layout book each change, then decides what the view hears of it. For a short append to
 * a full view it mutes the base's signals and sends the size and two block updates itself; other
 * changes pass through unmuted. The block count kept from the last change tells how many lines
 * this one added.
 */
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
    const int before = m_blockCount;
    const int added = doc->blockCount() - before;
    m_blockCount = doc->blockCount();
    // characterCount() includes the closing paragraph separator, so an append to a document that
    // then counts 101 characters ends at 100.
    const bool atEnd = charsRemoved == 0 && from + charsAdded == doc->characterCount() - 1;
    const int shown = linesShown();
    if (!atEnd || added < 2 || added > shown || before < shown) {
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        return;
    }
    {
        // The inner scope ends the muting before the emits below.
        const QSignalBlocker quiet(this);
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }
    emit documentSizeChanged(documentSize());
    const QTextBlock first = doc->findBlock(from);
    emit updateBlock(first);
    emit updateBlock(first.next());
}

} // namespace zmt::ui
