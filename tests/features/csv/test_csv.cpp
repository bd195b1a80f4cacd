// The shared CSV reader and writer and the MAC address test.
#include "features/csv.h"
#include "features/csvfile.h"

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
    void openQuotes_data();
    void openQuotes();
    void decode_data();
    void decode();
    void everyByteDecodes();
    void fileNotes();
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

    // The one valid address that every accepting row must give back in this exact form.
    const QString mac = QStringLiteral("00:00:5E:00:53:01");
    QTest::newRow("alone") << mac << mac;
    // One pair of quotes around the whole address is removed.
    QTest::newRow("one pair of quotes") << QStringLiteral("\"00:00:5E:00:53:01\"") << mac;
    // Letter case is kept as written, not changed to upper case.
    QTest::newRow("lower case kept") << QStringLiteral("00:00:5e:00:53:0a")
                                     << QStringLiteral("00:00:5e:00:53:0a");
    QTest::newRow("mixed case") << QStringLiteral("00:00:5e:00:53:0A") << QStringLiteral("00:00:5e:00:53:0A");
    QTest::newRow("blanks around") << QStringLiteral("  00:00:5E:00:53:01 ") << mac;
    // Blanks and tabs outside the quotes are trimmed.
    QTest::newRow("tab and blank around quotes") << QStringLiteral("\t\"00:00:5E:00:53:01\" ") << mac;
    // Quotes only count as a matched pair around the whole address; a single quote or doubled
    // quotes fail.
    QTest::newRow("opening quote only") << QStringLiteral("\"00:00:5E:00:53:01") << QString();
    QTest::newRow("closing quote only") << QStringLiteral("00:00:5E:00:53:01\"") << QString();
    QTest::newRow("two closing quotes") << QStringLiteral("00:00:5E:00:53:01\"\"") << QString();
    QTest::newRow("two pairs of quotes") << QStringLiteral("\"\"00:00:5E:00:53:01\"\"") << QString();
    // A blank inside the quotes is not trimmed, so the field fails.
    QTest::newRow("blank inside the quotes") << QStringLiteral("\" 00:00:5E:00:53:01\"") << QString();
    // The whole field must be the address, so any text before or after it fails.
    QTest::newRow("text before") << QStringLiteral("AP 00:00:5E:00:53:01") << QString();
    QTest::newRow("text after") << QStringLiteral("00:00:5E:00:53:01 x") << QString();
    // Exactly six pairs of two hex digits separated by colons. Seven pairs, hyphens, dotted groups
    // or no separators all fail.
    QTest::newRow("seven pairs") << QStringLiteral("12:00:00:5E:00:53:01") << QString();
    QTest::newRow("hyphens") << QStringLiteral("00-00-5E-00-53-01") << QString();
    QTest::newRow("dotted groups") << QStringLiteral("0000.5E00.5301") << QString();
    QTest::newRow("no separators") << QStringLiteral("00005E005301") << QString();
    QTest::newRow("last pair one digit") << QStringLiteral("00:00:5E:00:53:1") << QString();
    QTest::newRow("first pair one digit") << QStringLiteral("0:00:5E:00:53:01") << QString();
    QTest::newRow("three digits at the end") << QStringLiteral("00:00:5E:00:53:012") << QString();
    QTest::newRow("not hex") << QStringLiteral("00:00:5G:00:53:01") << QString();
    // The digits must be ASCII hex; an Arabic-Indic digit fails even though Unicode counts it as a
    // digit.
    QTest::newRow("non-ASCII digit") << QStringLiteral("00:00:5E:00:53:0\u0661") << QString();
    QTest::newRow("line break inside") << QStringLiteral("00:00:5E:\n00:53:01") << QString();
    // A quoted cell may hold line breaks; one before the closing quote is no blank around the field.
    QTest::newRow("line feed before the closing quote")
        << QStringLiteral("\"00:00:5E:00:53:01\n\"") << QString();
    QTest::newRow("CR LF before the closing quote")
        << QStringLiteral("\"00:00:5E:00:53:01\r\n\"") << QString();
    QTest::newRow("line feed after the opening quote")
        << QStringLiteral("\"\n00:00:5E:00:53:01\"") << QString();
    // A line end at the very end of the field, outside any quotes, is trimmed like a blank.
    QTest::newRow("final line feed, trimmed") << QStringLiteral("00:00:5E:00:53:01\n") << mac;
    QTest::newRow("final CR LF, trimmed") << QStringLiteral("\"00:00:5E:00:53:01\"\r\n") << mac;
    // A header cell, quoted or not, is no address.
    QTest::newRow("header") << QStringLiteral("MAC") << QString();
    QTest::newRow("quoted header") << QStringLiteral("\"MAC\"") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("two quotes") << QStringLiteral("\"\"") << QString();
}

