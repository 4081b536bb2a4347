/*
 * Checks the built-in model table, its channel plans and the CHPlan class that offers and selects
 * models. FillModelList turns a destination into a list of offered table rows; SelectModel and
 * ChannelFrequency then take an index into that list, so the list has to be filled first. The
 * expected frequencies are computed by the helpers below instead of being copied from the table.
 * Some tests pass kVariants to the constructor to add rows behind the built-in ones.
 */
#include "core/CHPlan.h"

#include <QTest>

using namespace zmt;

namespace {

// The plans in ten-thousandths of a MHz, worked out independently of the
// stored strings they check.
QString frequency(int tenThousandths)
{
    // Whole and fractional parts are padded separately. 4330750 gives 433 and 750, and the padding
    // to four digits makes that "433.0750" rather than "433.750".
    return QStringLiteral("%1.%2")
        .arg(tenThousandths / 10000, 3, 10, QLatin1Char('0'))
        .arg(tenThousandths % 10000, 4, 10, QLatin1Char('0'));
}

// The list index is the channel number, so channels 0 to 6, which have no frequency, hold "000" as
// fillers. Channel 7 is 429.2500 and each step adds 0.0125 MHz; channel 46 is 4292500 + 39 * 125 =
// 4297375, or "429.7375".
QStringList plan429()
{
    QStringList plan;
    for (int channel = 0; channel <= 46; ++channel)
        plan.append(channel < 7 ? QStringLiteral("000") : frequency(4292500 + (channel - 7) * 125));
    return plan;
}

// Channels start at 0 here, so no fillers are needed. Channel 116 comes to 4330750 + 116 * 125 =
// 4345250, or "434.5250".
QStringList plan434()
{
    QStringList plan;
    for (int channel = 0; channel <= 116; ++channel)
        plan.append(frequency(4330750 + channel * 125));
    return plan;
}

// Converts the C strings so that lists are compared by text and length, not by pointer.
QStringList strings(std::span<const char *const> table)
{
    QStringList list;
    for (const char *entry : table)
        list.append(QString::fromLatin1(entry));
    return list;
}

// A build with two variants: a LAN unit for Europe and one for elsewhere.
const std::array<core::TVariantModel, 2> kVariants = {{
    {"Europe",
     {"ZMT-434V-LAN   434VHz", 0, 116, core::TModelType::Rx, core::ChannelPlan434, 90, 4800}},
    {"Japan",
     {"ZMT-429V-X   429VHz", 7, 46, core::TModelType::TxRx, core::ChannelPlan429, 100, 4800}},
}};

// A plan without variants and with Europe offered: the list holds table row 3 alone, at index 0.
core::CHPlan europe()
{
    core::CHPlan plan;
    plan.FillModelList(QStringLiteral("Europe"));
    return plan;
}

} // namespace

// Two numberings run through these tests. A row counts through the built-in table and on into the
// variants; an index counts within the list offered at the moment.
class TestCHPlan : public QObject
{
    Q_OBJECT

private slots:
    void modelTable_data();
    void modelTable();
    void everyRowHasItsOwnPlan();
    void offeredModels_data();
    void offeredModels();
    void currentModelBeforeSelection();
    void selectEuropeModel();
    void selectOutsideOfferedKeepsCurrentModel_data();
    void selectOutsideOfferedKeepsCurrentModel();
    void channelFrequency_data();
    void channelFrequency();
    void variantsFollowTheirDestination_data();
    void variantsFollowTheirDestination();
    void selectLanVariant();
    void offerRow_data();
    void offerRow();
};

void TestCHPlan::modelTable_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minCh");
    QTest::addColumn<int>("maxCh");
    QTest::addColumn<core::TModelType>("unitKind");
    QTest::addColumn<QStringList>("plan");
    QTest::addColumn<int>("gWidth");

    using enum core::TModelType;
    // The row number goes into the test name as well as the data, so a failure names the table row
    // at once.
    const auto row = [](int r, const char *name, int minCh, int maxCh, core::TModelType kind,
                        const QStringList &plan, int gWidth) {
        QTest::addRow("row %d", r)
            << r << QString::fromLatin1(name) << minCh << maxCh << kind << plan << gWidth;
    };
    // Names are compared character for character, so the uneven runs of blanks and the mix of
    // hyphen and underscore are part of what is expected.
    row(0, "ZMT-429V    429VHz", 7, 46, TxRx, plan429(), 100);
    row(1, "ZMT-429V-RS2    429VHz", 7, 46, TxRx, plan429(), 100);
    row(2, "ZMT-429V_USB   429VHz", 7, 46, Rx, plan429(), 100);
    row(3, "ZMT-434V    434VHz", 0, 116, TxRx, plan434(), 90);
    row(4, "ZMT-434V-RS2   434VHz", 0, 116, Rx, plan434(), 90);
    row(5, "ZMT-434V_USB   434VHz", 0, 116, Rx, plan434(), 90);
}

