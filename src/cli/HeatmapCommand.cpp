/*
 * Draws a survey log as a picture in three steps: read the arguments, read the log, save the
 * heatmap. A failing step ends the command through CommandLine::fail(), so its reason appears on
 * `err` with the command's name.
 */
#include "cli/HeatmapCommand.h"

#include "cli/CommandLine.h"
#include "survey/SurveyLogReader.h"
#include "survey/widgets/SurveyHeatmap.h"

#include <QFileInfo>

namespace zmt::cli {

const CommandSyntax kHeatmapCommand{
    "heatmap",
    "FILE.csv OUT.png|OUT.svg|OUT.pdf",
    "Draw a survey log (scan --log) as a waterfall: time against frequency, coloured by level "
    "on a -140 to -10 dBm scale. A last line without its line end (a log copied while a scan "
    "wrote it) is left out with a warning.\n\nExit status 1: a log that is empty or malformed, or "
    "an "
    "output that cannot be written.",
    {},
    2,
};

int heatmap(const QStringList &args, QTextStream &out, QTextStream &err)
{
    CommandLine line(kHeatmapCommand);
    if (const std::optional<int> done = line.parse(args, out, err))
        return *done;
    const QStringList files = line.arguments();
    // parse() already refuses a third name; this catches too few.
    if (files.size() != 2)
        return line.fail(err, QStringLiteral("give the survey log and the picture to draw: "
                                             "heatmap FILE.csv OUT.png|OUT.svg|OUT.pdf"));
    QString error;
    const std::optional<survey::SurveyLog> log = survey::readSurveyLog(files[0], &error);
    if (!log)
        return line.fail(err, error);
    // A `cutLine` above 0 is the number of the line left out. It is only a warning: the rest is
    // still drawn and the exit status stays 0.
    if (log->cutLine > 0)
        err << "zmt-cli heatmap: warning: " << files[0] << ": line " << log->cutLine
            << " has no line end (was the log copied while a scan wrote it?): drawn without it"
            << Qt::endl;
    const survey::SurveyHeatmap heatmap(*log,
                                        QStringLiteral("Survey ") + QFileInfo(files[0]).fileName());
    // `error` is reused; it is still unset by the reader here, since a failed read has returned.
    if (!heatmap.save(files[1], &error))
        return line.fail(err, error);
    return 0;
}

} // namespace zmt::cli
