/*
 * Turns the module's answers into shared engine state and calls on the seams.
 * registerEngineHandlers() puts one small lambda per response type into the dispatch table, and
 * each works on the context it was given. The start-up values are only recorded here, since no
 * handler moves startupPhase on.
 */
#include "engine/EngineHandlers.h"

#include "engine/ModemModes.h"

namespace zmt::engine {
namespace {

// How long the module is given after an "RI" answer before the next command.
constexpr int kRiWaitMs = 200;

void onChannel(EngineContext &context, const Response &r)
{
    EngineState &state = context.state;
    // Until the phase leaves AwaitChannel, a further report overwrites InitialChannel; after that
    // only the active channel and the top bar follow.
    if (state.startupPhase == StartupPhase::AwaitChannel) {
        state.InitialChannel = r.value;
        state.channelCaptured = true;
    }
    state.ActiveChannel = r.value;
    context.topBar->showChannel(r.value);
}

void onEquipmentId(EngineContext &context, const Response &r)
{
    // The value is staged and InitialEquipmentId stays untouched; in any other phase the report is
    // ignored.
    if (context.state.startupPhase == StartupPhase::AwaitEquipmentId)
        context.state.stagedEquipmentId = r.value;
}

// Only an answer to the user's own command switches modes: a stray "MD" in
// the traffic must not drop the link into a data mode.
void onCommMode(EngineContext &context, const Response &r)
{
    EngineState &state = context.state;
    if (!state.AwaitingResponse)
        return;
    // An answer of 1 gives Data1, raises DTR and reports 1 to the top bar. A value outside 0 to 2
    // leaves the mode, DTR and the top bar as they were.
    switch (r.value) {
    case 0:
        state.commMode = CommMode::Command;
        context.lineControl->setDtr(false);
        break;
    case 1:
        state.commMode = CommMode::Data1;
        context.lineControl->setDtr(true);
        break;
    case 2:
        state.commMode = CommMode::Data2;
        context.lineControl->setDtr(true);
        break;
    default:
        return;
    }
    context.topBar->commModeChanged(r.value);
}

void onModemMode(EngineContext &context, const Response &r)
{
    const ModemModeLook *look = modemModeLook(r.value);
    // A mode value without an entry gets neither a top bar change nor a message.
    if (!look)
        return;
    context.topBar->showModemMode(r.value);
    context.writeMessage(QString::fromLatin1(look->longText));
}

} // namespace

void registerEngineHandlers(EngineContext &context)
{
    DispatchTable &table = context.dispatch;
    // The lambdas hold a reference, so the context must stay where it is for as long as the table
    // can call them.
    table.add(ResponseType::CH, [&context](const Response &r) { onChannel(context, r); });
    table.add(ResponseType::EI, [&context](const Response &r) { onEquipmentId(context, r); });
    table.add(ResponseType::MD, [&context](const Response &r) { onCommMode(context, r); });
    table.add(ResponseType::MO, [&context](const Response &r) { onModemMode(context, r); });
    table.add(ResponseType::RT, [&context](const Response &) { context.alerts->beep(); });
    table.add(ResponseType::RI, [&context](const Response &) { context.WaitTime(kRiWaitMs); });
}

} // namespace zmt::engine
