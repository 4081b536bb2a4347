// "Save graph data " and "Read graph data " in the window, on the virtual
// module.
#include "WindowRig.h"
#include "airmonitor/AirMonitor.h"
#include "airmonitor/widgets/AirMonitorPage.h"
#include "airmonitor/widgets/ChartMenu.h"
#include "airmonitor/widgets/FrequencyChart.h"
#include "airmonitor/widgets/FrequencyPage.h"
#include "airmonitor/widgets/StampPanel.h"
#include "airmonitor/widgets/StartStopButton.h"
#include "airmonitor/widgets/TimeChart.h"
#include "airmonitor/widgets/TimePage.h"
#include "graphfiles/GraphFile.h"
#include "graphfiles/widgets/GraphDataFiles.h"
#include "graphimages/widgets/ChartImage.h"
#include "survey/widgets/SurveyMenu.h"
#include "survey/widgets/SurveyView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>

using namespace zmt;
using zmt::testing::readAll;
using zmt::testing::WindowRig;
using zmt::testing::writeAll;

namespace {

// Index of the Air Monitor tab in mainTabs(). A test that needs the console goes to index 0, so
// reordering the tabs means changing the numbers in both places.
constexpr int kAirMonitorPage = 1;

// A build that offers a 429 MHz model after the 434 MHz one.
const std::array<core::TVariantModel, 1> kTwoModels = {{
    {"Europe",
     {"ZMT-429V-X   429VHz", 7, 46, core::TModelType::TxRx, core::ChannelPlan429, 100, 4800}},
}};

// The port open with the model at `item`, the Air Monitor tab on `page`.
void openAirMonitor(WindowRig &rig, core::AirPage page, int item = 0)
{
    // The model is selected before the port button is pressed, and the page is turned only once
    // the console shows that the module is in command mode. Measuring before that text appears
    // would race with the port's opening.
    rig.start();
    rig.selectModel(item);
    rig.pressComPort();
    QTRY_VERIFY(rig.monitorText().contains(QStringLiteral(">LoRa command mode")));
    // The cast relies on the AirPage values being the indexes of the pages in the tab widget; the
    // page checks further down rely on the same match.
    rig.window().airMonitor()->pages()->setCurrentIndex(int(page));
    rig.window().mainTabs()->setCurrentIndex(kAirMonitorPage);
}

// Picks a list entry as a user would. setCurrentIndex() does not emit activated(), which Qt keeps
// for user actions, so the signal is emitted by hand. The entry is found by the channel stored as
// its data, not by its position; a channel the list lacks gives index -1 and leaves the box
// without a selection.
void choose(QComboBox *list, int channel)
{
    list->setCurrentIndex(list->findData(channel));
    emit list->activated(list->currentIndex());
}

// Two whole sweeps over start..end with "Peak hold" on, stopped as the
// second one completes, so the bars show the table.
void sweep(WindowRig &rig, int start, int end)
{
    // Runs the scan through the page's own widgets and leaves "Peak hold" on. A test that needs it
    // off has to switch it off afterwards.
    airmonitor::FrequencyPage *page = rig.window().airMonitor()->frequencyPage();
    airmonitor::FrequencyScan &scan = rig.window().airMonitorModel()->scan();
    choose(page->startChannel(), start);
    choose(page->endChannel(), end);
    page->peakHold()->setChecked(true);
    int sweeps = 0;
    // The scan is stopped from inside its own signal, at the moment the second sweep completes, so
    // that no part of a third sweep gets into the table. The lambda holds `sweeps` by reference,
    // hence the disconnect before this function returns: a later sweep would otherwise write to a
    // variable that is gone.
    const QMetaObject::Connection done =
        QObject::connect(&scan, &airmonitor::FrequencyScan::sweepCompleted, &scan, [&] {
            if (++sweeps == 2)
                scan.setRunning(false);
        });
    QTest::mouseClick(page->startStop(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!scan.isRunning(), 20000);
    QObject::disconnect(done);
    // Exactly 2 shows that the lambda stopped the scan. A smaller count would mean that it ended
    // by itself before two sweeps were complete.
    QCOMPARE(sweeps, 2);
}

// One "One-shot" pass over `points` samples.
void sample(WindowRig &rig, int points)
{
    // Sets the number of points first, then the mode, then starts: the run takes both from the
    // page.
    airmonitor::TimePage *page = rig.window().airMonitor()->timePage();
    page->samplingPoints()->setValue(points);
    QTest::mouseClick(page->oneShot(), Qt::LeftButton);
    QTest::mouseClick(page->startStop(), Qt::LeftButton);
    // Checked directly after the click. If the sampling had not started, the wait below would
    // succeed at once and the caller would go on with old samples.
    QVERIFY(rig.window().airMonitorModel()->sampling().isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!rig.window().airMonitorModel()->sampling().isRunning(), 20000);
}

// Fills the three stamp fields, replacing what they held, so three empty strings clear the stamp.
// The log button is not pressed here; the titles checked later come from reading a file.
void stamp(WindowRig &rig, const QString &fileName, const QString &memo, const QString &date)
{
    airmonitor::StampPanel *panel = rig.window().airMonitor()->stampPanel();
    panel->fileNameField()->setText(fileName);
    panel->userMemoField()->setText(memo);
    panel->dateTimeField()->setText(date);
}

// The chart below its title, which a load rewrites.
QImage plotOf(airmonitor::RssiChart *chart)
{
    // Renders the chart at its present size and cuts off the rows above the axis rectangle. With a
    // chart 300 pixels high and the rectangle starting at 60, rows 60 to 299 remain, 240 in
    // number. Two results can be compared only if the chart kept its size in between.
    const QImage whole = graphimages::chartBitmap(*chart, chart->size());
    const int top = chart->axisRect()->outerRect().top();
    return whole.copy(0, top, whole.width(), whole.height() - top);
}

// Rewrites the line `key=...` of a saved file. The pattern is tied to the line start, so the key
// "Value" leaves the line "PeakValue=..." alone. A key that is absent changes nothing, and the key
// goes into the pattern unescaped, so it must be plain text.
QString replaceKey(const QString &path, const QString &key, const QString &value)
{
    // Latin-1 maps each byte to one character and back, so bytes of any other encoding in the file
    // survive the round trip unchanged.
    QString text = QString::fromLatin1(readAll(path));
    text.replace(
        QRegularExpression(QStringLiteral("^%1=.*$").arg(key), QRegularExpression::MultilineOption),
        key + u'=' + value);
    writeAll(path, text.toLatin1());
    return path;
}

// Snapshot of what a read could alter: measured data, both plots, stamp, page, measuring state,
// model and caption. The defaulted comparison covers each member, so a field added here joins the
// check without further code, provided shown() fills it.
struct Shown
{
    airmonitor::FreqRssiTable table;
    airmonitor::TimeSamples samples;
    QImage frequency;
    QImage time;
    QStringList stamp;
    int page;
    engine::MeasureState state;
    int model;
    QString caption;

    bool operator==(const Shown &) const = default;
};

// Takes the snapshot by value. The table and the samples are copied out of the model, so a later
// read cannot change a snapshot already taken.
Shown shown(WindowRig &rig)
{
    shell::MainWindow &window = rig.window();
    airmonitor::StampPanel *panel = window.airMonitor()->stampPanel();
    // The values are matched to the members of Shown by position; the order here has to follow the
    // order of declaration there.
    return {window.airMonitorModel()->table(),
            window.airMonitorModel()->samples(),
            plotOf(window.airMonitor()->frequencyPage()->chart()),
            plotOf(window.airMonitor()->timePage()->chart()),
            {panel->fileName(), panel->userMemo(), panel->dateTime()},
            window.airMonitor()->pages()->currentIndex(),
            rig.terminal().state().measureState,
            rig.topBar().modelSelector()->currentIndex(),
            window.windowTitle()};
}

} // namespace

// Each test builds its own WindowRig, so no window, folder or settings carry over between tests.
// File dialogs take their answers from the queue `fileNames`, which is why a name is enqueued
// before the menu entry is triggered. A slot ending in _data supplies the rows for the test of the
// same name.
class TestGraphFiles : public QObject
{
    Q_OBJECT

private slots:
    void frequencyFileReadsBackToTheSameTableAndChart();
    void timeFileReadsBackToTheSameSamplesAndChart();
    void readingSwitchesToTheFilesPageAndModel();
    void fileRestoresOnlyItsChannels();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void japaneseMemoFromWindowsAndBack();
    void savesOnlyOnTheAirMonitorPages();
    void dialogsStartWhereTheUserExpects_data();
    void dialogsStartWhereTheUserExpects();
};

// Measures, saves, wipes the measurement and the stamp, then reads the file. What the page shows
// at the end can therefore come only from the file.
void TestGraphFiles::frequencyFileReadsBackToTheSameTableAndChart()
{
    WindowRig rig;
    openAirMonitor(rig, core::AirPage::Frequency);
    shell::MainWindow &window = rig.window();
    airmonitor::FrequencyPage *page = window.airMonitor()->frequencyPage();
    airmonitor::ChartMenu *menu = window.airMonitor()->chartMenu();
    sweep(rig, 20, 60);
    stamp(rig, QStringLiteral("roof"), QStringLiteral("north side"),
          QStringLiteral("2024/05/01 10:00:00"));
    // A copy on purpose: the model's own table is overwritten in the steps below.
    const airmonitor::FreqRssiTable measured = window.airMonitorModel()->table();
    const QImage chart = plotOf(page->chart());

    const QString path = rig.dir.filePath(QStringLiteral("roof.AMF"));
    rig.dialogs.fileNames.enqueue(path);
    menu->saveGraphData()->trigger();
    // The rig records a dialog as title, start path and filter joined by '|'. The suggested name
    // is the text of the file name field plus the extension of the page shown, here "roof" and
    // ".AMF".
    QCOMPARE(rig.dialogs.fileDialogs.last(),
             QStringLiteral("Save graph data|") + rig.dir.path() +
                 QStringLiteral("/roof.AMF|AirMonitor files (*.AMF)"));
    QVERIFY(QFile::exists(path));
    // exeDir() holds the full path of the file last saved, not merely its folder, while the read
    // dialog further down is expected to start in the folder alone.
    QCOMPARE(window.exeDir().value(), path);

    // The measurement and the stamp go: peaks cleared, a new scan started
    // over other channels and stopped, "Peak hold" off.
    QTest::mouseClick(page->clearPeaks(), Qt::LeftButton);
    // Moving the start channel from 20 to 0 also gives the later check of the channel lists
    // something to prove: "20" has to come back from the file.
    choose(page->startChannel(), 0);
    QTest::mouseClick(page->startStop(), Qt::LeftButton);
    QTest::mouseClick(page->startStop(), Qt::LeftButton);
    page->peakHold()->setChecked(false);
    stamp(rig, QString(), QString(), QString());
    // Guards the test itself. If the wipe had left the table as it was, the comparison after
    // reading would pass without the file having been used.
    QVERIFY(window.airMonitorModel()->table() != measured);

    rig.dialogs.fileNames.enqueue(path);
    menu->readGraphData()->trigger();
    QCOMPARE(rig.dialogs.fileDialogs.last(), QStringLiteral("Read graph data|") + rig.dir.path() +
                                                 QStringLiteral("|AirMonitor files (*.AMF)"));
    QVERIFY(window.airMonitorModel()->table() == measured);
    // Peaks show although "Peak hold" is off; the levels have their colours.
    QVERIFY(!page->peakHold()->isChecked());
    // Compared pixel by pixel with the picture taken before saving, when "Peak hold" was on. The
    // title is left out by plotOf() and is checked line by line below.
    QCOMPARE(plotOf(page->chart()), chart);
    QCOMPARE(page->startChannel()->currentText(), QStringLiteral("20"));
    QCOMPARE(page->endChannel()->currentText(), QStringLiteral("60"));
    QCOMPARE(rig.terminal().state().measureState, engine::MeasureState::FrequencyDomain);
    QCOMPARE(window.airMonitor()->stampPanel()->fileName(), QStringLiteral("roof"));
    QCOMPARE(window.airMonitor()->stampPanel()->userMemo(), QStringLiteral("north side"));
    QCOMPARE(page->chart()->titleLine(0),
             QStringLiteral("< Air monitor >   Model name: ZMT-434V    434VHz    Filename: roof"
                            "    Date: 2024/05/01 10:00:00"));
    QCOMPARE(page->chart()->titleLine(1), QStringLiteral("User Memo: north side"));
    QCOMPARE(page->chart()->titleLine(2),
             QStringLiteral("Channel:   ch  /  Freq.:      MHz  /  Level:   dBm"));
    // The port's opening or a measurement mode click enables them again.
    QVERIFY(!page->startStop()->isEnabled());
    // Reading a frequency file disables the start button of the time page as well, not just that
    // of its own page.
    QVERIFY(!window.airMonitor()->timePage()->startStop()->isEnabled());
    QCOMPARE(window.exeDir().value(), path);
}

// The same round trip for the time page, with two differences: a file holds just the part of the
// sample array that was measured, and the module's channel has to follow the file.
void TestGraphFiles::timeFileReadsBackToTheSameSamplesAndChart()
{
    WindowRig rig;
    openAirMonitor(rig, core::AirPage::Time);
    shell::MainWindow &window = rig.window();
    airmonitor::TimePage *page = window.airMonitor()->timePage();
    airmonitor::ChartMenu *menu = window.airMonitor()->chartMenu();
    choose(page->measuringChannel(), 30);
    sample(rig, 10);
    stamp(rig, QStringLiteral("mast"), QStringLiteral("noon"), QStringLiteral("today"));
    // Copied before the second sampling, which writes into the same array in the model.
    const airmonitor::TimeSamples measured = window.airMonitorModel()->samples();
    const QImage chart = plotOf(page->chart());
    const QString path = rig.dir.filePath(QStringLiteral("mast.AMT"));
    rig.dialogs.fileNames.enqueue(path);
    menu->saveGraphData()->trigger();
    QCOMPARE(rig.dialogs.fileDialogs.last(),
             QStringLiteral("Save graph data|") + rig.dir.path() +
                 QStringLiteral("/mast.AMT|AirMonitor files (*.AMT)"));
    // 10 points are 11 values with index 0.
    QVERIFY(readAll(path).contains(QByteArray("MaxTm=10")));
    QCOMPARE(graphfiles::loadGraphFile(path, {3}, 0)->samples.size(), 11);

    // Another channel and twice as many points, so that the channel list, the point count and the
    // samples all differ from what the file holds.
    choose(page->measuringChannel(), 5);
    sample(rig, 20);
    QVERIFY(window.airMonitorModel()->samples() != measured);

    rig.dialogs.fileNames.enqueue(path);
    menu->readGraphData()->trigger();
    // The file's indexes 0 to 10; those above keep the last sampling's.
    const airmonitor::TimeSamples &restored = window.airMonitorModel()->samples();
    // Just the first 11 levels are compared. Indexes 11 to 20 still hold values of the 20-point
    // run, so comparing the whole arrays would be wrong here.
    QVERIFY(
        std::equal(measured.levels.begin(), measured.levels.begin() + 11, restored.levels.begin()));
    QCOMPARE(page->samplingPoints()->value(), 10);
    QCOMPARE(plotOf(page->chart()), chart);
    QCOMPARE(page->measuringChannel()->currentText(), QStringLiteral("30"));
    QCOMPARE(page->chart()->titleLine(2),
             QStringLiteral("Channel: 30ch  /  Freq.: 433.4500MHz  /  Level:  dBm"));
    // The module is set to the channel the page shows.
    QTRY_COMPARE(rig.terminal().state().ActiveChannel, 30);
    // After a read the start button stays disabled until a measurement mode is clicked; the click
    // on "Repeat" is such a click.
    QVERIFY(!page->startStop()->isEnabled());
    QTest::mouseClick(page->repeat(), Qt::LeftButton);
    QVERIFY(page->startStop()->isEnabled());
}

// A time file read on the frequency page of another model: the model, its
// caption and the time page come with it.
void TestGraphFiles::readingSwitchesToTheFilesPageAndModel()
{
    // The rig is given the extra model list so that the selector has an entry at index 1. The test
    // starts on that model, while the file it writes names model 0.
    WindowRig rig(zmt::testing::shippedSettings(), QStringLiteral("VIRTUAL"),
                  WindowRig::Clock::Immediate, kTwoModels);
    openAirMonitor(rig, core::AirPage::Frequency, 1);
    shell::MainWindow &window = rig.window();
    // 46 is the highest channel of the 429 MHz entry in kTwoModels. It shows that the second model
    // is really in use before the file is read.
    QCOMPARE(window.airMonitor()->frequencyPage()->endChannel()->currentText(),
             QStringLiteral("46"));
    airmonitor::TimeSamples samples;
    // Gives recognisable levels: index 0 is -40, index 89 is -129, and index 90 starts again at
    // -40. The sum is unsigned, so it is turned into an int before the minus sign is applied;
    // negating it first would wrap around.
    for (std::size_t i = 0; i < samples.levels.size(); ++i)
        samples.levels[i] = -int(40 + i % 90);
    const QString path = rig.dir.filePath(QStringLiteral("other.AMT"));
    // Channel 100 does not exist in the selected model, which ends at 46. The read can show it
    // only if the model is switched and the channel list refilled before the channel is picked.
    QVERIFY(graphfiles::saveGraphFile(
        path, airmonitor::timeFileContent({0, QStringLiteral("m"), QStringLiteral("d")}, samples,
                                          50, QStringLiteral("100"))));

    rig.dialogs.fileNames.enqueue(path);
    window.airMonitor()->chartMenu()->readGraphData()->trigger();
    QCOMPARE(rig.topBar().modelSelector()->currentIndex(), 0);
    // Channels run from 0 to 116 after the switch, which is why the channel list below has 117
    // entries.
    QCOMPARE(rig.terminal().plan().CurrentModel().MaxCh, 116);
    QCOMPARE(window.windowTitle(), QStringLiteral("Evaluation for ZMT-434V    434VHz"));
    QCOMPARE(window.airMonitor()->pages()->currentIndex(), int(core::AirPage::Time));
    QCOMPARE(rig.terminal().state().measureState, engine::MeasureState::TimeDomain);
    airmonitor::TimePage *page = window.airMonitor()->timePage();
    QCOMPARE(page->samplingPoints()->value(), 50);
    QCOMPARE(page->measuringChannel()->count(), 117);
    QCOMPARE(page->measuringChannel()->currentText(), QStringLiteral("100"));
    // Half a step is added on both sides of points 1 to 50. Index 0 lies outside the visible
    // range, yet the chart still holds it, so the loop below starts at 0.
    QCOMPARE(page->chart()->xAxis->range(), QCPRange(0.5, 50.5));
    for (int n = 0; n <= 50; ++n)
        QCOMPARE(page->chart()->point(n).level, samples.levels[std::size_t(n)]);
    // The frequency page follows the model too.
    QCOMPARE(window.airMonitor()->frequencyPage()->endChannel()->currentText(),
             QStringLiteral("116"));
}

// A file of fewer channels than the plan: the chart shows its channels, the
// table keeps the others, and the peaks show with "Peak hold" off.
void TestGraphFiles::fileRestoresOnlyItsChannels()
{
    WindowRig rig;
    openAirMonitor(rig, core::AirPage::Frequency);
    shell::MainWindow &window = rig.window();
    // Fills the whole channel range first, so the channels outside the file have measured values
    // that the read must leave in place.
    sweep(rig, 0, 116);
    const airmonitor::FreqRssiTable before = window.airMonitorModel()->table();
    airmonitor::FreqRssiTable file;
    // Level and peak differ by 5 at each channel, so a mix-up of the two would show: channel 10
    // gets -30 and -25, channel 20 gets -40 and -35.
    for (int i = 0; i < airmonitor::FreqRssiTable::kChannels; ++i) {
        file.current[std::size_t(i)] = -20 - i;
        file.peak[std::size_t(i)] = -15 - i;
    }
    const QString path = rig.dir.filePath(QStringLiteral("part.AMF"));
    // The file covers channels 10 to 20, while its start and end lists say 12 and 18. With the two
    // pairs different, the checks can tell that the axis follows the first and the list the
    // second.
    QVERIFY(graphfiles::saveGraphFile(
        path, airmonitor::frequencyFileContent({0, {}, {}}, file, 10, 20, QStringLiteral("12"),
                                               QStringLiteral("18"))));
    // sweep() left "Peak hold" on. With it off, the peaks in the chart have to come from reading
    // the file.
    window.airMonitor()->frequencyPage()->peakHold()->setChecked(false);

    rig.dialogs.fileNames.enqueue(path);
    window.airMonitor()->chartMenu()->readGraphData()->trigger();
    const airmonitor::FreqRssiTable &table = window.airMonitorModel()->table();
    airmonitor::FrequencyChart *chart = window.airMonitor()->frequencyPage()->chart();
    // Channels 10 to 20 with half a channel of margin at each end.
    QCOMPARE(chart->xAxis->range(), QCPRange(9.5, 20.5));
    // Table and chart part ways outside the file: at channel 9 the table keeps the swept value,
    // while the chart reports -140 for level and peak. At channel 10 both give the file's -30 and
    // -25.
    for (int i = 0; i <= 116; ++i) {
        const auto at = std::size_t(i);
        const bool inFile = i >= 10 && i <= 20;
        QCOMPARE(table.current[at], inFile ? file.current[at] : before.current[at]);
        QCOMPARE(table.peak[at], inFile ? file.peak[at] : before.peak[at]);
        QCOMPARE(chart->level(i).level, inFile ? file.current[at] : -140);
        // The colour flag is compared for the file's channels alone. Their levels, -30 to -40, are
        // above the limit of -100, so the flag is expected to be set for these eleven bars.
        if (inFile)
            QCOMPARE(chart->level(i).over, file.current[at] >= -100);
        QCOMPARE(chart->peak(i), inFile ? file.peak[at] : -140);
    }
    QCOMPARE(window.airMonitor()->frequencyPage()->startChannel()->currentText(),
             QStringLiteral("12"));
}

// A row damages one key of a good file. `named` is the section and key that the warning has to
// mention.
void TestGraphFiles::refusedFileChangesNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("named");
    // Two hexadecimal digits make one level, so "8C8C" supplies two levels where the file's
    // channels need more.
    QTest::newRow("short level string") << "Value"
                                        << "8C8C"
                                        << "[RSSI Level] Value";
    // 234 characters are two for each of 117 channels. The string is long enough, so its digits
    // are what gets refused.
    QTest::newRow("not hexadecimal")
        << "PeakValue" << QString(234, u'Z') << "[RSSI Level] PeakValue";
    QTest::newRow("no model at the number") << "Number"
                                            << "4"
                                            << "[Model Name] Number";
    // 127 lies above 116, the highest channel of the selected model.
    QTest::newRow("range outside the model") << "MaxCh"
                                             << "127"
                                             << "[Status] MaxCh";
}

