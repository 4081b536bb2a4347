#include "graphimages/ImageFileDialogs.h"
#include "ui/ExeDirPlace.h"
#include "ui/FileFilter.h"

#include <QTest>

using namespace zmt::ui;
using zmt::graphimages::imageViewerFilter;

// Where the window's file dialogs start, and their filters in Qt's form.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void qtFilters_data();
    void qtFilters();
    void exeDirFollowsTheLastFile();
};

void TestFileDialogs::qtFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qtFilter");
    QTest::newRow("patterns not in the description")
        << QStringLiteral("Pictures|*.emf;*.wmf") << QStringLiteral("Pictures (*.emf *.wmf)");
    QTest::newRow("two filters") << QStringLiteral("A (*.a)|*.a|B|*.b")
                                 << QStringLiteral("A (*.a);;B (*.b)");
    // Qt would take "*.emf," for a pattern.
    QTest::newRow("patterns listed with commas")
        << imageViewerFilter() << QStringLiteral("Imagefiles (*.emf *.wmf *.bmp *.jpg)");
    QTest::newRow("other words in the brackets")
        << QStringLiteral("Pictures (vector)|*.emf") << QStringLiteral("Pictures (vector) (*.emf)");
}

void TestFileDialogs::qtFilters()
{
    QFETCH(QString, filter);
    QFETCH(QString, qtFilter);
    QCOMPARE(qtFileFilter(filter), qtFilter);
}

// ExeDir starts as the executable's folder; after a file was saved or read it
// is that file's full name, and the next dialog opens in its folder.
void TestFileDialogs::exeDirFollowsTheLastFile()
{
    ExeDirPlace place(QStringLiteral("/opt/zmt"));
    QCOMPARE(place.value(), QStringLiteral("/opt/zmt"));
    QCOMPARE(place.folder(), QStringLiteral("/opt/zmt"));
    QCOMPARE(place.saveStart(QStringLiteral("a.AMF")), QStringLiteral("/opt/zmt/a.AMF"));

    place.setLastFile(QStringLiteral("/data/surveys/roof.AMF"));
    QCOMPARE(place.value(), QStringLiteral("/data/surveys/roof.AMF"));
    QCOMPARE(place.folder(), QStringLiteral("/data/surveys"));
    QCOMPARE(place.saveStart(QStringLiteral("roof.AMT")), QStringLiteral("/data/surveys/roof.AMT"));
}

QTEST_GUILESS_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
