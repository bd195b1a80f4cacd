// The AP table rows an AP inventory CSV gives.
#include "features/naming/aptablerows.h"

#include <QtTest>

using Rows = QList<QStringList>;

namespace {
// A full row from the cells given; the rest empty.
QStringList row(std::initializer_list<QString> cells)
{
    // Pads the given cells with empty strings up to ApTable::ColumnCount, so an expected row has
    // the same width as a parsed one; row({Mac1, "a"}) gives Mac1, "a" and ColumnCount - 2 empty
    // cells. More cells than ColumnCount are kept, not cut.
    QStringList r(cells);
    while (r.size() < ApTable::ColumnCount)
        r.append(QString());
    return r;
}
// Written in uppercase and compared exactly as written, since parsed rows keep the MAC's case.
const QString Mac1 = QStringLiteral("00:00:5E:00:53:01");
} // namespace

class TestApTableRows : public QObject
{
    Q_OBJECT
private slots:
    void rowFromLine_data();
    void rowFromLine();
    void lineEnds_data();
    void lineEnds();
    void rowsInFileOrder();
};

// Each row pairs one input line with the rows it must give; an empty Rows means the line is
// skipped as describing no AP. Expected cells follow the export header, so index 6 and 8 hold the
// widths and 7 and 9 the channels.
void TestApTableRows::rowFromLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Rows>("rows");

    // Lines that describe no AP.
    QTest::newRow("export header")
        << QStringLiteral(
               "\"MAC\",\"Name\",\"Description\",\"Location\",\"GPSLatitude\",\"GPSLongitude\",\"24Width\","
               "\"24Channel\",\"50Width\",\"50Channel\",\"Serial\",\"Status\",\"Model\",\"IPType\","
               "\"IPAddress\"")
        << Rows{};
    QTest::newRow("empty line") << QString() << Rows{};
    QTest::newRow("blanks") << QStringLiteral("   \t ") << Rows{};
    QTest::newRow("commas only") << QStringLiteral(",,,,") << Rows{};
    QTest::newRow("title") << QStringLiteral("AP list, building 2") << Rows{};
    // A line only counts when its first field is a MAC on its own, so leading text, a stray
    // closing quote after the MAC or a semicolon separator leave the first field no address, and
    // the line gives nothing.
    QTest::newRow("text before the MAC") << QStringLiteral("AP 00:00:5E:00:53:0A,Lobby-10") << Rows{};
    QTest::newRow("closing quote only") << QStringLiteral("00:00:5E:00:53:01\",Lobby") << Rows{};
    QTest::newRow("semicolons") << QStringLiteral("Lobby;00:00:5E:00:53:01") << Rows{};

    // Lines as the export writes them, quotes doubled, and as older files have them.
    QTest::newRow("exported line")
        << QStringLiteral(
               "\"00:00:5E:00:53:01\",\"Lobby-01\",\"Main entrance\",\"Level 1\",\"-33.8688\",\"151.2093\","
               "\"\",\"6\",\"\",\"36\",\"S0001\",\"Connect\",\"M1\",\"Dynamic\",\"192.0.2.10\"")
        << Rows{row({Mac1, "Lobby-01", "Main entrance", "Level 1", "-33.8688", "151.2093", "20", "6", "20",
                     "36"})};
    // The empty widths become "20" because channels 6 and 36 lie in range, and the fields from
    // Serial on (index 10 and up) are dropped, so a trailing comma there changes nothing.
    QTest::newRow("line with a closing comma")
        << QStringLiteral(
               "\"00:00:5E:00:53:01\",\"Lobby-01\",\"\",\"\",\"\",\"\",\"\",\"6\",\"\",\"36\",\"S0001\",")
        << Rows{row({Mac1, "Lobby-01", "", "", "", "", "20", "6", "20", "36"})};
    // A quoted comma stays inside the Name instead of splitting the field.
    QTest::newRow("comma in a quoted value")
        << QStringLiteral(
               "\"00:00:5E:00:53:03\",\"Lobby, east\",\"\",\"\",\"\",\"\",\"\",\"6\",\"\",\"36\",\"S0003\"")
        << Rows{row({"00:00:5E:00:53:03", "Lobby, east", "", "", "", "", "20", "6", "20", "36"})};
    // A quoted CR LF stays in the value and does not end the row, even though rowFromLine also
    // appends a real CR LF after the closing quote.
    QTest::newRow("line break in a quoted value")
        << QStringLiteral("\"00:00:5E:00:53:01\",\"Lobby\",\"two\r\nlines\"")
        << Rows{row({Mac1, "Lobby", "two\r\nlines"})};
    // A hand-written line keeps the MAC's lowercase; the given 50 width 40 stays, while the empty
    // 24 width becomes "20" for channel 11.
    QTest::newRow("by hand, unquoted")
        << QStringLiteral("00:00:5e:00:53:02,Lobby-02,,,,,,11,40,44")
        << Rows{row({"00:00:5e:00:53:02", "Lobby-02", "", "", "", "", "20", "11", "40", "44"})};
    // With no channel there is nothing to default, so a lone MAC gives a row with only its first
    // cell set.
    QTest::newRow("MAC only") << Mac1 << Rows{row({Mac1})};
    // Blanks and quotes around the MAC are stripped, and at the next case an unquoted blank after
    // it too.
    QTest::newRow("MAC with blanks and quotes")
        << QStringLiteral(" \"00:00:5E:00:53:0B\" ,Lobby-11") << Rows{row({"00:00:5E:00:53:0B", "Lobby-11"})};
    QTest::newRow("blank after the MAC")
        << QStringLiteral("00:00:5E:00:53:0B ,Lobby-11") << Rows{row({"00:00:5E:00:53:0B", "Lobby-11"})};
    // Only the first ten fields are kept, and with both channels empty no width is filled in.
    QTest::newRow("serial and later fields dropped")
        << QStringLiteral("00:00:5E:00:53:01,a,,,,,,,,,S1,x,y,z,w,v,u") << Rows{row({Mac1, "a"})};

    // Quotes.
    QTest::newRow("empty quoted value") << QStringLiteral("00:00:5E:00:53:01,\"\",\"\"") << Rows{row({Mac1})};
    // Inside a quoted value each doubled quote reads as one quote.
    QTest::newRow("doubled quotes") << QStringLiteral("00:00:5E:00:53:01,\"Say \"\"hi\"\"\"")
                                    << Rows{row({Mac1, "Say \"hi\""})};
    QTest::newRow("value that is all quotes")
        << QStringLiteral("00:00:5E:00:53:01,\"\"\"North\"\"\"") << Rows{row({Mac1, "\"North\""})};
    // A quote that does not open a field is content, and so are blanks before a quote in a field
    // other than the MAC.
    QTest::newRow("quote in an unquoted value is content")
        << QStringLiteral("00:00:5E:00:53:01,Lobby\", \"Hall\"") << Rows{row({Mac1, "Lobby\"", " \"Hall\""})};
    QTest::newRow("blanks in quotes kept")
        << QStringLiteral("00:00:5E:00:53:01,\" Lobby \"") << Rows{row({Mac1, " Lobby "})};

    // Width defaults at the channel bounds.
    QTest::newRow("15 and 200: no default") << QStringLiteral("00:00:5E:00:53:01,L,,,,,,15,,200")
                                            << Rows{row({Mac1, "L", "", "", "", "", "", "15", "", "200"})};
    // These bound cases pin the ranges: a width becomes "20" only when its own band's channel is a
    // number in range, which takes in 1, 14 and 14.5 for the 24 channel but not 0 or 15, and 31
    // and 199 for the 50 channel but not 30 or 200.
    QTest::newRow("14 and 31: both") << QStringLiteral("00:00:5E:00:53:01,L,,,,,,14,,31")
                                     << Rows{row({Mac1, "L", "", "", "", "", "20", "14", "20", "31"})};
    QTest::newRow("1 and 199: both") << QStringLiteral("00:00:5E:00:53:01,L,,,,,,1,,199")
                                     << Rows{row({Mac1, "L", "", "", "", "", "20", "1", "20", "199"})};
    QTest::newRow("0 and 30: neither") << QStringLiteral("00:00:5E:00:53:01,L,,,,,,0,,30")
                                       << Rows{row({Mac1, "L", "", "", "", "", "", "0", "", "30"})};
    // A channel valid only for the other band gives no default in either column.
    QTest::newRow("other radio's channels: neither")
        << QStringLiteral("00:00:5E:00:53:01,L,,,,,,36,,6")
        << Rows{row({Mac1, "L", "", "", "", "", "", "36", "", "6"})};
    QTest::newRow("fraction inside the range") << QStringLiteral("00:00:5E:00:53:01,L,,,,,,14.5")
                                               << Rows{row({Mac1, "L", "", "", "", "", "20", "14.5"})};
    // A negative or non-numeric channel leaves its width empty and the channel cell unchanged.
    QTest::newRow("negative channel")
        << QStringLiteral("00:00:5E:00:53:01,L,,,,,,-6") << Rows{row({Mac1, "L", "", "", "", "", "", "-6"})};
    QTest::newRow("channel that is no number")
        << QStringLiteral("00:00:5E:00:53:01,L,,,,,,six,,ch36")
        << Rows{row({Mac1, "L", "", "", "", "", "", "six", "", "ch36"})};
    // A width holding only a blank or a tab counts as empty and is replaced.
    QTest::newRow("blank width is replaced") << QStringLiteral("00:00:5E:00:53:01,L,,,,, ,6,\t,36")
                                             << Rows{row({Mac1, "L", "", "", "", "", "20", "6", "20", "36"})};
    // The channel's blanks are ignored when judging the range, but the cell keeps " 6 " as read.
    QTest::newRow("channel with blanks, kept as it is")
        << QStringLiteral("00:00:5E:00:53:01,L,,,,,,\" 6 \"")
        << Rows{row({Mac1, "L", "", "", "", "", "20", " 6 "})};
    // A width that is present is never replaced, even one that is not a plain number like "40MHz".
    QTest::newRow("width given is kept") << QStringLiteral("00:00:5E:00:53:01,L,,,,,40MHz,6,80,36")
                                         << Rows{row({Mac1, "L", "", "", "", "", "40MHz", "6", "80", "36"})};
}