// Both pages get measurements and the stamp gets text before the read, so that a change to any of
// them would show in the snapshot.
void TestGraphFiles::refusedFileChangesNothing()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, named);
    WindowRig rig;
    openAirMonitor(rig, core::AirPage::Time);
    shell::MainWindow &window = rig.window();
    sample(rig, 10);
    window.airMonitor()->pages()->setCurrentIndex(int(core::AirPage::Frequency));
    sweep(rig, 30, 40);
    stamp(rig, QStringLiteral("kept"), QStringLiteral("kept memo"), QStringLiteral("kept date"));
    const QString path = rig.dir.filePath(QStringLiteral("broken.AMF"));
    rig.dialogs.fileNames.enqueue(path);
    window.airMonitor()->chartMenu()->saveGraphData()->trigger();
    // The file is first saved by the program and then altered in one key, so the refusal can be
    // put down to that key. The memo is changed too: were the file taken, the stamp in the
    // snapshot would differ.
    replaceKey(path, key, value);
    // The file would switch to the time page if it were taken.
    replaceKey(path, QStringLiteral("Text1"), QStringLiteral("from the file"));
    // The file belongs to the frequency page. Reading it from the time page means that accepting
    // it would turn the page and change the measuring state, which the snapshot also records.
    window.airMonitor()->pages()->setCurrentIndex(int(core::AirPage::Time));
    const Shown before = shown(rig);
    const QString exeDir = window.exeDir().value();
    // The count is compared as a difference, so beeps from the preparation do not matter.
    const int beeps = rig.dialogs.beeps;

    rig.dialogs.fileNames.enqueue(path);
    window.airMonitor()->chartMenu()->readGraphData()->trigger();
    QCOMPARE(rig.dialogs.beeps, beeps + 1);
    const QString warning = rig.dialogs.warnings.last();
    QVERIFY2(warning.startsWith(graphfiles::kApplicationError + u'\n' + path + u':'),
             qPrintable(warning));
    QVERIFY2(warning.contains(named), qPrintable(warning));
    QVERIFY(shown(rig) == before);
    // A file that is taken disables this button, as the round-trip tests show. A refused one must
    // leave the user able to measure.
    QVERIFY(window.airMonitor()->timePage()->startStop()->isEnabled());
    QCOMPARE(window.exeDir().value(), exeDir);
}

