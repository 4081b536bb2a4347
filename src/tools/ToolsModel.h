#pragma once

#include "engine/FeatureLink.h"
#include "engine/Ticker.h"
#include "tools/CommandIssueRate.h"
#include "tools/ErrorRateReadout.h"
#include "tools/SendTimeCalculator.h"

#include <QObject>
#include <memory>

namespace zmt::tools {

// The test tools of the console's "Tools" sub-tab and how they hang
// together: the send time calculator sets the command issue rate's interval
// to its total, and the error-rate read-out follows the issue rate's runs.
//
// What the window connects from the console: issueRate().setLineSource() to
// input line 1's text, and the console's data-frame count to
// errorRate().setDataFrameCount().
class ToolsModel : public QObject
{
    Q_OBJECT
public:
    ToolsModel(engine::FeatureLink &link, std::unique_ptr<engine::Ticker> IssueTimer,
               QObject *parent = nullptr);

    CommandIssueRate &issueRate() { return *m_issueRate; }
    SendTimeCalculator &calculator() { return *m_calculator; }
    ErrorRateReadout &errorRate() { return *m_errorRate; }

private:
    CommandIssueRate *m_issueRate;
    SendTimeCalculator *m_calculator;
    ErrorRateReadout *m_errorRate;
};

} // namespace zmt::tools
