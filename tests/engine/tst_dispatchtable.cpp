#include "engine/DispatchTable.h"

#include <QStringList>
#include <QTest>
#include <map>

using namespace zmt::engine;

namespace {

Response ofType(int type)
{
    Response r;
    r.type = type;
    return r;
}

} // namespace

// Who runs, in which order, and what happens when handlers come and go
// while a response is being dispatched.
class TestDispatchTable : public QObject
{
    Q_OBJECT

private slots:
    void observersRunAfterEveryHandler();
    void subscriptionEndsWithItsOwner();
    void subscriptionMayOutliveItsTable();
    void changesDuringDispatch_data();
    void changesDuringDispatch();
};

void TestDispatchTable::observersRunAfterEveryHandler()
{
    DispatchTable table;
    QStringList log;
    const auto note = [&log](const char *name) {
        return [&log, name](const Response &) { log.append(QString::fromLatin1(name)); };
    };
    table.setTap(note("tap"));
    const Subscription first = table.observe(ResponseType::CH, note("observer 1"));
    const Subscription handler = table.subscribe(ResponseType::CH, note("handler"));
    table.add(ResponseType::CH, note("permanent"));
    const Subscription second = table.observe(ResponseType::CH, note("observer 2"));
    const Subscription other = table.subscribe(ResponseType::MO, note("other type"));
    table.dispatch(ofType(ResponseType::CH));
    QCOMPARE(log, (QStringList{"tap", "handler", "permanent", "observer 1", "observer 2"}));
}

void TestDispatchTable::subscriptionEndsWithItsOwner()
{
    DispatchTable table;
    QStringList log;
    const auto note = [&log](const char *name) {
        return [&log, name](const Response &) { log.append(QString::fromLatin1(name)); };
    };
    const auto dispatchOnce = [&] {
        log.clear();
        table.dispatch(ofType(ResponseType::CH));
        return log;
    };
    // Two identical handlers: removing one must leave the other.
    Subscription kept = table.subscribe(ResponseType::CH, note("same"));
    {
        const Subscription scoped = table.subscribe(ResponseType::CH, note("same"));
        QCOMPARE(dispatchOnce(), (QStringList{"same", "same"}));
    }
    QCOMPARE(dispatchOnce(), QStringList{"same"});

    Subscription moved = std::move(kept);
    kept.reset();
    QCOMPARE(dispatchOnce(), QStringList{"same"});

    // Assigning over a live subscription ends the handler it held.
    moved = table.observe(ResponseType::CH, note("observer"));
    QCOMPARE(dispatchOnce(), QStringList{"observer"});
    moved.reset();
    QCOMPARE(dispatchOnce(), QStringList{});
}

void TestDispatchTable::subscriptionMayOutliveItsTable()
{
    int calls = 0;
    Subscription subscription;
    {
        DispatchTable table;
        subscription = table.subscribe(ResponseType::CH, [&calls](const Response &) { ++calls; });
        table.dispatch(ofType(ResponseType::CH));
    }
    subscription.reset();
    QCOMPARE(calls, 1);
}

// Handler "a" of CH acts once, in the first of two CH responses; "b" is the
// next CH handler, "o" a CH observer, "m" a handler of MO, which is
// dispatched after the two CH responses.
void TestDispatchTable::changesDuringDispatch_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("expected");

    const auto row = [](const char *action, const char *expected) {
        QTest::newRow(action) << QString::fromLatin1(action)
                              << QString::fromLatin1(expected).split(QLatin1Char(' '));
    };
    row("nothing", "a b o | a b o | m");
    row("remove itself", "a b o | b o | m");
    row("remove the next handler", "a o | a o | m");
    row("remove the observer", "a b | a b | m");
    row("remove a handler of another type", "a b o | a b o |");
    row("add a handler", "a b o | a b new o | m");
    row("add an observer", "a b o | a b o new | m");
    row("replace itself", "a b o | b new o | m");
    row("remove itself and dispatch inside", "a m b o | b o | m");
}

void TestDispatchTable::changesDuringDispatch()
{
    QFETCH(QString, action);
    QFETCH(QStringList, expected);

    DispatchTable table;
    QStringList log;
    std::map<QString, Subscription> subscriptions;
    const auto note = [&log](const char *name) {
        return [&log, name](const Response &) { log.append(QString::fromLatin1(name)); };
    };
    bool acted = false;
    // A handler removed while it runs must still be whole when it returns:
    // it reads its own capture last (ASan tells a use after free).
    const QString name = QStringLiteral("a");
    subscriptions["a"] = table.subscribe(ResponseType::CH, [&, name](const Response &) {
        log.append(name);
        if (std::exchange(acted, true))
            return;
        if (action == QLatin1String("remove itself")) {
            subscriptions["a"].reset();
        } else if (action == QLatin1String("remove the next handler")) {
            subscriptions["b"].reset();
        } else if (action == QLatin1String("remove the observer")) {
            subscriptions["o"].reset();
        } else if (action == QLatin1String("remove a handler of another type")) {
            subscriptions["m"].reset();
        } else if (action == QLatin1String("add a handler")) {
            subscriptions["new"] = table.subscribe(ResponseType::CH, note("new"));
        } else if (action == QLatin1String("add an observer")) {
            subscriptions["new"] = table.observe(ResponseType::CH, note("new"));
        } else if (action == QLatin1String("replace itself")) {
            subscriptions["a"] = table.subscribe(ResponseType::CH, note("new"));
        } else if (action == QLatin1String("remove itself and dispatch inside")) {
            subscriptions["a"].reset();
            table.dispatch(ofType(ResponseType::MO));
        }
        QCOMPARE(name, QStringLiteral("a"));
    });
    subscriptions["b"] = table.subscribe(ResponseType::CH, note("b"));
    subscriptions["o"] = table.observe(ResponseType::CH, note("o"));
    subscriptions["m"] = table.subscribe(ResponseType::MO, note("m"));

    table.dispatch(ofType(ResponseType::CH));
    log.append(QStringLiteral("|"));
    table.dispatch(ofType(ResponseType::CH));
    log.append(QStringLiteral("|"));
    table.dispatch(ofType(ResponseType::MO));
    QCOMPARE(log, expected);
}

QTEST_GUILESS_MAIN(TestDispatchTable)
#include "tst_dispatchtable.moc"
