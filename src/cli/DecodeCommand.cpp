#include "cli/DecodeCommand.h"

#include "cli/CommandLine.h"
#include "engine/Engine.h"

#include <QFile>
#include <cstdio>

namespace zmt::cli {

const CommandSyntax kDecodeCommand{
    "decode",
    "[FILE]",
    "Decode raw bytes received from a module (a capture file, or standard input) and print one "
    "line per response the terminal would dispatch: its type, code and value (15 CH 27 for "
    "*CH=1B), or recover where the parser recovered from a malformed value.",
    {},
    1,
};

int decodeStream(QIODevice &input, QTextStream &output)
{
    engine::Engine engine;
    engine.dispatch().setTap(
        [&output](const engine::Response &r) { output << engine::describe(r) << '\n'; });
    engine.parser().setRecoveryHook([&output] { output << "recover\n"; });

    // At line rate the pump drains the ring far faster than characters
    // arrive, so it meets them one at a time; feeding them so keeps a
    // recovery from discarding characters a real port would not yet have
    // delivered.
    char byte = 0;
    while (input.getChar(&byte)) {
        engine.ring().push(static_cast<quint8>(byte));
        while (!engine.ring().isEmpty())
            engine.pump().pass();
    }
    output.flush();
    return 0;
}

int decode(const QStringList &args, QTextStream &out, QTextStream &err)
{
    CommandLine parser(kDecodeCommand);
    if (const std::optional<int> done = parser.parse(args, out, err))
        return *done;
    QFile input;
    const QStringList files = parser.arguments();
    if (files.isEmpty()) {
        if (!input.open(stdin, QIODevice::ReadOnly))
            return parser.fail(err, QStringLiteral("cannot read standard input"));
    } else {
        input.setFileName(files.first());
        if (!input.open(QIODevice::ReadOnly))
            return parser.fail(
                err, QStringLiteral("cannot read %1: %2").arg(files.first(), input.errorString()));
    }
    return decodeStream(input, out);
}

} // namespace zmt::cli
