/*
 * Checks the table of graph and console colours, the GraphColours object that holds their working
 * values, and the conversion between the two byte orders. Colours are plain numbers with blue in
 * the high byte and red in the low one, so 255 is red. graphColourSpec supplies each colour's
 * defaults and group, and the tests of the object take their expected values from it after
 * swatches has checked the captions, keys and values.
 */
#include "core/GraphColours.h"

#include <QTest>

using namespace zmt;

namespace {

// Casts each number from 0 up to the count, which relies on the enumerators being consecutive and
// starting at 0.
QList<core::GraphColour> allColours()
{
    QList<core::GraphColour> colours;
    for (int i = 0; i < core::kGraphColourCount; ++i)
        colours.append(core::GraphColour(i));
    return colours;
}

} // namespace

class TestGraphColours : public QObject
{
    Q_OBJECT

private slots:
    void swatches_data();
    void swatches();
    void startsAtDefaults();
    void currentSetsOnlyItsGroup_data();
    void currentSetsOnlyItsGroup();
    void setColourKeepsColourBits();
    void conversionSwapsRedAndBlue_data();
    void conversionSwapsRedAndBlue();
};

void TestGraphColours::swatches_data()
{
    QTest::addColumn<core::GraphColour>("colour");
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<uint>("startupDefault");
    // Signed so that -1 can stand for no value; the largest colour, 16777215, still fits.
    QTest::addColumn<int>("current"); // -1: none

    const auto row = [](core::GraphColour c, const char *caption, const char *section,
                        const char *key, uint startup, int current) {
        // The key names the test row because captions such as "Center line" or "Main bar over" are
        // not a dependable name: several occur in both graphs.
        QTest::newRow(key) << c << QByteArray(caption) << QByteArray(section) << QByteArray(key)
                           << startup << current;
    };
    const char *console = "ContWin color";
    const char *graph = "Graph color";
    using enum core::GraphColour;
    // The two console colours have no current value, only a startup default.
    row(Font, " Font colour ", console, "Font", 16777215, -1);
    row(Back, " Back ground colour ", console, "Back", 8388608, -1);
    row(C1End, "Graduation end", graph, "c1End", 16777215, 16777215);
    row(C1Start, "Graduation  start", graph, "c1Start", 12897490, 12897490);
    row(C1Main, "Main bar normal", graph, "c1Main", 15780518, 15780518);
    row(C1Over, "Main bar over", graph, "c1Over", 16711680, 16711680);
    // One of two colours whose current value differs from the startup default, here 0xC0C0C0
    // against 0x808080; the other is C2Point.
    row(C1Peak, "Peak bar  normal", graph, "c1Peak", 8421504, 12632256);
    row(C1ThreLine, "Threshold line", graph, "c1ThreLine", 16711680, 16711680);
    row(C1AnaLine1, "Analyse line  Main", graph, "c1AnaLine1", 255, 255);
    row(C1AnaLine2, "Analyse line  Peak", graph, "c1AnaLine2", 8421376, 8421376);
    row(C1CenterLine, "Center line", graph, "c1CenterLine", 8421504, 8421504);
    row(C2End, "Graduation end", graph, "c2End", 16777215, 16777215);
    row(C2Start, "Graduation  start", graph, "c2Start", 12897490, 12897490);
    row(C2Main, "Main bar normal", graph, "c2Main", 15780518, 15780518);
    row(C2Over, "Main bar over", graph, "c2Over", 16711680, 16711680);
    row(C2ThreLine, "Threshold line", graph, "c2ThreLine", 16711680, 16711680);
    row(C2AnaLine, "Analyse line  Main", graph, "c2AnaLine", 255, 255);
    row(C2CenterLine, " Centre line", graph, "c2CenterLine", 8421504, 8421504);
    row(C2Point, " Point ", graph, "c2Point", 16711680, 16776960);
    row(C2AreaLine, "Data lines", graph, "c2AreaLine", 0, 0);
}