// A file from a Windows machine in Japan: Shift_JIS, CR LF, no model named
// and two levels beyond its channels. It is read under the selected model,
// its memo shows in the title, and the levels it does not need are told in
// the console. Saved again, the memo goes out as it came; in an encoding
// that cannot hold it, the save is refused and the file stays.
void TestGraphFiles::japaneseMemoFromWindowsAndBack()
{
    WindowRig rig;
    openAirMonitor(rig, core::AirPage::Frequency);
    shell::MainWindow &window = rig.window();
    airmonitor::ChartMenu *menu = window.airMonitor()->chartMenu();
    // The third character ends in the byte 5C, which is a backslash in ASCII. A reader or writer
    // that treated backslashes as escapes would damage the memo. The spaces are for legibility;
    // fromHex() skips them.
    const QByteArray memo = QByteArray::fromHex("89AE8FE3 835C 8160 8740"); // 屋上ソ～①
    const QString path = rig.dir.filePath(QStringLiteral("屋上.AMF"));
    // MaxCh=2 means three channels, hence six digits: 5F, 60 and 61 are 95, 96 and 97, read as
    // -95, -96 and -97. The remaining "8C8C" is surplus.
    writeAll(path, "[Model Name]\r\nName=Main\r\nNumber=-1\r\n[User Text]\r\nText1=" + memo +
                       "\r\nText2=2024/05/01\r\n[Status]\r\nMode=FreqMode\r\nMinCh=0\r\n"
                       "MaxCh=2\r\nStartCh=0\r\nEndCh=2\r\n[RSSI Level]\r\nValue=5F60618C8C\r\n"
                       "PeakValue=505050\r\n");

    rig.dialogs.fileNames.enqueue(path);
    menu->readGraphData()->trigger();
    // Surplus levels are no ground for refusal: there is no warning dialog, and the note appears
    // in the console text instead.
    QVERIFY(rig.dialogs.warnings.isEmpty());
    // With Number=-1 the file names no model, so the selection stays where it was.
    QCOMPARE(rig.topBar().modelSelector()->currentIndex(), 0);
    airmonitor::FrequencyChart *chart = window.airMonitor()->frequencyPage()->chart();
    QCOMPARE(chart->titleLine(1), QStringLiteral("User Memo: 屋上ソ～①"));
    QCOMPARE(chart->level(2).level, -97);
    QVERIFY2(rig.monitorText().contains(
                 QStringLiteral(">%1: [RSSI Level] Value: \"8C8C\" after the last level of "
                                "channels 0 to 2 is ignored")
                     .arg(path)),
             qPrintable(rig.monitorText()));

    rig.dialogs.fileNames.enqueue(path);
    menu->saveGraphData()->trigger();
    const QByteArray saved = readAll(path);
    // Matching the line breaks on both sides shows that the memo is the whole value and that the
    // file is again written with CR LF.
    QVERIFY2(saved.contains(QByteArray("\r\nText1=" + memo + "\r\n")), saved.constData());
    // The save writes the number of the selected model, so the -1 that was read does not return.
    QVERIFY(saved.contains("\r\nNumber=0\r\n"));

    rig.terminal().textEncoding().setEncoding(core::TextEncoding::Latin1);
    rig.dialogs.fileNames.enqueue(path);
    menu->saveGraphData()->trigger();
    // One warning in total, as the read and the first save gave none. It names the first character
    // that Latin-1 cannot hold.
    QCOMPARE(rig.dialogs.warnings.size(), 1);
    QVERIFY2(rig.dialogs.warnings.first().contains(
                 QStringLiteral("User Memo field holds \"屋\" (U+5C4B), which Latin-1")),
             qPrintable(rig.dialogs.warnings.first()));
    // The refused save was aimed at the existing file. Identical bytes mean that the text is
    // checked before the file is touched.
    QCOMPARE(readAll(path), saved);
}

