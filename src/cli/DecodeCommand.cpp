#include "cli/DecodeCommand.h"

#include "engine/Engine.h"

namespace zmt::cli {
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

} // namespace zmt::cli
