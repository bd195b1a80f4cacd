// The shared CSV reader and writer and the MAC address test.
#include "features/csv.h"

#include <QtTest>

using Records = QList<QStringList>;

class TestCsv : public QObject
{
    Q_OBJECT
private slots:
    void macAddress_data();
    void macAddress();
    void parse_data();
    void parse();
    void writtenLinesReadBack_data();
    void writtenLinesReadBack();
    void writtenLineShape();
    void blankRecord_data();
    void blankRecord();
};

void TestCsv::macAddress_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("mac"); // empty: not a MAC address

    const QString mac = QStringLiteral("00:00:5E:00:53:01");
    QTest::newRow("alone") << mac << mac;
    QTest::newRow("one pair of quotes") << QStringLiteral("\"00:00:5E:00:53:01\"") << mac;
    QTest::newRow("lower case kept") << QStringLiteral("00:00:5e:00:53:0a")
                                     << QStringLiteral("00:00:5e:00:53:0a");
    QTest::newRow("mixed case") << QStringLiteral("00:00:5e:00:53:0A") << QStringLiteral("00:00:5e:00:53:0A");
    QTest::newRow("blanks around") << QStringLiteral("  00:00:5E:00:53:01 ") << mac;
    QTest::newRow("tab and blank around quotes") << QStringLiteral("\t\"00:00:5E:00:53:01\" ") << mac;
    QTest::newRow("opening quote only") << QStringLiteral("\"00:00:5E:00:53:01") << QString();
    QTest::newRow("closing quote only") << QStringLiteral("00:00:5E:00:53:01\"") << QString();
    QTest::newRow("two closing quotes") << QStringLiteral("00:00:5E:00:53:01\"\"") << QString();
    QTest::newRow("two pairs of quotes") << QStringLiteral("\"\"00:00:5E:00:53:01\"\"") << QString();
    QTest::newRow("blank inside the quotes") << QStringLiteral("\" 00:00:5E:00:53:01\"") << QString();
    QTest::newRow("text before") << QStringLiteral("AP 00:00:5E:00:53:01") << QString();
    QTest::newRow("text after") << QStringLiteral("00:00:5E:00:53:01 x") << QString();
    QTest::newRow("seven pairs") << QStringLiteral("12:00:00:5E:00:53:01") << QString();
    QTest::newRow("hyphens") << QStringLiteral("00-00-5E-00-53-01") << QString();
    QTest::newRow("dotted groups") << QStringLiteral("0000.5E00.5301") << QString();
    QTest::newRow("no separators") << QStringLiteral("00005E005301") << QString();
    QTest::newRow("last pair one digit") << QStringLiteral("00:00:5E:00:53:1") << QString();
    QTest::newRow("first pair one digit") << QStringLiteral("0:00:5E:00:53:01") << QString();
    QTest::newRow("three digits at the end") << QStringLiteral("00:00:5E:00:53:012") << QString();
    QTest::newRow("not hex") << QStringLiteral("00:00:5G:00:53:01") << QString();
    QTest::newRow("non-ASCII digit") << QStringLiteral("00:00:5E:00:53:0\u0661") << QString();
    QTest::newRow("line break inside") << QStringLiteral("00:00:5E:\n00:53:01") << QString();
    QTest::newRow("header") << QStringLiteral("MAC") << QString();
    QTest::newRow("quoted header") << QStringLiteral("\"MAC\"") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("two quotes") << QStringLiteral("\"\"") << QString();
}

void TestCsv::macAddress()
{
    QFETCH(QString, field);
    QFETCH(QString, mac);
    QCOMPARE(macAddressOf(field), mac);
    QCOMPARE(isMacAddress(field), !mac.isEmpty());
}

