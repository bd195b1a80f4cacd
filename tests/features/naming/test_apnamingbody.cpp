// The body of one AP's naming request.
#include "features/naming/apnamingbody.h"

#include <QJsonDocument>
#include <QtTest>

namespace {
// Cells 0 to 10 of a row; cells not given are empty.
QStringList cells(std::initializer_list<std::pair<int, QString>> given)
{
    // Starts all 11 cells empty and sets column 0 to one fixed MAC. The given pairs then overwrite
    // cells by index; a later pair for the same column wins.
    QStringList row;
    for (int i = 0; i < 11; ++i)
        row.append(QString());
    row[0] = QStringLiteral("00:00:5E:00:53:01");
    for (const auto& [column, text] : given)
        row[column] = text;
    return row;
}
} // namespace

class TestApNamingBody : public QObject
{
    Q_OBJECT
private slots:
    void body_data();
    void body();
    void refusedRow_data();
    void refusedRow();
};

void TestApNamingBody::body_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("body");

    const QString name = QStringLiteral("AP-Lobby");
    QTest::newRow("all pieces")
        << cells({{1, name},
                  {2, "Main entrance"},
                  {3, "Building 2 floor 1"},
                  {4, "-33.8688"},
                  {5, "151.2093"},
                  {6, "20"},
                  {7, "6"},
                  {8, "40"},
                  {9, "36"}})
        << QStringLiteral(
               "{\"name\": \"AP-Lobby\",\"description\":\"Main entrance\",\"location\":\"Building 2 floor "
               "1\",\"latitude\":\"-33.8688\",\"longitude\":\"151.2093\",\"wifi24\": {\"channelWidth\": 20, "
               "\"channel\": 6},\"wifi50\": {\"channelWidth\": 40, \"channel\": 36}}");
    QTest::newRow("only a name") << cells({{1, name}}) << QStringLiteral("{\"name\": \"AP-Lobby\"}");
    // The name is always sent, even when empty; the other members are sent only when filled.
    QTest::newRow("empty name") << cells({}) << QStringLiteral("{\"name\": \"\"}");
    // Blanks count as a name, but a description or location of blanks is left out, as the next row
    // shows.
    QTest::newRow("name of blanks is sent") << cells({{1, "  "}}) << QStringLiteral("{\"name\": \"  \"}");
    QTest::newRow("description and location of blanks")
        << cells({{1, name}, {2, "   "}, {3, " "}}) << QStringLiteral("{\"name\": \"AP-Lobby\"}");
    // Values that are not blank are sent untrimmed, tab included.
    QTest::newRow("blanks around values kept")
        << cells({{1, " AP-Lobby "}, {2, " Main entrance "}, {3, "\tHall"}})
        << QStringLiteral(
               "{\"name\": \" AP-Lobby \",\"description\":\" Main entrance \",\"location\":\"\\tHall\"}");
    // Quotes, backslashes, CR and LF are written as JSON escapes, so the body stays a valid
    // object.
    QTest::newRow("quote, backslash and line break escaped")
        << cells({{1, "AP \"North\""}, {2, "C:\\temp"}, {3, "a\r\nb"}})
        << QStringLiteral(
               "{\"name\": \"AP \\\"North\\\"\",\"description\":\"C:\\\\temp\",\"location\":\"a\\r\\nb\"}");
    QTest::newRow("non-ASCII as it is")
        << cells({{1, "Étage 2 – Zürich"}}) << QStringLiteral("{\"name\": \"Étage 2 – Zürich\"}");

    // GPS goes only with both coordinates.
    QTest::newRow("one coordinate") << cells({{1, name}, {4, "-33.8688"}})
                                    << QStringLiteral("{\"name\": \"AP-Lobby\"}");
    QTest::newRow("other coordinate")
        << cells({{1, name}, {5, "151.2093"}}) << QStringLiteral("{\"name\": \"AP-Lobby\"}");
    // "0" and "0" are left out, while "0.0" with "0" is sent as written. The check is on the text,
    // not the numeric value.
    QTest::newRow("0 and 0 left out")
        << cells({{1, name}, {4, "0"}, {5, "0"}}) << QStringLiteral("{\"name\": \"AP-Lobby\"}");
    QTest::newRow("0.0 and 0") << cells({{1, name}, {4, "0.0"}, {5, "0"}})
                               << QStringLiteral(
                                      "{\"name\": \"AP-Lobby\",\"latitude\":\"0.0\",\"longitude\":\"0\"}");

    // A radio's pair goes when filled in; a lone width or short channel counts as left blank.
    QTest::newRow("widths alone") << cells({{1, name}, {6, "40"}, {8, "160"}})
                                  << QStringLiteral("{\"name\": \"AP-Lobby\"}");
    QTest::newRow("2.4 GHz channel alone, 2 characters")
        << cells({{1, name}, {7, "11"}}) << QStringLiteral("{\"name\": \"AP-Lobby\"}");
    QTest::newRow("5 GHz 20 and 36")
        << cells({{1, name}, {8, "20"}, {9, "36"}})
        << QStringLiteral("{\"name\": \"AP-Lobby\",\"wifi50\": {\"channelWidth\": 20, \"channel\": 36}}");
    // The 2.4 GHz pair of 20 and 1 is sent, while the 5 GHz pair of 20 and 8, also three
    // characters, is left out.
    QTest::newRow("pairs of 3 characters")
        << cells({{1, name}, {6, "20"}, {7, "1"}, {8, "20"}, {9, "8"}})
        << QStringLiteral("{\"name\": \"AP-Lobby\",\"wifi24\": {\"channelWidth\": 20, \"channel\": 1}}");
    // Blanks around a number and a leading zero are accepted, and the number is written plainly: "
    // 20 " becomes 20 and "06" becomes 6.
    QTest::newRow("numbers written plainly")
        << cells({{1, name}, {6, " 20 "}, {7, "06"}})
        << QStringLiteral("{\"name\": \"AP-Lobby\",\"wifi24\": {\"channelWidth\": 20, \"channel\": 6}}");
    // Members follow column order, whatever order the cells were given in.
    QTest::newRow("fixed member order")
        << cells({{1, name}, {8, "80"}, {9, "149"}, {2, "Hall"}})
        << QStringLiteral("{\"name\": \"AP-Lobby\",\"description\":\"Hall\",\"wifi50\": {\"channelWidth\": "
                          "80, \"channel\": 149}}");
}

