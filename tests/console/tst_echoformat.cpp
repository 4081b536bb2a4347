#include "console/EchoFormat.h"

#include <QTest>

using namespace zmt::console;

class TestEchoFormat : public QObject
{
    Q_OBJECT

private slots:
    void received_data();
    void received();
    void sent_data();
    void sent();
    void code_data();
    void code();
};

void TestEchoFormat::received_data()
{
    QTest::addColumn<QByteArray>("chars");
    QTest::addColumn<bool>("dataMode");
    QTest::addColumn<DisplayMode>("mode");
    QTest::addColumn<QString>("shown");

    const QByteArray line("*CH=1B\r\n");
    using enum DisplayMode;
    QTest::newRow("text, command mode") << line << false << Text << "*CH=1B\r\n";
    QTest::newRow("text, data mode") << line << true << Text << "*CH=1B\r\n";
    QTest::newRow("hex, command mode") << QByteArray("A\r\n") << false << Hex << "41 0D 0A ";
    QTest::newRow("hex, data mode") << QByteArray("A\r\n") << true << Hex << "410D0A";
    QTest::newRow("hex of high bytes")
        << QByteArray("\x00\x7F\x80\xFF", 4) << false << Hex << "00 7F 80 FF ";
    QTest::newRow("8-bit text is Latin-1")
        << QByteArray("\xE9\xB5") << false << Text << QString::fromUtf8("\u00E9\u00B5");
    QTest::newRow("NUL kept in text")
        << QByteArray("a\0b", 3) << true << Text << QStringView(u"a\0b", 3).toString();
    QTest::newRow("nothing, hex") << QByteArray() << true << Hex << "";
}

void TestEchoFormat::received()
{
    QFETCH(QByteArray, chars);
    QFETCH(bool, dataMode);
    QFETCH(DisplayMode, mode);
    QFETCH(QString, shown);
    QCOMPARE(receivedEchoText(chars, dataMode, mode), shown);
}

void TestEchoFormat::sent_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<DisplayMode>("mode");
    QTest::addColumn<QString>("shown");

    using enum DisplayMode;
    QTest::newRow("text") << QByteArray("@CH\r\n") << Text << "@CH\r\n";
    QTest::newRow("hex") << QByteArray("@CH\r\n") << Hex << "40 43 48 0D 0A \r\n";
    QTest::newRow("hex of an empty command") << QByteArray("\r\n") << Hex << "0D 0A \r\n";
    QTest::newRow("hex of a high byte") << QByteArray("\xA5\r\n") << Hex << "A5 0D 0A \r\n";
}

void TestEchoFormat::sent()
{
    QFETCH(QByteArray, line);
    QFETCH(DisplayMode, mode);
    QFETCH(QString, shown);
    QCOMPARE(sentEchoText(line, mode), shown);
}

void TestEchoFormat::code_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("line break") << "@\n"
                                << "40 0A ";
    QTest::newRow("low 8 bits of wide characters") << QString::fromUtf8("\u3042\u00FF") << "42 FF ";
    QTest::newRow("exactly the limit")
        << QString(200, QLatin1Char('a')) << QString("61 ").repeated(200);
    QTest::newRow("beyond the limit")
        << QString(250, QLatin1Char('a')) << QString("61 ").repeated(200);
}

void TestEchoFormat::code()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    QCOMPARE(codeText(text), code);
}

QTEST_APPLESS_MAIN(TestEchoFormat)
#include "tst_echoformat.moc"
