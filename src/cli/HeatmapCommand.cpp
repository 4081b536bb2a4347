#include "cli/HeatmapCommand.h"

#include "airmonitor/SurveyLogReader.h"
#include "airmonitor/widgets/SurveyHeatmap.h"

#include <QFileInfo>

namespace zmt::cli {

int drawHeatmap(const QStringList &args, QTextStream &err)
{
    if (args.size() != 2) {
        err << "zmt-cli heatmap: give the survey log and the picture to draw: "
               "heatmap FILE.csv OUT.png|OUT.svg|OUT.pdf"
            << Qt::endl;
        return 1;
    }
    QString error;
    const std::optional<airmonitor::SurveyLog> log = airmonitor::readSurveyLog(args[0], &error);
    if (!log) {
        err << "zmt-cli heatmap: " << error << Qt::endl;
        return 1;
    }
    if (log->cutLine > 0)
        err << "zmt-cli heatmap: warning: " << args[0] << ": line " << log->cutLine
            << " has no line end (was the log copied while a scan wrote it?): drawn without it"
            << Qt::endl;
    const airmonitor::SurveyHeatmap heatmap(*log, QStringLiteral("Survey ") +
                                                      QFileInfo(args[0]).fileName());
    if (!heatmap.save(args[1], &error)) {
        err << "zmt-cli heatmap: " << error << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace zmt::cli
