/*
 * Turns one graph data file into a CSV table or a chart picture, chosen by the output's extension.
 * convert() reads the arguments into ConvertOptions and convertGraphFile() does the work: it
 * settles the output kind, offers a single model row, loads the file against that offer, selects
 * the file's model and only then branches to the table or the chart. The order matters because
 * both branches read the plan that the earlier steps set up.
 */
#include "cli/ConvertCommand.h"

#include "airmonitor/AirMonitor.h"
#include "airmonitor/SelectedFrequency.h"
#include "cli/CommandLine.h"
#include "core/ModelTable.h"
#include "core/RegularFile.h"
#include "core/Terminal.h"
#include "engine/Ticker.h"
#include "graphfiles/GraphFile.h"
#include "graphfiles/GraphFileDialogs.h"
#include "graphfiles/widgets/GraphFileChart.h"
#include "graphimages/ImageFileDialogs.h"
#include "graphimages/widgets/ChartImage.h"

#include <QFileInfo>
#include <QSaveFile>

namespace zmt::cli {
namespace {

constexpr std::string_view kModel = "model";
constexpr OptionSyntax kConvertOptions[] = {
    {kModel, "row",
     "The model table row that the file's model number 0 stands for, as the shipped settings "
     "offer it and as scan and sample with --model 3 write.",
     "3"},
};

// The levels in the columns the measuring commands print.
QByteArray levelTable(const airmonitor::GraphFileContent &content, const core::CHPlan &plan)
{
    QByteArray csv;
    QTextStream out(&csv);
    if (content.mode == airmonitor::GraphMode::Frequency) {
        out << "channel,frequency_mhz,level_dbm,peak_dbm\n";
        // Index 0 holds channel minCh, so with minCh 7 the entry at index 2 is channel 9. `peak`
        // is read with the same index and must be as long as `current`.
        for (qsizetype i = 0; i < content.current.size(); ++i) {
            const int channel = content.minCh + int(i);
            out << channel << ',' << airmonitor::selectedFrequency(plan, channel) << ','
                << content.current[i] << ',' << content.peak[i] << '\n';
        }
    } else {
        out << "sample,level_dbm\n";
        // Samples count from 1: slot 0 is skipped, and `samples` must reach index maxTm.
        for (int n = 1; n <= content.maxTm; ++n)
            out << n << ',' << content.samples[n] << '\n';
    }
    // The stream buffers its text, so without the flush the returned array could lack the last
    // rows.
    out.flush();
    return csv;
}

// The new file takes the old one's place, so never a device's or a FIFO's.
bool writeTable(const QString &path, const QByteArray &csv, QString *error)
{
    QString reason = core::checkReplaceable(path);
    if (reason.isEmpty()) {
        // QSaveFile collects the data in a temporary file that takes the target's name only on
        // commit(), so a failure on the way leaves an existing file as it was.
        QSaveFile file(path);
        // A short write counts as a failure too, hence the comparison with the full size.
        if (file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() && file.commit())
            return true;
        reason = file.errorString();
    }
    *error = QStringLiteral("%1 cannot be written: %2").arg(path, reason);
    return false;
}

} // namespace

const CommandSyntax kConvertCommand{
    "convert",
    "[--model ROW] IN OUT",
    "Draw the chart of the graph data file IN (.AMF or .AMT) as the terminal shows it after "
    "reading it, into OUT by its extension: .png, .svg, .pdf, .emf, .wmf, .bmp or .jpg; or write "
    "its levels to a .csv with the columns of scan or sample.\n\nExit status 1: a broken file "
    "(the message names the key) or a file that cannot be written.",
    kConvertOptions,
    2,
};

int convert(const QStringList &args, QTextStream &out, QTextStream &err)
{
    CommandLine line(kConvertCommand);
    if (const std::optional<int> done = line.parse(args, out, err))
        return *done;
    const QStringList files = line.arguments();
    // The syntax only caps the count at two; giving none or one is caught here.
    if (files.size() != 2)
        return line.fail(err, QStringLiteral("give the graph data file and the file to write"));
    ConvertOptions options;
    options.input = files[0];
    options.output = files[1];
    bool ok = false;
    options.modelRow = line.value(kModel).toInt(&ok);
    // Only the number's form is checked here; its range is left to offerRow() in
    // convertGraphFile().
    if (!ok)
        return line.fail(err, QStringLiteral("--model needs a whole number"));
    return convertGraphFile(options, err);
}

int convertGraphFile(const ConvertOptions &options, QTextStream &err)
{
    const auto fail = [&err](const QString &problem) {
        err << "zmt-cli convert: " << problem << Qt::endl;
        return kConvertFailed;
    };
    // The suffix is what follows the last dot, in any case: "scan.old.CSV" is a table.
    const bool csv =
        QFileInfo(options.output).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
    const std::optional<graphimages::ImageFileType> type =
        graphimages::imageFileTypeOf(options.output);
    // Past this check a missing `type` means CSV, which is what makes the `*type` of the picture
    // branch valid.
    if (!csv && !type)
        return fail(QStringLiteral("%1: the extension names no output (.csv, .png, .svg, .pdf, "
                                   ".emf, .wmf, .bmp, .jpg)")
                        .arg(options.output));

    // No port is opened: the terminal only supplies the plan, features and modes that the loader
    // and the chart need.
    core::Terminal terminal;
    core::CHPlan &plan = terminal.plan();
    if (!plan.offerRow(options.modelRow))
        return fail(QStringLiteral("--model %1 is no row of the model table (0 to %2)")
                        .arg(options.modelRow)
                        .arg(core::ModelTable.size() - 1));
    QString error;
    QStringList notices;
    // The one model offered, --model's, stands for a file that names none.
    const std::optional<airmonitor::GraphFileContent> content =
        graphfiles::loadGraphFile(options.input, plan.OfferedModels(), 0, &error, &notices);
    if (!content) {
        // The window's refusal starts with its general message, which asks
        // for a restart button the tool does not have.
        if (error.startsWith(graphfiles::kApplicationError))
            error = error.sliced(graphfiles::kApplicationError.size());
        return fail(error.trimmed());
    }
    // Notices do not stop the conversion; they go to the error stream and the output is still
    // written.
    for (const QString &notice : std::as_const(notices))
        err << "zmt-cli convert: " << notice << Qt::endl;
    // Must come before levelTable(), which takes every mode but Frequency for a time measurement.
    if (content->mode == airmonitor::GraphMode::Other)
        return fail(options.input +
                    QStringLiteral(": [Status] Mode: neither FreqMode nor TimeMode, the file "
                                   "holds no measurement"));
    // Both outputs depend on this selection: the table takes its frequencies from the plan, the
    // chart its model name.
    plan.SelectModel(content->header.modelNumber);

    if (csv) {
        if (!writeTable(options.output, levelTable(*content, plan), &error))
            return fail(error);
        return kConverted;
    }
    airmonitor::AirMonitor monitor(terminal.features(), plan, terminal.modes(),
                                   std::make_unique<engine::TimerTicker>());
    graphfiles::GraphFileChart chart(monitor, plan);
    chart.show(*content, graphfiles::fileNameField(options.input), plan.CurrentModel().Name);
    if (!graphimages::saveChartImage(chart.chart(), graphfiles::GraphFileChart::kSize, *type,
                                     options.output, &error))
        return fail(error);
    return kConverted;
}

} // namespace zmt::cli
