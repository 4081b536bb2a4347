#pragma once

#include "transport/PortCatalog.h"
#include "transport/PortParameters.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;

namespace zmt::shell {

// Lets the user pick the module's port among those present and its bit rate;
// the rest of the line is fixed and shown locked.
class ComPortDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ComPortDialog(QWidget *parent = nullptr);

    // Refills the list and the text area from the ports present and
    // preselects the current choice.
    void present(const QList<transport::PortInfo> &ports, const transport::PortParameters &current);
    transport::PortParameters chosen() const;

    QComboBox *portList() const { return m_ports; }
    QComboBox *bitRateList() const { return m_bitRate; }
    QPlainTextEdit *portText() const { return m_text; }

private:
    QComboBox *m_ports;
    QComboBox *m_bitRate;
    QPlainTextEdit *m_text;
};

} // namespace zmt::shell
