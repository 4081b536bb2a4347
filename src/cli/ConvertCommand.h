#pragma once

#include "cli/CommandSyntax.h"

#include <QString>

namespace zmt::cli {

struct ConvertOptions
{
    // An .AMF or .AMT file, of any name.
    QString input;
    // Its extension says what is written: .csv, .png, .svg, .pdf, .emf, .wmf,
    // .bmp or .jpg (.jpeg).
    QString output;
    // The row of the model table that is position 0 of the model list the
    // file's "Number" counts in, as `zmt-cli scan` and `sample` write it; 3,
    // the one model of the shipped settings, when not given.
    int modelRow = 3;
};

inline constexpr int kConverted = 0;
inline constexpr int kConvertFailed = 1;

// Reads the graph file as the window's "Read graph data " does and writes
// its chart, drawn as the window draws it after the load, or its levels as
// CSV with the columns of `zmt-cli scan` (every channel the file holds) or
// `zmt-cli sample`. A file the loader refuses, or one with no measurement,
// is an error that names the key; exit status 1. Needs a QApplication.
int convertGraphFile(const ConvertOptions &options, QTextStream &err);

// `zmt-cli convert [--model ROW] IN OUT`: the options read into
// ConvertOptions, then convertGraphFile().
int convert(const QStringList &args, QTextStream &out, QTextStream &err);
extern const CommandSyntax kConvertCommand;

} // namespace zmt::cli