void TestApNamingBody::body()
{
    QFETCH(QStringList, row);
    QFETCH(QString, body);
    // On failure the builder's error text is printed. A valid body must also parse as a JSON
    // object.
    const ApNamingBody built = apNamingBody(row);
    QVERIFY2(built.isValid(), qPrintable(built.error));
    QCOMPARE(built.body, body);
    QJsonParseError error;
    QVERIFY(QJsonDocument::fromJson(built.body.toUtf8(), &error).isObject());
}

void TestApNamingBody::refusedRow_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("error");

    // A channel of "100" with no width is refused, while the two-character "11" alone was simply
    // left out.
    QTest::newRow("channel without width")
        << cells({{1, "L"}, {7, "100"}}) << QStringLiteral("Static Width (2.4G) is not a whole number: \"\"");
    QTest::newRow("width with a unit")
        << cells({{1, "L"}, {6, "20MHz"}, {7, "6"}})
        << QStringLiteral("Static Width (2.4G) is not a whole number: \"20MHz\"");
    QTest::newRow("5 GHz channel alone")
        << cells({{1, "L"}, {9, "1490"}}) << QStringLiteral("Static Width (5G) is not a whole number: \"\"");
    QTest::newRow("fraction") << cells({{1, "L"}, {8, "40"}, {9, "36.5"}})
                              << QStringLiteral("Static Channel (5G) is not a whole number: \"36.5\"");
    QTest::newRow("blank inside") << cells({{1, "L"}, {6, "2 0"}, {7, "6"}})
                                  << QStringLiteral("Static Width (2.4G) is not a whole number: \"2 0\"");
    // An eleven-digit channel is refused as not a whole number.
    QTest::newRow("too large") << cells({{1, "L"}, {6, "20"}, {7, "99999999999"}})
                               << QStringLiteral(
                                      "Static Channel (2.4G) is not a whole number: \"99999999999\"");
    // Text that would break out of the body's JSON is refused, so it never reaches the body.
    QTest::newRow("JSON after the number")
        << cells({{1, "L"}, {6, "20"}, {7, "6}, \"x\": {"}})
        << QStringLiteral("Static Channel (2.4G) is not a whole number: \"6}, \"x\": {\"");
}

void TestApNamingBody::refusedRow()
{
    QFETCH(QStringList, row);
    QFETCH(QString, error);
    const ApNamingBody built = apNamingBody(row);
    // A refused row carries an error text and an empty body.
    QVERIFY(!built.isValid());
    QCOMPARE(built.error, error);
    QVERIFY(built.body.isEmpty());
}

QTEST_GUILESS_MAIN(TestApNamingBody)
#include "test_apnamingbody.moc"