// Each line is parsed bare and again with a CR LF after it, so a final line end must neither add a
// row nor alter the last field.
void TestApTableRows::rowFromLine()
{
    QFETCH(QString, line);
    QFETCH(Rows, rows);
    QCOMPARE(ApTable::rowsFromCsvText(line), rows);
    QCOMPARE(ApTable::rowsFromCsvText(line + QStringLiteral("\r\n")), rows);
}

void TestApTableRows::lineEnds_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("CR LF") << QStringLiteral("\r\n");
    QTest::newRow("LF") << QStringLiteral("\n");
    QTest::newRow("CR") << QStringLiteral("\r");
}

void TestApTableRows::lineEnds()
{
    QFETCH(QString, lineEnd);
    // The text mixes a header, empty and blank lines and two APs; only the APs give rows, and the
    // second one's empty 24 width becomes "20" from channel 6. The final empty entry makes the
    // text end with a line end.
    const QStringList lines{QStringLiteral("\"MAC\",\"Name\""),
                            QString(),
                            QStringLiteral("\"00:00:5E:00:53:01\",\"Lobby-01\""),
                            QStringLiteral("  "),
                            QStringLiteral("00:00:5E:00:53:02,Lobby-02,,,,,,6"),
                            QString()};
    const Rows expected{row({Mac1, "Lobby-01"}),
                        row({"00:00:5E:00:53:02", "Lobby-02", "", "", "", "", "20", "6"})};
    QCOMPARE(ApTable::rowsFromCsvText(lines.join(lineEnd)), expected);
    // A byte-order mark before the header must change nothing.
    QCOMPARE(ApTable::rowsFromCsvText(QChar(0xFEFF) + lines.join(lineEnd)), expected);
}

// Rows come in the file's order, not sorted by MAC; a MAC seen twice gives two rows, and the "x,y"
// line, whose first field is no address, gives none.
void TestApTableRows::rowsInFileOrder()
{
    const Rows rows = ApTable::rowsFromCsvText(
        QStringLiteral("00:00:5E:00:53:02,b\n00:00:5E:00:53:01,a\nx,y\n00:00:5E:00:53:02,c\n"));
    QCOMPARE(rows,
             (Rows{row({"00:00:5E:00:53:02", "b"}), row({Mac1, "a"}), row({"00:00:5E:00:53:02", "c"})}));
}

QTEST_GUILESS_MAIN(TestApTableRows)
#include "test_aptablerows.moc"