void TestCHPlan::modelTable()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(int, minCh);
    QFETCH(int, maxCh);
    QFETCH(core::TModelType, unitKind);
    QFETCH(QStringList, plan);
    QFETCH(int, gWidth);

    const core::TModel &model = core::ModelTable[std::size_t(row)];
    QCOMPARE(QString::fromLatin1(model.Name), name);
    QCOMPARE(model.MinCh, minCh);
    QCOMPARE(model.MaxCh, maxCh);
    QCOMPARE(model.UnitKind, unitKind);
    // Compares the whole plan, including the "000" fillers and the number of entries.
    QCOMPARE(strings(model.Hint), plan);
    QCOMPARE(model.GWidth, gWidth);
    QCOMPARE(model.Rate, 4800);
}

// Rows of the same band have equal texts but must not share an array: each row's plan has an
// address of its own, different from the two general plans too.
void TestCHPlan::everyRowHasItsOwnPlan()
{
    QCOMPARE(strings(core::ChannelPlan429), plan429());
    QCOMPARE(strings(core::ChannelPlan434), plan434());
    QCOMPARE(core::ModelTable[0].Hint[3], "000");
    QCOMPARE(core::ModelTable[0].Hint[7], "429.2500");
    QCOMPARE(core::ModelTable[3].Hint[116], "434.5250");
    // data() compares addresses. Looking only at earlier rows j < i still covers every pair once.
    for (std::size_t i = 0; i < core::ModelTable.size(); ++i) {
        QVERIFY(core::ModelTable[i].Hint.data() != core::ChannelPlan429.data());
        QVERIFY(core::ModelTable[i].Hint.data() != core::ChannelPlan434.data());
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY(core::ModelTable[i].Hint.data() != core::ModelTable[j].Hint.data());
    }
}

// The destination has to match exactly. A different case or a trailing blank offers nothing, and
// "All" is no wildcard.
void TestCHPlan::offeredModels_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("Europe") << QStringLiteral("Europe")
                            << QStringList{QStringLiteral("ZMT-434V    434VHz")} << QList<int>{3};
    QTest::newRow("All") << QStringLiteral("All") << QStringList() << QList<int>();
    QTest::newRow("empty") << QString() << QStringList() << QList<int>();
    QTest::newRow("other case") << QStringLiteral("europe") << QStringList() << QList<int>();
    QTest::newRow("with blank") << QStringLiteral("Europe ") << QStringList() << QList<int>();
    QTest::newRow("Japan") << QStringLiteral("Japan") << QStringList() << QList<int>();
}

void TestCHPlan::offeredModels()
{
    QFETCH(QString, destination);
    QFETCH(QStringList, items);
    QFETCH(QList<int>, rows);

    // Starting from a filled list makes the empty rows meaningful: they pass only if the new call
    // drops what Europe had offered.
    core::CHPlan plan = europe();
    QCOMPARE(plan.FillModelList(destination), items);
    QCOMPARE(plan.OfferedModels(), rows);
}

// Before any selection the row is -1 and the name empty, but the channel range is already usable:
// 0 to 127, wider than either plan.
void TestCHPlan::currentModelBeforeSelection()
{
    const core::CHPlan plan;
    const core::TCurrentModel &current = plan.CurrentModel();
    QCOMPARE(current.Name, QString());
    QCOMPARE(current.Row, -1);
    QCOMPARE(current.MinCh, 0);
    QCOMPARE(current.MaxCh, 127);
    QCOMPARE(current.GWidth, 100);
}

// Index 0 of the offered list leads to table row 3, and the limits and widths come from that row.
void TestCHPlan::selectEuropeModel()
{
    core::CHPlan plan = europe();
    QVERIFY(plan.SelectModel(0));
    const core::TCurrentModel &current = plan.CurrentModel();
    QCOMPARE(current.Name, QStringLiteral("ZMT-434V    434VHz"));
    QCOMPARE(current.Row, 3);
    QCOMPARE(current.MinCh, 0);
    QCOMPARE(current.MaxCh, 116);
    QCOMPARE(current.UnitKind, core::TModelType::TxRx);
    QCOMPARE(current.GWidth, 90);
    QCOMPARE(current.Rate, 4800);
}

void TestCHPlan::selectOutsideOfferedKeepsCurrentModel_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<int>("index");
    QTest::newRow("past the end") << QStringLiteral("Europe") << 1;
    QTest::newRow("negative") << QStringLiteral("Europe") << -1;
    QTest::newRow("nothing offered") << QStringLiteral("All") << 0;
}

// A refused selection must report false and leave the earlier model in force.
void TestCHPlan::selectOutsideOfferedKeepsCurrentModel()
{
    QFETCH(QString, destination);
    QFETCH(int, index);

    core::CHPlan plan = europe();
    QVERIFY(plan.SelectModel(0));
    // Refilling replaces the offers but not the current model, so after "All" row 3 is still
    // current although index 0 no longer exists.
    plan.FillModelList(destination);
    QVERIFY(!plan.SelectModel(index));
    QCOMPARE(plan.CurrentModel().Row, 3);
    QCOMPARE(plan.CurrentModel().MaxCh, 116);
}