void TestCsv::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Records>("records");

    QTest::newRow("empty text") << QString() << Records{};
    QTest::newRow("CR LF lines") << QStringLiteral("a,b\r\nc,d\r\n") << Records{{"a", "b"}, {"c", "d"}};
    QTest::newRow("LF lines") << QStringLiteral("a,b\nc,d\n") << Records{{"a", "b"}, {"c", "d"}};
    QTest::newRow("CR lines") << QStringLiteral("a,b\rc,d\r") << Records{{"a", "b"}, {"c", "d"}};
    QTest::newRow("mixed line ends, no final one")
        << QStringLiteral("a\r\nb\nc\rd") << Records{{"a"}, {"b"}, {"c"}, {"d"}};
    QTest::newRow("empty lines stay records")
        << QStringLiteral("a\n\n\r\nb") << Records{{"a"}, {""}, {""}, {"b"}};
    QTest::newRow("leading BOM dropped") << QStringLiteral("\uFEFF\"MAC\",x\n") << Records{{"MAC", "x"}};
    QTest::newRow("BOM only") << QStringLiteral("\uFEFF") << Records{};
    QTest::newRow("BOM later is content") << QStringLiteral("a\uFEFF") << Records{{"a\uFEFF"}};
    QTest::newRow("comma in quotes") << QStringLiteral("\"Lobby, east\",x") << Records{{"Lobby, east", "x"}};
    QTest::newRow("doubled quote") << QStringLiteral("\"AP \"\"North\"\"\",x")
                                   << Records{{"AP \"North\"", "x"}};
    QTest::newRow("only a quote, doubled") << QStringLiteral("\"\"\"\"") << Records{{"\""}};
    QTest::newRow("line break in quotes")
        << QStringLiteral("\"Level 1\r\nwest\",x\r\ny") << Records{{"Level 1\r\nwest", "x"}, {"y"}};
    QTest::newRow("empty quoted fields") << QStringLiteral("\"\",\"\",") << Records{{"", "", ""}};
    QTest::newRow("trailing comma") << QStringLiteral("a,\n") << Records{{"a", ""}};
    QTest::newRow("unquoted taken as it stands")
        << QStringLiteral(" a b ,c\"d\", \"e\"") << Records{{" a b ", "c\"d\"", " \"e\""}};
    QTest::newRow("unclosed quote runs to the end") << QStringLiteral("\"a,b\nc") << Records{{"a,b\nc"}};
    QTest::newRow("text after a closing quote") << QStringLiteral("\"a\" b,c") << Records{{"a b", "c"}};
    QTest::newRow("non-ASCII") << QStringLiteral("Étage 2,Zürich") << Records{{"Étage 2", "Zürich"}};
}

void TestCsv::parse()
{
    QFETCH(QString, text);
    QFETCH(Records, records);
    QCOMPARE(Csv::parse(text), records);
}

void TestCsv::writtenLinesReadBack_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("plain") << QStringList{"00:00:5E:00:53:01", "Lobby-01", ""};
    QTest::newRow("comma") << QStringList{"Floor 2, east wing", "x"};
    QTest::newRow("quotes") << QStringList{"AP \"North\"", "\"", "\"\"", "\"edge\""};
    QTest::newRow("line breaks") << QStringList{"a\r\nb", "c\nd", "e\rf"};
    QTest::newRow("blanks kept") << QStringList{"  a  ", " "};
    QTest::newRow("one empty field") << QStringList{""};
}

void TestCsv::writtenLinesReadBack()
{
    QFETCH(QStringList, fields);
    const QString text = Csv::line(fields) + Csv::line({"next"});
    QCOMPARE(Csv::parse(text), (Records{fields, {"next"}}));
}

void TestCsv::writtenLineShape()
{
    QCOMPARE(Csv::line({"a", "b \"c\"", ""}), QStringLiteral("\"a\",\"b \"\"c\"\"\",\"\"\r\n"));
    QCOMPARE(Csv::quote(QString()), QStringLiteral("\"\""));
}

void TestCsv::blankRecord_data()
{
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<bool>("blank");
    QTest::newRow("one empty field") << QStringList{""} << true;
    QTest::newRow("white space") << QStringList{" \t ", ""} << true;
    QTest::newRow("commas only") << QStringList{"", "", ""} << true;
    QTest::newRow("no field") << QStringList{} << true;
    QTest::newRow("text in a later field") << QStringList{"", " x"} << false;
}

void TestCsv::blankRecord()
{
    QFETCH(QStringList, record);
    QFETCH(bool, blank);
    QCOMPARE(Csv::isBlank(record), blank);
}

QTEST_GUILESS_MAIN(TestCsv)
#include "test_csv.moc"
