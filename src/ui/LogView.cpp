/*
 * Builds the document with its layout before setDocument(), because QPlainTextEdit refuses a
 * document whose layout is not a QPlainTextDocumentLayout.
 */
#include "ui/LogView.h"

#include "ui/LogDocumentLayout.h"
#include "ui/QuietScrollBar.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace zmt::ui {

void setUpLogView(QPlainTextEdit &view)
{
    auto *document = new QTextDocument(&view);
    document->setDocumentLayout(new LogDocumentLayout(document, view));
    view.setDocument(document);
    view.setVerticalScrollBar(new QuietScrollBar(Qt::Vertical));
}

} // namespace zmt::ui
