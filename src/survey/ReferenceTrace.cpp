/*
 * Loads a saved graph file and accepts it as an overlay only when it fits the live scan. The
 * checks run from the loader's own through mode, model and channel range to the levels the file
 * holds, and the first that fails supplies the message. The levels are cut out of the file's list
 * only after that.
 */
#include "survey/ReferenceTrace.h"

#include "core/CHPlan.h"
#include "graphfiles/GraphFile.h"

#include <QDir>

namespace zmt::survey {
namespace {

// The loader has checked that the number names a row of the table.
QString modelName(const core::CHPlan &plan, int number)
{
    return QString::fromLatin1(core::ModelTable[std::size_t(plan.OfferedModels()[number])].Name);
}

} // namespace

std::optional<ReferenceTrace> loadReferenceTrace(const QString &path, const core::CHPlan &plan,
                                                 int startChannel, int endChannel, QString *error)
{
    // Returns nullopt so that a check can report and leave in one statement; without an error
    // pointer the message is dropped.
    const auto refuse = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QString loadError;
    // The file's model number is an index into the offered models, not a row of ModelTable, so the
    // current row is turned into such an index for the comparison below.
    const int current = int(plan.OfferedModels().indexOf(plan.CurrentModel().Row));
    QStringList notices;
    const std::optional<airmonitor::GraphFileContent> content =
        graphfiles::loadGraphFile(path, plan.OfferedModels(), current, &loadError, &notices);
    if (!content)
        return refuse(loadError);
    const QString file = QDir::toNativeSeparators(path);
    if (content->mode != airmonitor::GraphMode::Frequency)
        return refuse(QStringLiteral("%1 holds no frequency-domain graph data (.AMF): only "
                                     "a scan's levels can be laid over the frequency chart.")
                          .arg(file));
    if (content->header.modelNumber != current)
        return refuse(QStringLiteral("%1 was saved with the model %2, which is not the selected "
                                     "model. Select it to overlay the file.")
                          .arg(file, modelName(plan, content->header.modelNumber)));
    const int fileStart = content->startCh.toInt();
    const int fileEnd = content->endCh.toInt();
    if (fileStart != startChannel || fileEnd != endChannel)
        return refuse(QStringLiteral("%1 holds a scan of channels %2 to %3; the scan is set to "
                                     "channels %4 to %5. Choose the same start and end "
                                     "channels to overlay it.")
                          .arg(file)
                          .arg(fileStart)
                          .arg(fileEnd)
                          .arg(startChannel)
                          .arg(endChannel));
    // The scan must lie inside minCh to maxCh, or the cut below would start at a negative index or
    // come out short. The last test catches a reversed range, which passes the check above when
    // the selectors are reversed in the same way.
    if (fileStart < content->minCh || fileEnd > content->maxCh || fileStart > fileEnd)
        return refuse(QStringLiteral("%1 holds levels of channels %2 to %3 only, not of its "
                                     "scan's channels %4 to %5.")
                          .arg(file)
                          .arg(content->minCh)
                          .arg(content->maxCh)
                          .arg(fileStart)
                          .arg(fileEnd));
    ReferenceTrace trace;
    trace.path = path;
    trace.first = fileStart;
    // Index 0 belongs to minCh: with minCh 10 and a scan of 12 to 20, the cut starts at index 2
    // and takes 9 levels.
    trace.levels = content->current.mid(fileStart - content->minCh, fileEnd - fileStart + 1);
    trace.notices = std::move(notices);
    return trace;
}

} // namespace zmt::survey