void TestCsv::macAddress()
{
    QFETCH(QString, field);
    QFETCH(QString, mac);
    // Each row also checks that isMacAddress agrees with macAddressOf: it is true exactly when
    // macAddressOf returns non-empty text.
    QCOMPARE(macAddressOf(field), mac);
    QCOMPARE(isMacAddress(field), !mac.isEmpty());
}

void TestCsv::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Records>("records");

    // Empty text gives no records, not one empty record.
    QTest::newRow("empty text") << QString() << Records{};
    QTest::newRow("CR LF lines") << QStringLiteral("a,b\r\nc,d\r\n") << Records{{"a", "b"}, {"c", "d"}};
    QTest::newRow("LF lines") << QStringLiteral("a,b\nc,d\n") << Records{{"a", "b"}, {"c", "d"}};
    // CR, LF and CR LF each end a record, and a final line end adds no empty record after it.
    QTest::newRow("CR lines") << QStringLiteral("a,b\rc,d\r") << Records{{"a", "b"}, {"c", "d"}};
    QTest::newRow("mixed line ends, no final one")
        << QStringLiteral("a\r\nb\nc\rd") << Records{{"a"}, {"b"}, {"c"}, {"d"}};
    // An empty line inside the text is a record of one empty field, so "\n\r\n" between a and b
    // gives two of them.
    QTest::newRow("empty lines stay records")
        << QStringLiteral("a\n\n\r\nb") << Records{{"a"}, {""}, {""}, {"b"}};
    // Only a byte-order mark at the very start is dropped; a BOM alone gives no records.
    QTest::newRow("leading BOM dropped") << QStringLiteral("\uFEFF\"MAC\",x\n") << Records{{"MAC", "x"}};
    QTest::newRow("BOM only") << QStringLiteral("\uFEFF") << Records{};
    QTest::newRow("BOM later is content") << QStringLiteral("a\uFEFF") << Records{{"a\uFEFF"}};
    QTest::newRow("comma in quotes") << QStringLiteral("\"Lobby, east\",x") << Records{{"Lobby, east", "x"}};
    QTest::newRow("doubled quote") << QStringLiteral("\"AP \"\"North\"\"\",x")
                                   << Records{{"AP \"North\"", "x"}};
    // The four quotes are an opening quote, a doubled quote that stands for one quote, and a
    // closing quote, so the field holds one quote.
    QTest::newRow("only a quote, doubled") << QStringLiteral("\"\"\"\"") << Records{{"\""}};
    // A line break inside quotes is kept as written and doesn't end the record; the record ends at
    // the line break after x.
    QTest::newRow("line break in quotes")
        << QStringLiteral("\"Level 1\r\nwest\",x\r\ny") << Records{{"Level 1\r\nwest", "x"}, {"y"}};
    // Each comma starts another field, so two commas after two empty quoted fields give three
    // fields.
    QTest::newRow("empty quoted fields") << QStringLiteral("\"\",\"\",") << Records{{"", "", ""}};
    QTest::newRow("trailing comma") << QStringLiteral("a,\n") << Records{{"a", ""}};
    // Unquoted fields are not trimmed, and a quote that doesn't open the field is an ordinary
    // character.
    QTest::newRow("unquoted taken as it stands")
        << QStringLiteral(" a b ,c\"d\", \"e\"") << Records{{" a b ", "c\"d\"", " \"e\""}};
    // Text after a closing quote is added to the same field, up to the next comma.
    QTest::newRow("text after a closing quote") << QStringLiteral("\"a\" b,c") << Records{{"a b", "c"}};
    QTest::newRow("non-ASCII") << QStringLiteral("Étage 2,Zürich") << Records{{"Étage 2", "Zürich"}};
}

