#pragma once

#include "cli/CommandSyntax.h"

#include <QString>
#include <QtGlobal>

namespace zmt::cli {

// Where and with which model a measurement of the command-line tool runs.
struct MeasureTarget
{
    // A serial device, or "VIRTUAL" for the built-in virtual module.
    QString port;
    // The built-in module's radio environment.
    quint64 seed = 1;
    // The row of the model table, 0 to 5.
    int modelRow = -1;
    // How long the module may take to answer one command.
    int timeoutMs = 3000;
};

struct ScanOptions
{
    MeasureTarget target;
    int start = 0;
    int end = 0;
    // 0: until interrupted (SIGINT or SIGTERM).
    int sweeps = 1;
    // The survey log to write a row per sweep into; none when empty.
    QString logPath;
    // Also written as a frequency graph file (.AMF) when given.
    QString out;
};

struct SampleOptions
{
    MeasureTarget target;
    int channel = 0;
    int points = 100;
    int intervalMs = 30;
    // Also written as a time graph file (.AMT) when given.
    QString out;
};

// Exit statuses of `zmt-cli scan` and `zmt-cli sample`.
inline constexpr int kMeasured = 0;
inline constexpr int kMeasureFailed = 1;
inline constexpr int kMeasureNoAnswer = 2;

// An empty text, or what is wrong with the options (a model row outside the
// table, a channel or range outside the model's plan, a count below 1).
QString checkScan(const ScanOptions &options);
QString checkSample(const SampleOptions &options);

// Runs the Air Monitor's frequency scan for whole sweeps and prints
// "channel,frequency_mhz,level_dbm,peak_dbm" and a row per channel of the
// range on `out`; progress and "channels_per_s=" go to `err`. With a log
// path, each completed sweep is a row of the survey log as well. With
// options.out, the measurement is also saved as the window saves it, the
// model at position 0 of a list of one. SIGINT and SIGTERM end the scan
// cleanly, its log complete: exit status 0 for a scan until interrupted,
// kMeasureFailed when fewer sweeps than asked were done. Needs a running
// QCoreApplication.
int scanChannels(const ScanOptions &options, QTextStream &out, QTextStream &err);
// Runs one "One-shot" pass of the time sampling and prints
// "sample,level_dbm" and a row per sample on `out`; "samples_per_s=" goes
// to `err`. SIGINT and SIGTERM end the pass early as cleanly: the samples
// taken are printed and saved, exit status 0.
int sampleChannel(const SampleOptions &options, QTextStream &out, QTextStream &err);

// `zmt-cli scan` and `zmt-cli sample`: the options read and checked, then
// scanChannels() or sampleChannel().
int scan(const QStringList &args, QTextStream &out, QTextStream &err);
int sample(const QStringList &args, QTextStream &out, QTextStream &err);
extern const CommandSyntax kScanCommand;
extern const CommandSyntax kSampleCommand;

} // namespace zmt::cli
