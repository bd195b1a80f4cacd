// The survey's logic that needs no window: reading the controller's replies, the text-to-number
// conversion and the tallies.
#include "features/channels/apgroupreply.h"
#include "features/channels/aplistreply.h"
#include "features/channels/apsummary.h"
#include "features/channels/channeltally.h"
#include "features/channels/textnumber.h"

#include <QtTest>

using ChannelCounts = QMap<qint64, qint64>;
using GroupCounts = QVector<QPair<QString, qint64>>;
// Registers the enum with Qt's meta-type system, so a QTest data column can hold it.
Q_DECLARE_METATYPE(ApListReply::Outcome)

class TestSurveyLogic : public QObject
{
    Q_OBJECT
private slots:
    void apListOutcome_data();
    void apListOutcome();
    void apListEntries();
    void apSummary_data();
    void apSummary();
    void apGroupName_data();
    void apGroupName();
    void textToNumber_data();
    void textToNumber();
    void tally_data();
    void tally();
};

// Each outcome of the shared AP list reading as the survey takes it, and its reasons in the survey's words.
void TestSurveyLogic::apListOutcome_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<ApListReply::Outcome>("outcome");
    // The expected start of the error text. For outcomes other than Unreadable it is empty, and
    // left(0) of any text is empty, so those rows accept any error.
    QTest::addColumn<QString>("error");

    // Blanks around an empty object still give Empty. NoAps is a separate outcome that needs a
    // totalCount of 0 and an empty list.
    QTest::newRow("{}") << " { } " << ApListReply::Empty << "";
    QTest::newRow("no APs") << R"({"totalCount":0,"list":[]})" << ApListReply::NoAps << "";
    QTest::newRow("one AP") << R"({"totalCount":1,"list":[{"mac":"A"}]})" << ApListReply::Accepted << "";
    QTest::newRow("not JSON") << "<html>502</html>" << ApListReply::Unreadable << "not JSON";
    // Valid JSON that is not an object fails with its own reason, apart from text that isn't JSON
    // at all.
    QTest::newRow("empty array") << "[]" << ApListReply::Unreadable << "not a JSON object";
    QTest::newRow("no totalCount") << R"({"list":[]})" << ApListReply::Unreadable << "no \"totalCount\"";
    // A count in letters is rejected even though "list" is also missing, which shows totalCount is
    // checked before list.
    QTest::newRow("count of letters")
        << R"({"totalCount":"many"})" << ApListReply::Unreadable << "\"totalCount\" is not a whole number";
    QTest::newRow("no list") << R"({"totalCount":2})" << ApListReply::Unreadable << "no \"list\"";
    // A null list fails for a different reason than a missing one.
    QTest::newRow("null list") << R"({"totalCount":2,"list":null})" << ApListReply::Unreadable
                               << "\"list\" is not an array";
}

void TestSurveyLogic::apListOutcome()
{
    QFETCH(QString, body);
    QFETCH(ApListReply::Outcome, outcome);
    QFETCH(QString, error);
    const ApListReply reply = ApListReply::read(body);
    QCOMPARE(reply.outcome, outcome);
    // Only the start of the error is compared, so a reason may carry more detail after the words
    // tested here.
    QCOMPARE(reply.error.left(error.size()), error);
}

void TestSurveyLogic::apListEntries()
{
    // The body claims 9 APs but its list holds 8 elements, including a number, a case-changed key,
    // duplicates, null and a boolean.
    const ApListReply reply = ApListReply::read(
        R"({"totalCount":9,"list":[{"mac":"AA:BB:CC:00:00:01"},{"MAC":"x"},{"mac":" aa:bb "},7,{"mac":""},)"
        R"({"mac":"AA:BB:CC:00:00:01"},{"mac":null},{"mac":true}]})");
    QCOMPARE(reply.outcome, ApListReply::Accepted);
    // totalCount is kept as written even when it disagrees with the list length.
    QCOMPARE(reply.totalCount, 9);
    // Every list element yields an entry, usable or not, so entry j always matches list element j.
    QCOMPARE(reply.entries.size(), 8);
    // MACs are kept exactly as written, with no trimming or case change, and duplicates stay.
    // Elements that give no usable MAC leave it empty.
    const QStringList macs = {"AA:BB:CC:00:00:01", "", " aa:bb ", "", "", "AA:BB:CC:00:00:01", "", ""};
    // The key is matched case-sensitively, so "MAC" counts as missing. An empty or null mac gives
    // no error, while a boolean does.
    const QStringList errors = {"", "no \"mac\"", "", "not a JSON object",
                                "", "",           "", "\"mac\" is not a text or a number"};
    for (int j = 0; j < reply.entries.size(); ++j) {
        QCOMPARE(reply.entries.at(j).mac, macs.at(j));
        QCOMPARE(reply.entries.at(j).error, errors.at(j));
    }
}