void TestCsv::parse()
{
    QFETCH(QString, text);
    QFETCH(Records, records);
    QCOMPARE(Csv::parse(text), records);
}

void TestCsv::openQuotes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Records>("records");
    QTest::addColumn<QList<int>>("lines"); // where an open quote was read as an ordinary character

    const QString m1 = QStringLiteral("00:00:5E:00:53:01"), m2 = QStringLiteral("00:00:5E:00:53:02"),
                  m3 = QStringLiteral("00:00:5E:00:53:03");
    // A quote that is not closed before the end of the text, or before a line whose first field is
    // a MAC address, is kept as an ordinary character. Its line is noted, counting from 1, and the
    // lines after it are parsed on their own.
    QTest::newRow("before the MAC, first of three lines")
        << QString("\"" + m1 + ",A\n" + m2 + ",B\n" + m3 + ",C\n")
        << Records{{"\"" + m1, "A"}, {m2, "B"}, {m3, "C"}} << QList<int>{1};
    QTest::newRow("middle field, AP lines after it")
        << QString("\"MAC\",\"Name\"\r\n" + m1 + ",\"Lobby,x\r\n" + m2 + ",B\r\n" + m3 + "\r\n")
        << Records{{"MAC", "Name"}, {m1, "\"Lobby", "x"}, {m2, "B"}, {m3}} << QList<int>{2};
    QTest::newRow("last line, no line end") << QString(m1 + ",A\n" + m2 + ",\"Lobby,x")
                                            << Records{{m1, "A"}, {m2, "\"Lobby", "x"}} << QList<int>{2};
    QTest::newRow("last line, with its line end")
        << QString(m1 + ",A\n" + m2 + ",\"Lobby,x\n") << Records{{m1, "A"}, {m2, "\"Lobby", "x"}}
        << QList<int>{2};
    QTest::newRow("open to the end across lines that start no AP")
        << QStringLiteral("\"a,b\nc") << Records{{"\"a", "b"}, {"c"}} << QList<int>{1};
    // A lone quote becomes a one-character field.
    QTest::newRow("lone quote") << QStringLiteral("\"") << Records{{"\""}} << QList<int>{1};
    QTest::newRow("blank and other lines before the next AP")
        << QString(m1 + ",\"a\n\nmore, text\n" + m2 + ",b")
        << Records{{m1, "\"a"}, {""}, {"more", " text"}, {m2, "b"}} << QList<int>{1};
    // The next line's first field counts as a MAC address even when it is quoted.
    QTest::newRow("quoted next AP line stops it too")
        << QString(m1 + ",\"a\r\n\"" + m2 + "\",\"b\"") << Records{{m1, "\"a"}, {m2, "b"}} << QList<int>{1};
    QTest::newRow("line numbers count line ends inside quoted fields")
        << QString("\"" + m1 + "\",\"a\r\nb\rc\"\n" + m2 + ",\"open\r\n" + m3 + ",x")
        << Records{{m1, "a\r\nb\rc"}, {m2, "\"open"}, {m3, "x"}} << QList<int>{4};
    // Each unclosed quote gets its own note, on its own line.
    QTest::newRow("two lines, two notes") << QString(m1 + ",\"a\n" + m2 + ",\"b\n" + m3)
                                          << Records{{m1, "\"a"}, {m2, "\"b"}, {m3}} << QList<int>{1, 2};

    // Quotes that close: unchanged, no note.
    QTest::newRow("multi-line quoted field")
        << QString("\"" + m1 + "\",\"two\r\nlines\",\"x\"\r\n\"" + m2 + "\",\"y\"\r\n")
        << Records{{m1, "two\r\nlines", "x"}, {m2, "y"}} << QList<int>{};
    // The second line starts with the MAC followed by the closing quote, which is no MAC address
    // as it stands. The quote closes there, so both lines form one field.
    QTest::newRow("continuation line ending in a MAC and a quote")
        << QString(m1 + ",\"see\n" + m2 + "\",x") << Records{{m1, "see\n" + m2, "x"}} << QList<int>{};
    QTest::newRow("doubled quote and comma in quotes")
        << QString(m1 + ",\"Say \"\"hi\"\"\",\"a, b\"\n" + m2) << Records{{m1, "Say \"hi\"", "a, b"}, {m2}}
        << QList<int>{};
    // A quote in the middle of an unquoted field never opens quoting, so it gets no note.
    QTest::newRow("quote inside an unquoted field")
        << QString(m1 + ",Lobby\"x\n" + m2) << Records{{m1, "Lobby\"x"}, {m2}} << QList<int>{};
}

