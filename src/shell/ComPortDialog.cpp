/*
 * Shows a form with a port list and a bit rate list and turns the selection into port parameters.
 * The dialog looks for no ports itself: present() has to be called before it is shown, as the port
 * list is empty until then. After acceptance the caller reads chosen(). The values travel in the
 * items' data, so the visible texts can carry extra words.
 */
#include "shell/ComPortDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zmt::shell {
namespace {

constexpr int kBitRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// Shows a fixed line setting; chosen() does not read these fields, so changing a text here changes
// nothing on the line.
QLineEdit *lockedField(const QString &text, QWidget *parent)
{
    auto *field = new QLineEdit(text, parent);
    field->setEnabled(false);
    return field;
}

} // namespace

ComPortDialog::ComPortDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("COM port setup"));
    auto *layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setMinimumHeight(110);
    layout->addWidget(m_text);

    auto *form = new QFormLayout;
    m_ports = new QComboBox(this);
    m_ports->setMinimumContentsLength(28);
    m_bitRate = new QComboBox(this);
    // The data is the rate as an int, which present() searches for and chosen() returns.
    for (int rate : kBitRates)
        m_bitRate->addItem(QString::number(rate), rate);
    form->addRow(QStringLiteral("Port"), m_ports);
    form->addRow(QStringLiteral("Bit rate [bps]"), m_bitRate);
    form->addRow(QStringLiteral("Data bits"), lockedField(QStringLiteral("8"), this));
    form->addRow(QStringLiteral("Parity"), lockedField(QStringLiteral("None"), this));
    form->addRow(QStringLiteral("Stop bits"), lockedField(QStringLiteral("1"), this));
    form->addRow(QStringLiteral("Flow control"), lockedField(QStringLiteral("RTS/CTS"), this));
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Can be called again, since the text and the port list are emptied first; the bit rates stay as
// the constructor made them.
void ComPortDialog::present(const QList<transport::PortInfo> &ports,
                            const transport::PortParameters &current)
{
    m_text->clear();
    m_text->appendPlainText(QStringLiteral("Ports present on this computer:"));
    m_ports->clear();
    for (const transport::PortInfo &port : ports) {
        // A port COM3 with both details becomes "COM3  USB Serial (Maker)"; an empty detail is
        // left out together with its separator.
        QString line = port.name;
        if (!port.description.isEmpty())
            line += QStringLiteral("  ") + port.description;
        if (!port.manufacturer.isEmpty())
            line += QStringLiteral(" (") + port.manufacturer + QLatin1Char(')');
        m_text->appendPlainText(line);
        m_ports->addItem(line, port.name);
    }
    if (ports.isEmpty())
        m_text->appendPlainText(QStringLiteral("(none found)"));
    // A stored port that is not present now stays selectable, so plugging it
    // in later needs no new choice.
    int index = m_ports->findData(current.portName);
    if (index < 0 && !current.portName.isEmpty()) {
        m_ports->addItem(current.portName + QStringLiteral("  (not present)"), current.portName);
        index = m_ports->count() - 1;
    }
    // Qt selects the first item added to an empty list. When no port was stored the index is -1,
    // and setting it undoes that, so the user sees that nothing is chosen.
    m_ports->setCurrentIndex(index);
    const int rate = m_bitRate->findData(current.bitRate);
    // A stored rate that the list lacks, such as 300, falls back to the default rate.
    m_bitRate->setCurrentIndex(rate >= 0 ? rate : m_bitRate->findData(transport::kDefaultBitRate));
}

transport::PortParameters ComPortDialog::chosen() const
{
    transport::PortParameters parameters;
    // With nothing selected the data is an invalid variant and the port name comes out empty.
    parameters.portName = m_ports->currentData().toString();
    parameters.bitRate = m_bitRate->currentData().toInt();
    return parameters;
}

} // namespace zmt::shell
