// Feeds arbitrary bytes through the ring, pump, parser and dispatch, then
// checks that a module which goes on answering is understood again.
#include "engine/Engine.h"

#include <cstdlib>

using zmt::engine::Engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Engine engine;
    bool decoded = false;
    engine.dispatch().setTap([&decoded](const zmt::engine::Response &r) {
        decoded = decoded || (r.type == 15 && r.value == 0x1B && r.text == "1B");
    });

    // The first byte picks how the garbage arrives: in bursts that fill the
    // ring (so recoveries discard what is queued) or one character at a time.
    const bool bursts = size > 0 && (data[0] & 1);
    QByteArrayView rest(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    while (!rest.isEmpty()) {
        const qsizetype chunk = bursts ? rest.size() : 1;
        rest = rest.sliced(engine.portThread().receive(rest.first(chunk)));
        while (!engine.ring().isEmpty())
            engine.pumpPass();
    }

    // Whatever state the garbage left, a counted frame swallows at most 255
    // bytes and a half-read code ends at the next "=": a module repeating
    // its answer is decoded within 40 answers.
    const QByteArray answer("*CH=1B\r\n");
    for (int i = 0; i < 40 && !decoded; ++i) {
        for (char c : answer) {
            engine.portThread().receive(QByteArrayView(&c, 1));
            while (!engine.ring().isEmpty())
                engine.pumpPass();
        }
    }
    if (!decoded)
        std::abort();
    return 0;
}