void TestSurveyLogic::apSummary_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("members"); // the four texts, or the error
    QTest::addColumn<bool>("ok");

    // Numeric members come back as text, so 6 becomes "6". "model" is extra and is ignored.
    QTest::newRow("numbers") << R"({"wifi24Channel":6,"wifi50Channel":149,"connectionState":"Connect",)"
                                R"("apGroupId":"g-1","model":"R1"})"
                             << QStringList{"6", "149", "Connect", "g-1"} << true;
    // A number where text is expected, apGroupId 42, becomes "42", and an empty channel text stays
    // empty.
    QTest::newRow("texts") << R"({"wifi24Channel":"11","wifi50Channel":"","connectionState":"Disconnect",)"
                              R"("apGroupId":42})"
                           << QStringList{"11", "", "Disconnect", "42"} << true;
    QTest::newRow("negative and fraction")
        << R"({"wifi24Channel":-1,"wifi50Channel":36.5,"connectionState":"","apGroupId":""})"
        << QStringList{"-1", "36.5", "", ""} << true;
    // 36.3 has to come back as "36.3", the shortest text that reads back to the same double, not a
    // longer decimal expansion.
    QTest::newRow("fraction in its shortest form")
        << R"({"wifi24Channel":6,"wifi50Channel":36.3,"connectionState":"","apGroupId":""})"
        << QStringList{"6", "36.3", "", ""} << true;
    // An empty body has its own reason, apart from "not JSON".
    QTest::newRow("empty") << "" << QStringList{"empty reply"} << false;
    // An empty object fails on wifi24Channel, the first member checked.
    QTest::newRow("{}") << "{}" << QStringList{"no \"wifi24Channel\""} << false;
    QTest::newRow("not JSON") << "Service Unavailable" << QStringList{"not JSON"} << false;
    QTest::newRow("array") << "[1]" << QStringList{"not a JSON object"} << false;
    // With the state "Connect", a missing apGroupId is an error.
    QTest::newRow("no group") << R"({"wifi24Channel":6,"wifi50Channel":36,"connectionState":"Connect"})"
                              << QStringList{"no \"apGroupId\""} << false;
    // Member names are matched case-sensitively, so "Wifi24Channel" counts as missing.
    QTest::newRow("other letter case")
        << R"({"Wifi24Channel":6})" << QStringList{"no \"wifi24Channel\""} << false;
    // A null 5 GHz channel reads as empty text rather than as an error.
    QTest::newRow("single-band AP: null 5 GHz channel")
        << R"({"wifi24Channel":6,"wifi50Channel":null,"connectionState":"Connect","apGroupId":"g"})"
        << QStringList{"6", "", "Connect", "g"} << true;
    // For a connected AP, a channel of another JSON type, here an array, is an error.
    QTest::newRow("connected, channel of another kind")
        << R"({"wifi24Channel":[6],"wifi50Channel":36,"connectionState":"Connect","apGroupId":"g"})"
        << QStringList{"\"wifi24Channel\" is not a text or a number"} << false;
    // For an AP that is not connected, channels and group that are null, missing or of another
    // type all become empty without error. Only connectionState must be present, as the next row
    // shows.
    QTest::newRow("not connected, members null or missing")
        << R"({"wifi24Channel":null,"connectionState":"Disconnect","apGroupId":{"id":1}})"
        << QStringList{"", "", "Disconnect", ""} << true;
    QTest::newRow("no state") << R"({"wifi24Channel":6,"wifi50Channel":36,"apGroupId":"g"})"
                              << QStringList{"no \"connectionState\""} << false;
}

void TestSurveyLogic::apSummary()
{
    QFETCH(QString, body);
    QFETCH(QStringList, members);
    QFETCH(bool, ok);
    ApSummary summary;
    QString error;
    // read reports success through its return value and fills either the summary or the error
    // through the pointers.
    QCOMPARE(ApSummary::read(body, &summary, &error), ok);
    if (ok) {
        QCOMPARE(QStringList({summary.wifi24Channel, summary.wifi50Channel, summary.connectionState,
                              summary.apGroupId}),
                 members);
    } else {
        // On failure only the start of the error is checked, against the single text in members.
        QCOMPARE(error.left(members.first().size()), members.first());
    }
}

void TestSurveyLogic::apGroupName_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result"); // the name, or the start of the error

    QTest::newRow("name") << R"({"id":"g1","name":"Floor 2"})" << true << "Floor 2";
    QTest::newRow("empty") << "" << false << "empty reply";
    QTest::newRow("no name") << R"({"id":"g1"})" << false << "no \"name\"";
    QTest::newRow("not JSON") << "<html>" << false << "not JSON";
}

void TestSurveyLogic::apGroupName()
{
    QFETCH(QString, body);
    QFETCH(bool, ok);
    QFETCH(QString, result);
    QString name;
    QString error;
    QCOMPARE(ApGroupReply::readName(body, &name, &error), ok);
    // On success the whole name must match; on failure only the start of the error.
    QCOMPARE((ok ? name : error).left(result.size()), result);
}

