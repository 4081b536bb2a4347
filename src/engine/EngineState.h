#pragma once

#include <QtGlobal>
#include <atomic>
#include <optional>

namespace zmt::engine {

// Communication mode of the module as the terminal last learned it.
enum class CommMode : int { Command = 0, Data1 = 1, Data2 = 2 };

// Who owns the RSSI answers and whether traffic is echoed to the console.
enum class MeasureState : int { Console = 0, FrequencyDomain = 4, TimeDomain = 5 };

// Start-up bookkeeping: the first channel and equipment ID reported after the
// port was opened are kept so that closing the window can restore them.
enum class StartupPhase : int { AwaitChannel = 0, AwaitEquipmentId = 1, Done = 3 };

// The console sub-tab entered last; 0 until the user first changes it.
enum class ConsoleSubTab : int { None = 0, SwitchingTest = 1, Tools = 2, CommandIssue = 3 };

// The flags and values that the pump, the parser, the handlers and the
// features share. One object per running terminal.
struct EngineState
{
    bool ReadyToSend = true;
    // Set by the port's transmit-empty event on the port's own thread.
    std::atomic<bool> TxDone{true};
    bool AwaitingResponse = false;
    CommMode commMode = CommMode::Command;
    MeasureState measureState = MeasureState::Console;
    ConsoleSubTab consoleSubTab = ConsoleSubTab::None;
    // The Air Monitor tab is the active main page: "RS" then carries the
    // two-digit level instead of the decimal form.
    bool airMonitorActive = false;

    int IdleCount = 0;
    // Cleared by the receive event on the port's thread.
    std::atomic<bool> IdleDone{false};
    int CPUpower = 1;

    StartupPhase startupPhase = StartupPhase::Done;
    int InitialChannel = 0;
    // Unknown until the module reports it after the port was opened.
    std::optional<int> InitialEquipmentId;
    int ActiveChannel = 0;

    // The channel that the RSSI response list names in its next line.
    quint8 RssiChannel = 0;

    // Requests the handlers leave for the pump's bookkeeping step.
    bool restartRequested = false;
    bool channelCaptured = false;
    std::optional<int> stagedEquipmentId;

    bool isDataMode() const { return commMode != CommMode::Command; }
    // The monitor shows the characters received: always in a data mode, in
    // command mode only while the Control & Test tab is shown.
    bool echoesReceived() const { return isDataMode() || measureState == MeasureState::Console; }
};

} // namespace zmt::engine