// Covers both ends of the plan and one step beyond each. A channel or index out of range gives an
// empty string, not the nearest entry: 116 is the last channel, 117 yields nothing.
void TestCHPlan::channelFrequency_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("frequency");
    const QString eu = QStringLiteral("Europe");
    QTest::newRow("first") << eu << 0 << 0 << QStringLiteral("433.0750");
    QTest::newRow("second") << eu << 0 << 1 << QStringLiteral("433.0875");
    QTest::newRow("last") << eu << 0 << 116 << QStringLiteral("434.5250");
    QTest::newRow("past the plan") << eu << 0 << 117 << QString();
    QTest::newRow("negative channel") << eu << 0 << -1 << QString();
    QTest::newRow("index past the end") << eu << 1 << 0 << QString();
    QTest::newRow("negative index") << eu << -1 << 0 << QString();
    QTest::newRow("nothing offered") << QStringLiteral("All") << 0 << 0 << QString();
}

// No model is selected here: the lookup needs only the offered list, so a frequency can be had for
// a model that is not current.
void TestCHPlan::channelFrequency()
{
    QFETCH(QString, destination);
    QFETCH(int, index);
    QFETCH(int, channel);
    QFETCH(QString, frequency);

    core::CHPlan plan;
    plan.FillModelList(destination);
    QCOMPARE(plan.ChannelFrequency(index, channel), frequency);
}

// The built-in table ends at row 5, so the two variants are rows 6 and 7. Europe gets its built-in
// model first and the variant after it; Japan has only a variant.
void TestCHPlan::variantsFollowTheirDestination_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("offersLan");
    QTest::newRow("Europe") << QStringLiteral("Europe")
                            << QStringList{"ZMT-434V    434VHz", "ZMT-434V-LAN   434VHz"}
                            << QList<int>{3, 6} << true;
    QTest::newRow("Japan") << QStringLiteral("Japan") << QStringList{"ZMT-429V-X   429VHz"}
                           << QList<int>{7} << false;
    QTest::newRow("All") << QStringLiteral("All") << QStringList() << QList<int>() << false;
}

void TestCHPlan::variantsFollowTheirDestination()
{
    QFETCH(QString, destination);
    QFETCH(QStringList, items);
    QFETCH(QList<int>, rows);
    QFETCH(bool, offersLan);

    core::CHPlan plan(kVariants);
    // This call has to come first, since OfferedModels reports the list it fills.
    QCOMPARE(plan.FillModelList(destination), items);
    QCOMPARE(plan.OfferedModels(), rows);
    QCOMPARE(plan.offersLanModel(), offersLan);
}

void TestCHPlan::selectLanVariant()
{
    core::CHPlan plan(kVariants);
    plan.FillModelList(QStringLiteral("Europe"));
    QVERIFY(plan.SelectModel(1));
    const core::TCurrentModel &current = plan.CurrentModel();
    QCOMPARE(current.Name, QStringLiteral("ZMT-434V-LAN   434VHz"));
    QCOMPARE(current.Row, 6);
    QCOMPARE(current.UnitKind, core::TModelType::Rx);
    QCOMPARE(current.linkKind, core::LinkKind::TcpIp);
    QCOMPARE(plan.ChannelFrequency(1, 116), QStringLiteral("434.5250"));
    // Going back to the ordinary model must also bring back the normal link; nothing of the LAN
    // selection may linger.
    QVERIFY(plan.SelectModel(0));
    QCOMPARE(plan.CurrentModel().linkKind, core::LinkKind::Normal);
    // The shipped build has no LAN model to offer.
    QVERIFY(!europe().offersLanModel());
}

// Channel 7 tells the two bands apart: it is the first real channel at 429 MHz, while at 434 MHz
// it is 4330750 + 7 * 125 = 4331625, or "433.1625". Row 6 is the first one outside the table when
// there are no variants.
void TestCHPlan::offerRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("channel7");
    QTest::newRow("a 429 MHz row") << 1 << true << QStringLiteral("429.2500");
    QTest::newRow("last row") << 5 << true << QStringLiteral("433.1625");
    QTest::newRow("past the table") << 6 << false << QString();
    QTest::newRow("negative") << -1 << false << QString();
}

// The command-line tool names a model by its table row, whatever the
// destination offers.
void TestCHPlan::offerRow()
{
    QFETCH(int, row);
    QFETCH(bool, offered);
    QFETCH(QString, channel7);
    core::CHPlan plan = europe();
    QCOMPARE(plan.offerRow(row), offered);
    // An accepted row becomes the only offer, at index 0. A refused one leaves Europe's list as it
    // was, which is why the selection below succeeds in both cases.
    QCOMPARE(plan.OfferedModels(), offered ? QList<int>{row} : QList<int>{3});
    QCOMPARE(plan.SelectModel(0), true);
    if (offered) {
        QCOMPARE(plan.CurrentModel().Row, row);
        QCOMPARE(plan.ChannelFrequency(0, 7), channel7);
    }
}

QTEST_GUILESS_MAIN(TestCHPlan)
#include "tst_chplan.moc"
