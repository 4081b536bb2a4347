/*
 * Assembles the help text from a table of lines, joined with line feeds into one string that the
 * command page shows in a read-only field. It is plain text, so headings are marked by angle
 * brackets alone, and nothing links its numbers to the code they describe.
 */
#include "console/widgets/HelpText.h"

#include <QStringList>

namespace zmt::console {

// Builds a new string at each call, which is cheap enough for a page that asks once, in its
// constructor. The text names button captions, commands and counts that are defined elsewhere, so
// a change to one of those needs a matching change here.
QString consoleHelpText()
{
    // One element is one line, and an empty string gives the blank line between sections. The
    // worked values must stay consistent: 117 channels end at 116, which is 74 in HEX (7 x 16 +
    // 4); the @SF value is the spreading factor less 7, so 12 gives 05; and FE is 1111 1110, whose
    // single 0 bit makes DIO1 the output.
    static const char *const kLines[] = {
        "<COM Port parameter>",
        "1. Bit rate for ZMT-434V is fixed at 19200bps",
        "2. If program becomes unstable, click restart button and reopen port",
        "",
        "<For control and test panel>",
        "1. Command response and other messages appear in the main screen",
        "* is response to corresponding command which is output by the ZMT-434V",
        "> Messages output by this program",
        "2. Click Disp. Code to show contents of main screen in HEX on the screen above",
        "3. Select Text or Hex in Disp. mode to show the following data as text or in HEX",
        "4. Click Generate Tx data in the Tools tab to generate TX data into input line 1",
        "5. Send binary data: in a data mode, check Binary data and input the bytes in HEX",
        "   (for example 41 42 0D 0A), then click Send",
        "6. Rx frames counts the received data frames (*DR, *DC) and their bytes;",
        "   click Reset to count from 0",
        "7. File > Monitor log to file saves the main screen with the time of each line",
        "",
        "<Calculation of error rate>",
        "Set Command issue rate in the Tools tab and transmit input line 1 the set number",
        "of times. Count the data received by the target station, then",
        "Error rate (%) = (Transmitted - Received) / Transmitted x 100",
        "",
        "<Communication mode>",
        "Set the mode with @MO and its value:",
        "FSK Binary mode     value 00",
        "FSK command mode    value 01",
        "LoRa Binary mode    value 02",
        "LoRa command mode   value 03",
        "Buttons and the Air monitor work in a command mode",
        "",
        "<Commands and responses>",
        "A command is @, two letters and the value in HEX, then CR LF",
        "Example: @CH1B sets channel 1B (27)",
        "A command without value shows the current value: @CH -> *CH=1B",
        "*ER= is the response to a command that cannot be executed",
        "",
        "<Saving values>",
        "Values followed by /w are saved and stay at the next power-up",
        "Example: @CH1B/w",
        "Values set without /w are lost when the power is turned off",
        "",
        "<Frequency channels>",
        "There are 117 frequency channels.",
        "Channel 00 to 74 in HEX (0 to 116 in decimal)",
        "",
        "<For buttons with red text>",
        "Buttons with red text change the mode or rewrite values in the memory",
        "of the module. Check the settings before clicking them",
        "",
        "<The spreading factor for each LoRa setting.>",
        "Spreading factor  7   @SF00",
        "Spreading factor  8   @SF01",
        "Spreading factor  9   @SF02",
        "Spreading factor 10   @SF03",
        "Spreading factor 11   @SF04",
        "Spreading factor 12   @SF05",
        "",
        "<Port to be set as input or output>",
        "Use @PS and the value in HEX: bit 0 is DIO1 ... bit 7 is DIO8",
        "A bit of 0 sets its port to output, a bit of 1 to input",
        "Example: @PSFE sets DIO1 to output and DIO2 to DIO8 to input",
        "",
        "<Communication ID (Own ID)>",
        "@PIS  Set the serial number of the local station as own ID",
        "@PIR  Wait to receive the own ID transmitted by another station",
        "@PIT  Transmit the own ID",
        "@PIC  Clear the own ID",
        "@PI   Show the own ID",
        "",
        "<Bottom right counter>",
        "Shows the running time of the program",
        "Click the button at its right to reset it to 0:00:00 and start again",
    };
    // The lines are read as Latin-1, one character per byte. Plain ASCII passes unchanged, but a
    // character that the source file stores as several UTF-8 bytes would show as several wrong
    // ones.
    QStringList lines;
    for (const char *line : kLines)
        lines.append(QString::fromLatin1(line));
    // The separator goes between lines and not after the last, so the text does not end in a blank
    // line.
    return lines.join(u'\n');
}

} // namespace zmt::console
