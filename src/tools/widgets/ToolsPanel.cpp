#include "tools/widgets/ToolsPanel.h"

#include "tools/ToolsModel.h"
#include "tools/widgets/IssueRateGroup.h"
#include "tools/widgets/SendTimeGroup.h"
#include "tools/widgets/TxDataDialog.h"
#include "ui/UserDialogs.h"

#include <QVBoxLayout>

namespace zmt::tools {

ToolsPanel::ToolsPanel(ToolsModel &model, ui::UserDialogs &dialogs, ui::DisplayPacer &pacer,
                       QWidget *parent)
    : QWidget(parent), m_model(model), m_dialogs(dialogs),
      m_issueRate(new IssueRateGroup(model.issueRate(), model.errorRate(), pacer, this)),
      m_sendTime(new SendTimeGroup(model.calculator(), pacer, this)),
      m_txDataDialog(new TxDataDialog(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_issueRate);
    layout->addWidget(m_sendTime);
    layout->addStretch(1);
    connect(m_sendTime, &SendTimeGroup::generateRequested, this, &ToolsPanel::generateTxData);
}

void ToolsPanel::generateTxData()
{
    if (m_dialogs.runModal(*m_txDataDialog) != QDialog::Accepted)
        return;
    emit line1Generated(m_model.calculator().takeTxData(m_txDataDialog->generate()));
}

} // namespace zmt::tools
