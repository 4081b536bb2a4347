#pragma once

#include "sim/ModuleParameters.h"

#include <QByteArray>

namespace zmt::sim {

struct VirtualModuleConfig
{
    quint64 seed = 1;

    // Delay of every answer behind its command, in milliseconds.
    int answerLatencyMs = 0;
    // Pace the output at the line's 19200 bit/s (10 bits per byte).
    bool linePacing = false;
    // Output time advances only through VirtualModule::advanceClock(), never
    // by the wall clock: tests drive latency, pacing and air time with it.
    bool manualClock = false;
    // Far station echoes arrive after airTimeScale times the modelled air
    // time; 0 delivers them right behind the "*DT" answer.
    double airTimeScale = 1.0;
    // Probability 0..1 that a transmission gets no echo.
    double lossRate = 0.0;

    // Four decimal digits that "@UI0000,nnnn" must carry.
    QByteArray confirmationNumber = "0000";
    // Eight decimal digits (taken modulo 100000000).
    quint32 serialNumber = 12345678;
    QByteArray version = "1.00";

    // Both the working and the non-volatile values at the first power-up.
    ModuleParameters initial;
    // Levels the input ports read (bit i = DIO(i+1)).
    quint8 inputLevels = 0xFF;

    // The far station: its port levels, own ID and received signal level.
    quint8 targetPortLevel = 0xFF;
    quint32 farStationOwnId = 0x00A1B2;
    int farStationLevel = -62;

    int busyChannelCount = 8;
};

} // namespace zmt::sim