// The entries act on the page that owns the answers; on the console tab
// there is none, and the window disables them there.
void TestGraphFiles::savesOnlyOnTheAirMonitorPages()
{
    WindowRig rig;
    openAirMonitor(rig, core::AirPage::Frequency);
    airmonitor::ChartMenu *menu = rig.window().airMonitor()->chartMenu();
    QVERIFY(menu->saveGraphData()->isEnabled());
    rig.window().mainTabs()->setCurrentIndex(0);
    for (QAction *entry :
         {menu->saveGraphData(), menu->readGraphData(), menu->printGraph(), menu->saveImage()})
        QVERIFY(!entry->isEnabled());
    const qsizetype asked = rig.dialogs.fileDialogs.size();
    // Called directly, past the disabled entries. An unchanged number of recorded dialogs shows
    // that both return before asking for a file.
    rig.window().graphDataFiles()->save();
    rig.window().graphDataFiles()->read();
    QCOMPARE(rig.dialogs.fileDialogs.size(), asked);
}

// `first` is the folder expected in the first run and `nextRun` the one in the second. They are
// short names that the test turns into paths, "exe" being the folder of the executable.
void TestGraphFiles::dialogsStartWhereTheUserExpects_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("folderRemoved");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("nextRun");
    QTest::newRow("build tree: the executable's folder, every run") << false << false << "exe"
                                                                    << "exe";
    QTest::newRow("installed: documents, then the last file's folder in the next run")
        << true << false << "Documents"
        << "surveys";
    // The remembered folder is deleted between the runs, so the start folder falls back to the
    // documents.
    QTest::newRow("installed: documents again once that folder is gone")
        << true << true << "Documents"
        << "Documents";
}