void TestCsv::openQuotes()
{
    QFETCH(QString, text);
    QFETCH(Records, records);
    QFETCH(QList<int>, lines);
    QList<int> openQuoteLines;
    // The optional pointer collects the line numbers of unclosed quotes alongside the records.
    QCOMPARE(Csv::parse(text, &openQuoteLines), records);
    QCOMPARE(openQuoteLines, lines);
}

void TestCsv::decode_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    // Whether decode fell back from UTF-8 to Windows-1252.
    QTest::addColumn<bool>("windows1252");

    QTest::newRow("ASCII") << QByteArray("a,b\r\n") << QStringLiteral("a,b\r\n") << false;
    QTest::newRow("empty") << QByteArray() << QString() << false;
    QTest::newRow("UTF-8 accents") << QByteArray("Caf\xC3\xA9 \xC5\x93 \xE2\x82\xAC")
                                   << QStringLiteral("Café œ €") << false;
    // A UTF-8 byte-order mark at the start is skipped and doesn't appear in the text.
    QTest::newRow("UTF-8 byte-order mark skipped")
        << QByteArray("\xEF\xBB\xBF\xC3\x89tage") << QStringLiteral("Étage") << false;
    QTest::newRow("Windows-1252 letters")
        << QByteArray("Caf\xE9 \x80 \x9C \x8A \xC9tage") << QStringLiteral("Café € œ Š Étage") << true;
    QTest::newRow("Windows-1252 quotes and dashes")
        << QByteArray("\x93North\x94 \x96 \x85") << QStringLiteral("\u201CNorth\u201D \u2013 \u2026") << true;
    // Bytes that Windows-1252 leaves undefined become the code point of the same number.
    QTest::newRow("undefined bytes keep their number")
        << QByteArray("\x81\x8D\x8F\x90\x9D") << QStringLiteral("\u0081\u008D\u008F\u0090\u009D") << true;
    // The byte-order mark is skipped even when the rest falls back to Windows-1252.
    QTest::newRow("byte-order mark, then Windows-1252") << QByteArray("\xEF\xBB\xBF"
                                                                      "Caf\xE9")
                                                        << QStringLiteral("Café") << true;
    // The choice covers the whole content: once any byte is invalid UTF-8, a valid UTF-8 pair is
    // also read as two Windows-1252 characters.
    QTest::newRow("one bad byte makes the whole file Windows-1252")
        << QByteArray("\xC3\xA9,\xE9") << QStringLiteral("Ã©,é") << true;
    // A sequence cut off at the end, an overlong form and an encoded surrogate each count as
    // invalid UTF-8.
    QTest::newRow("sequence cut off at the end") << QByteArray("Caf\xC3") << QStringLiteral("CafÃ") << true;
    QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << QStringLiteral("À¯") << true;
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << QStringLiteral("í\u00A0€") << true;
}

void TestCsv::decode()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(bool, windows1252);
    // The flag starts opposite to the expected value, so the compare fails unless decode writes
    // it.
    bool readAsWindows1252 = !windows1252;
    QCOMPARE(Csv::decode(content, &readAsWindows1252), text);
    QCOMPARE(readAsWindows1252, windows1252);
}