void TestGraphColours::swatches()
{
    QFETCH(core::GraphColour, colour);
    QFETCH(QByteArray, caption);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(uint, startupDefault);
    QFETCH(int, current);

    const core::GraphColourSpec &spec = core::graphColourSpec(colour);
    QCOMPARE(QByteArray(spec.caption), caption);
    QCOMPARE(QByteArray(spec.section), section);
    QCOMPARE(QByteArray(spec.key), key);
    QCOMPARE(spec.startupDefault, startupDefault);
    // Presence is compared first, so a value that is missing or unexpected fails here and the
    // optional is read only when it holds one.
    QCOMPARE(spec.current.has_value(), current >= 0);
    if (spec.current)
        QCOMPARE(*spec.current, uint(current));
}

void TestGraphColours::startsAtDefaults()
{
    const core::GraphColours colours;
    for (core::GraphColour c : allColours())
        QCOMPARE(colours.colour(c), core::graphColourSpec(c).startupDefault);
}

// Each row names the one colour of its group whose current value is not its default. With any
// other colour, applying the defaults by mistake would go unnoticed.
void TestGraphColours::currentSetsOnlyItsGroup_data()
{
    QTest::addColumn<core::ColourGroup>("group");
    QTest::addColumn<core::GraphColour>("changed");
    QTest::addColumn<uint>("currentValue");
    QTest::newRow("frequency domain: silver peak bars")
        << core::ColourGroup::FrequencyDomain << core::GraphColour::C1Peak << 12632256u;
    QTest::newRow("time domain: aqua points")
        << core::ColourGroup::TimeDomain << core::GraphColour::C2Point << 16776960u;
}

void TestGraphColours::currentSetsOnlyItsGroup()
{
    QFETCH(core::ColourGroup, group);
    QFETCH(core::GraphColour, changed);
    QFETCH(uint, currentValue);

    // Every colour differs from both its default and its current value, so
    // each one the button must leave alone is seen to stay.
    core::GraphColours colours;
    for (core::GraphColour c : allColours())
        colours.setColour(c, 0x123456);

    if (group == core::ColourGroup::FrequencyDomain)
        colours.applyCurrentFrequencyDomain();
    else
        colours.applyCurrentTimeDomain();

    for (core::GraphColour c : allColours()) {
        const core::GraphColourSpec &spec = core::graphColourSpec(c);
        // Reading the optional unchecked requires every colour of the two groups to have a current
        // value; one added without it would make this undefined.
        const quint32 expected = spec.group == group ? *spec.current : 0x123456;
        QCOMPARE(colours.colour(c), expected);
    }
    QCOMPARE(colours.colour(changed), currentValue);
    // Guards the choice of row: if the table made both values equal, the comparison above would
    // prove nothing.
    QVERIFY(colours.colour(changed) != core::graphColourSpec(changed).startupDefault);
}

// Only the low 24 bits are stored: 0xFF00FF00 comes back as 0x0000FF00.
void TestGraphColours::setColourKeepsColourBits()
{
    core::GraphColours colours;
    colours.setColour(core::GraphColour::Back, 0xFF00FF00u);
    QCOMPARE(colours.colour(core::GraphColour::Back), 0x0000FF00u);
}

// The outer bytes trade places and green stays in the middle: 0xF0CAA6 becomes 0xA6CAF0.
void TestGraphColours::conversionSwapsRedAndBlue_data()
{
    QTest::addColumn<uint>("bgr");
    QTest::addColumn<uint>("rgb");
    QTest::newRow("navy") << 0x800000u << 0x000080u;
    QTest::newRow("red") << 0x0000FFu << 0xFF0000u;
    QTest::newRow("teal") << 0x808000u << 0x008080u;
    QTest::newRow("F0CAA6") << 0xF0CAA6u << 0xA6CAF0u;
}

void TestGraphColours::conversionSwapsRedAndBlue()
{
    QFETCH(uint, bgr);
    QFETCH(uint, rgb);
    QCOMPARE(core::bgrToRgb(bgr), rgb);
    QCOMPARE(core::rgbToBgr(rgb), bgr);
    // A high byte of 0xFF, as an opaque QRgb carries, must be dropped and not end up in the
    // result.
    QCOMPARE(core::rgbToBgr(0xFF000000u | rgb), bgr);
}

// This main function sets up a QCoreApplication only, so the test runs without a display.
QTEST_GUILESS_MAIN(TestGraphColours)
#include "tst_graphcolours.moc"