// A file saved in one run, the settings file carried over to the next run
// in another folder.
void TestGraphFiles::dialogsStartWhereTheUserExpects()
{
    QFETCH(bool, installed);
    const WindowRig::Layout layout =
        installed ? WindowRig::Layout::Installed : WindowRig::Layout::BuildTree;
    QFETCH(bool, folderRemoved);
    QFETCH(QString, first);
    QFETCH(QString, nextRun);
    // Takes the rig as an argument because the two runs live in different temporary folders; the
    // same name gives a different path for each.
    const auto folderOf = [](const WindowRig &rig, const QString &name) {
        return name == QLatin1String("exe") ? rig.paths.exeDir : rig.dir.filePath(name);
    };
    WindowRig rig(zmt::testing::shippedSettings(), QStringLiteral("VIRTUAL"),
                  WindowRig::Clock::Immediate, core::VariantModels, layout);
    openAirMonitor(rig, core::AirPage::Frequency);
    stamp(rig, QStringLiteral("roof"), QString(), QString());
    const QString surveys = rig.dir.filePath(QStringLiteral("surveys"));
    QVERIFY(QDir().mkpath(surveys));
    rig.dialogs.fileNames.enqueue(surveys + QStringLiteral("/roof.AMF"));
    rig.window().airMonitor()->chartMenu()->saveGraphData()->trigger();
    // section() picks the second of the three fields joined by '|', which is the start path
    // together with the suggested name.
    QCOMPARE(rig.dialogs.fileDialogs.last().section(u'|', 1, 1),
             folderOf(rig, first) + QStringLiteral("/roof.AMF"));
    QVERIFY(QFile::exists(surveys + QStringLiteral("/roof.AMF")));
    // Removed after the save and before the second rig exists, so the settings still name a folder
    // that can no longer be opened.
    if (folderRemoved)
        QVERIFY(QDir(surveys).removeRecursively());

    // The first rig is still open while its settings file is read. The folder must therefore have
    // been written at the save itself, not when the window closes.
    WindowRig next(readAll(rig.paths.settingsPath), QStringLiteral("VIRTUAL"),
                   WindowRig::Clock::Immediate, core::VariantModels, layout);
    openAirMonitor(next, core::AirPage::Frequency);
    // An empty name is a cancelled dialog. The start folder is recorded all the same, and no file
    // is read.
    next.dialogs.fileNames.enqueue(QString());
    next.window().airMonitor()->chartMenu()->readGraphData()->trigger();
    // "surveys" lies in the first rig's folder, so its path is taken from there; folderOf() with
    // `next` would point into the second rig's folder.
    const QString expected =
        nextRun == QLatin1String("surveys") ? surveys : folderOf(next, nextRun);
    QCOMPARE(next.dialogs.fileDialogs.last().section(u'|', 1, 1), expected);
    // The survey's overlay starts there too.
    next.dialogs.fileNames.enqueue(QString());
    next.window().survey()->menu()->overlay()->trigger();
    QCOMPARE(next.dialogs.fileDialogs.last().section(u'|', 1, 1), expected);
}

// The test class is declared in a .cpp file, so its moc output has to be included after the class
// for the slots to be found and linked.
QTEST_MAIN(TestGraphFiles)
#include "tst_graphfiles.moc"
