/*
 * Checks the filter strings and file names that the save and open dialogs for both kinds of graph
 * file work with. QTest runs each checking slot once for every row of the matching _data slot.
 * Nothing here opens a window, so the guiless main is enough.
 */
#include "graphfiles/GraphFileDialogs.h"
#include "ui/FileFilter.h"

#include <QTest>

using namespace zmt::graphfiles;
using zmt::ui::qtFileFilter;

// What the window's save and open dialogs for graph files are given.
class TestGraphFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void namesAndFilters_data();
    void namesAndFilters();
    void fileNameField_data();
    void fileNameField();
};

void TestGraphFileDialogs::namesAndFilters_data()
{
    QTest::addColumn<GraphFileKind>("kind");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qtFilter");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("frequency") << GraphFileKind::Frequency
                               << QStringLiteral("AirMonitor files (*.AMF)|*.AMF")
                               << QStringLiteral("AirMonitor files (*.AMF)")
                               << QStringLiteral("roof survey.AMF");
    QTest::newRow("time") << GraphFileKind::Time << QStringLiteral("AirMonitor files (*.AMT)|*.AMT")
                          << QStringLiteral("AirMonitor files (*.AMT)")
                          << QStringLiteral("roof survey.AMT");
}

void TestGraphFileDialogs::namesAndFilters()
{
    QFETCH(GraphFileKind, kind);
    QFETCH(QString, filter);
    QFETCH(QString, qtFilter);
    QFETCH(QString, proposed);
    QCOMPARE(graphFileFilter(kind), filter);
    // The Qt form drops everything from the bar on: "AirMonitor files (*.AMF)|*.AMF" becomes
    // "AirMonitor files (*.AMF)".
    QCOMPARE(qtFileFilter(graphFileFilter(kind)), qtFilter);
    QCOMPARE(proposedGraphFileName(QStringLiteral("roof survey"), kind), proposed);
}

void TestGraphFileDialogs::fileNameField_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("field");
    QTest::newRow("folder and extension")
        << QStringLiteral("/data/roof.AMF") << QStringLiteral("roof");
    // Only the last suffix goes, so "roof.2024.AMT" gives "roof.2024", and the dot in the folder
    // name must not count as one.
    QTest::newRow("dots in the name")
        << QStringLiteral("/data.d/roof.2024.AMT") << QStringLiteral("roof.2024");
    QTest::newRow("no extension") << QStringLiteral("/data/roof") << QStringLiteral("roof");
}

void TestGraphFileDialogs::fileNameField()
{
    QFETCH(QString, path);
    QFETCH(QString, field);
    // The namespace is spelled out because inside the class the bare name finds the slot, which
    // takes no arguments.
    QCOMPARE(zmt::graphfiles::fileNameField(path), field);
}

QTEST_GUILESS_MAIN(TestGraphFileDialogs)
#include "tst_graphfiledialogs.moc"
