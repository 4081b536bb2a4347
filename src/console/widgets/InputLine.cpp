#include "console/widgets/InputLine.h"

#include "console/InputLines.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace zmt::console {

InputLine::InputLine(InputLines &lines, int line, QWidget *parent)
    : QComboBox(parent), m_lines(lines), m_line(line)
{
    setEditable(true);
    // The history is the model's: Enter must not add to the list, and typing
    // must not complete a command from it.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lineEdit()->installEventFilter(this);
    showText(lines.text(line));

    connect(this, &QComboBox::editTextChanged, this,
            [this](const QString &text) { m_lines.setText(m_line, text); });
    connect(&lines, &InputLines::textChanged, this, [this](int changed, const QString &text) {
        if (changed == m_line)
            showText(text);
    });
    connect(&lines, &InputLines::historyChanged, this, [this](int changed) {
        if (changed == m_line)
            showHistory();
    });
    connect(&lines, &InputLines::focusRequested, this, [this](int requested) {
        if (requested == m_line)
            takeFocus();
    });
}

void InputLine::showText(const QString &text)
{
    if (currentText() != text)
        setEditText(text);
}

// Rebuilding the list must leave the text, and the caret in it, alone.
void InputLine::showHistory()
{
    const QSignalBlocker blocker(this);
    const QString text = currentText();
    const int caret = lineEdit()->cursorPosition();
    clear();
    addItems(m_lines.history(m_line));
    setCurrentIndex(-1);
    setEditText(text);
    lineEdit()->setCursorPosition(caret);
}

void InputLine::takeFocus()
{
    setFocus(Qt::OtherFocusReason);
    lineEdit()->end(false);
}

void InputLine::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit sendRequested();
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!(event->modifiers() & Qt::AltModifier)) {
            if (m_lines.stepHistory(m_line, event->key() == Qt::Key_Up ? -1 : +1))
                lineEdit()->end(false);
            event->accept();
            return;
        }
        break;
    default:
        m_lines.keyTyped(event->text());
        break;
    }
    QComboBox::keyPressEvent(event);
}

void InputLine::keyReleaseEvent(QKeyEvent *event)
{
    QComboBox::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        m_lines.keyReleased(m_line);
}

bool InputLine::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
        m_lines.clear(m_line);
        return true;
    }
    // An input method (Japanese, say) commits its text without key events:
    // in the second data mode it goes to the port as typed keys do, and the
    // line stays empty.
    if (watched == lineEdit() && event->type() == QEvent::InputMethod) {
        const QString committed = static_cast<QInputMethodEvent *>(event)->commitString();
        if (!committed.isEmpty() && m_lines.keyTyped(committed)) {
            m_lines.keyReleased(m_line);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace zmt::console