void TestSurveyLogic::textToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    // The value channelNumberOf gives for the same text, as a whole number.
    QTest::addColumn<qint64>("channel");

    QTest::newRow("whole") << "36" << 36.0 << qint64(36);
    // channelNumberOf cuts toward zero: 36.9 gives 36 and -1.5 gives -1.
    QTest::newRow("fraction") << "36.9" << 36.9 << qint64(36);
    QTest::newRow("negative fraction") << "-1.5" << -1.5 << qint64(-1);
    QTest::newRow("leading blanks") << "  11" << 11.0 << qint64(11);
    // Leading blanks are skipped, and reading stops at the first character that can't continue a
    // number, so "149 (auto)" gives 149.
    QTest::newRow("trailing text") << "149 (auto)" << 149.0 << qint64(149);
    QTest::newRow("exponent") << "1e2" << 100.0 << qint64(100);
    // An "e" with no digits after it is not an exponent, so the number ends before it, giving 36.
    QTest::newRow("lone e") << "36e" << 36.0 << qint64(36);
    QTest::newRow("empty") << "" << 0.0 << qint64(0);
    // Text with no leading number gives 0, and so do empty text and a stamp line.
    QTest::newRow("letters") << "auto" << 0.0 << qint64(0);
    QTest::newRow("stamp") << "--Started: 1/2/25 9:05 AM--" << 0.0 << qint64(0);
    // An exponent too large for a double is clamped to the largest double, and the channel to the
    // largest qint64.
    QTest::newRow("overflow") << "1e999" << std::numeric_limits<double>::max()
                              << std::numeric_limits<qint64>::max();
}

void TestSurveyLogic::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(qint64, channel);
    QCOMPARE(::textToNumber(text), number);
    QCOMPARE(channelNumberOf(text), channel);
}

namespace {
// Builds a summary in member order: 2.4 GHz channel, 5 GHz channel, state, group.
ApSummary ap(const QString& ch24, const QString& ch5, const QString& state, const QString& group)
{
    return ApSummary{ch24, ch5, state, group};
}
} // namespace

void TestSurveyLogic::tally_data()
{
    QTest::addColumn<QVector<ApSummary>>("aps");
    QTest::addColumn<ChannelCounts>("channels");
    QTest::addColumn<GroupCounts>("groups");

    QTest::newRow("none") << QVector<ApSummary>{} << ChannelCounts{} << GroupCounts{};
    // Both bands count into one map keyed by channel number, so 1 and 36 each reach 2. Each group
    // counts its connected APs.
    QTest::newRow("three connected") << QVector<ApSummary>{ap("1", "36", "Connect", "g1"),
                                                           ap("1", "149", "Connect", "g1"),
                                                           ap("6", "36", "Connect", "g2")}
                                     << ChannelCounts{{1, 2}, {6, 1}, {36, 2}, {149, 1}}
                                     << GroupCounts{{"g1", 2}, {"g2", 1}};
    // Only a state of exactly "Connect" counts. A leading blank or lower case leaves the AP out of
    // both the channel and the group counts.
    QTest::newRow("other states leave no trace")
        << QVector<ApSummary>{ap("1", "36", "Disconnect", "g1"), ap("6", "40", "", "g2"),
                              ap("11", "44", " Connect", "g3"), ap("11", "44", "connect", "g4"),
                              ap("3", "52", "Connect", "g5")}
        << ChannelCounts{{3, 1}, {52, 1}} << GroupCounts{{"g5", 1}};
    // Channel texts are cut toward zero the way channelNumberOf cuts them: 36.9 counts as 36 and
    // -1.5 as -1.
    QTest::newRow("fractions cut toward zero") << QVector<ApSummary>{ap("36.9", "-1.5", "Connect", "g")}
                                               << ChannelCounts{{-1, 1}, {36, 1}} << GroupCounts{{"g", 1}};
    // Empty channel texts count as channel 0, once from the first AP and twice from the second, so
    // 0 reaches 3. An empty group name is a group of its own.
    QTest::newRow("empty channels and group")
        << QVector<ApSummary>{ap("6", "", "Connect", ""), ap("", "", "Connect", "")}
        << ChannelCounts{{0, 3}, {6, 1}} << GroupCounts{{"", 2}};
    // Groups keep the order in which they first appear, and names are compared case-sensitively,
    // so "alpha" and "Alpha" are counted apart.
    QTest::newRow("groups in order of first appearance")
        << QVector<ApSummary>{ap("1", "36", "Connect", "zeta"), ap("1", "36", "Connect", "alpha"),
                              ap("1", "36", "Connect", "zeta"), ap("1", "36", "Connect", "Alpha")}
        << ChannelCounts{{1, 4}, {36, 4}} << GroupCounts{{"zeta", 2}, {"alpha", 1}, {"Alpha", 1}};
}

void TestSurveyLogic::tally()
{
    QFETCH(QVector<ApSummary>, aps);
    QFETCH(ChannelCounts, channels);
    QFETCH(GroupCounts, groups);
    const ChannelTally tally = ChannelTally::count(aps);
    // Channels is a QMap, so it compares in ascending key order whatever order the APs came in,
    // while groups compare in vector order.
    QCOMPARE(tally.channels, channels);
    QCOMPARE(tally.groups, groups);
}

QTEST_GUILESS_MAIN(TestSurveyLogic)
#include "test_surveylogic.moc"