void TestCsv::everyByteDecodes()
{
    QByteArray content;
    for (int byte = 0; byte < 256; ++byte)
        content.append(char(byte));
    // Called without the flag pointer. The lone bytes from 0x80 up are invalid UTF-8, so the whole
    // content is read as Windows-1252 and each byte gives one character.
    const QString text = Csv::decode(content);
    QCOMPARE(text.size(), 256);
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
    for (int byte = 0; byte < 256; ++byte) {
        // Bytes 0x80 to 0x9F are skipped here, because Windows-1252 maps most of them to other
        // characters, such as 0x80 to the euro sign in the rows above.
        if (byte < 0x80 || byte >= 0xA0)
            QCOMPARE(text.at(byte).unicode(), char16_t(byte));
    }
}

void TestCsv::fileNotes()
{
    const CsvFile file = CsvFile::read("\"MAC\",\"Name\"\r\n00:00:5E:00:53:01,\"Caf\xE9,x\r\n"
                                       "00:00:5E:00:53:02,\"\x80\"\r\n");
    QCOMPARE(file.records,
             (Records{{"MAC", "Name"}, {"00:00:5E:00:53:01", "\"Café", "x"}, {"00:00:5E:00:53:02", "€"}}));
    // notes takes the file name for its messages, and the encoding note comes before the line
    // notes.
    QCOMPARE(file.notes(QStringLiteral("aps.csv")),
             (QStringList{"aps.csv is not valid UTF-8; it was read as Windows-1252.",
                          "Line 2 of aps.csv: a quote is not closed on its line; it was read as an ordinary "
                          "character."}));
    // Valid UTF-8 with closed quotes gives no notes.
    QCOMPARE(CsvFile::read("00:00:5E:00:53:01,\"Caf\xC3\xA9\"\n").notes(QStringLiteral("aps.csv")),
             QStringList{});
}

void TestCsv::writtenLinesReadBack_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("plain") << QStringList{"00:00:5E:00:53:01", "Lobby-01", ""};
    QTest::newRow("comma") << QStringList{"Floor 2, east wing", "x"};
    // Quotes alone, doubled, and at both ends of a field, which the writer has to double and the
    // reader has to undo.
    QTest::newRow("quotes") << QStringList{"AP \"North\"", "\"", "\"\"", "\"edge\""};
    QTest::newRow("line breaks") << QStringList{"a\r\nb", "c\nd", "e\rf"};
    QTest::newRow("blanks kept") << QStringList{"  a  ", " "};
    QTest::newRow("one empty field") << QStringList{""};
}

void TestCsv::writtenLinesReadBack()
{
    QFETCH(QStringList, fields);
    // A second written line follows the first, which shows each written line ends its record so
    // the next one starts fresh.
    const QString text = Csv::line(fields) + Csv::line({"next"});
    // Parsing gives back exactly the fields that were written, including blanks, line breaks and
    // quotes.
    QCOMPARE(Csv::parse(text), (Records{fields, {"next"}}));
}

void TestCsv::writtenLineShape()
{
    // Every field is quoted, even plain and empty ones, inner quotes are doubled, and the line
    // ends with CR LF.
    QCOMPARE(Csv::line({"a", "b \"c\"", ""}), QStringLiteral("\"a\",\"b \"\"c\"\"\",\"\"\r\n"));
    // An empty string is quoted as a bare pair of quotes.
    QCOMPARE(Csv::quote(QString()), QStringLiteral("\"\""));
}

void TestCsv::blankRecord_data()
{
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<bool>("blank");
    QTest::newRow("one empty field") << QStringList{""} << true;
    // A record is blank when every field is empty or white space only, and a record with no fields
    // is blank too.
    QTest::newRow("white space") << QStringList{" \t ", ""} << true;
    QTest::newRow("commas only") << QStringList{"", "", ""} << true;
    QTest::newRow("no field") << QStringList{} << true;
    // Any non-blank character in any field, not only the first, makes the record not blank.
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
