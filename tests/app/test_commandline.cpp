/*
 * Checks command-line handling at two levels: commandLineOptions on its own, turning a raw Windows
 * command line into name/value pairs, and a GuiFixture that starts the window with a command line
 * so its four connection fields, its logged lines and its debug pane can be read back. Each
 * `_data` slot builds named rows, and the slot of the same name fetches one row at a time with
 * QFETCH and compares. The debug rows also check that the pane takes room from the tab panel and
 * that later resizes start from that shorter height.
 */
#include "app/commandline.h"
#include "guifixture.h"

#include "ui/listbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

// QtTest runs every private slot as a test, and runs each `_data` slot first to feed rows to the
// slot it names.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void optionsOfRawWindowsLines_data();
    void optionsOfRawWindowsLines();
    void fieldsAndLog_data();
    void fieldsAndLog();
    void debugShowsLogUnderShorterPanel_data();
    void debugShowsLogUnderShorterPanel();
};

void TestCommandLine::optionsOfRawWindowsLines_data()
{
    // The command line as Windows hands it over: the program's path as it was typed, quotes kept.
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("options"); // name|value

    QTest::newRow("quoted path with a blank")
        << R"("C:\Program Files\Pellix\Pellix.exe" -ip=10.0.0.1 -prt=8443)"
        << QStringList{"-ip|10.0.0.1", "-prt|8443"};
    QTest::newRow("a lone quote stays in the value") << R"(Pellix.exe -pwd="a)" << QStringList{R"(-pwd|"a)"};
    // Tokens are split on blanks even inside quotes: `-usr="my` gives `"my`, and `user"` holds no
    // '=' so it adds no option.
    QTest::newRow("a quoted value is cut at its blank")
        << R"("C:\Pellix\Pellix.exe" -usr="my user")" << QStringList{R"(-usr|"my)"};
    QTest::newRow("backslashes and escaped quotes stay")
        << R"(Pellix.exe -pwd=a\"b\\)" << QStringList{R"(-pwd|a\"b\\)"};
    // The leading quote stays on the name `"-ip` and the trailing one on the value `h"`.
    QTest::newRow("a quoted option keeps its quote in the name")
        << R"(Pellix.exe "-ip=h")" << QStringList{R"("-ip|h")"};
    // Doubled and trailing blanks add no entry: the expected list has only the one option.
    QTest::newRow("two blanks give an empty token") << "Pellix.exe  -ip=h  " << QStringList{"-ip|h"};
    // The first token is not skipped for its position. An unquoted path holding '=' is read as an
    // option, split at its first '='.
    QTest::newRow("a path holding = reads as a name")
        << R"(C:\a=b\Pellix.exe -user=u)" << QStringList{R"(C:\a|b\Pellix.exe)", "-user|u"};
    QTest::newRow("path alone") << R"("C:\Program Files\Pellix\Pellix.exe")" << QStringList{};
}

void TestCommandLine::optionsOfRawWindowsLines()
{
    QFETCH(QString, commandLine);
    QFETCH(QStringList, options);

    QStringList found;
    // Each pair is joined as name|value, in the order returned, so a single QCOMPARE checks both
    // the order and the contents against the column.
    for (const auto& option : commandLineOptions(commandLine))
        found << option.first + QLatin1Char('|') + option.second;
    QCOMPARE(found, options);
}

void TestCommandLine::fieldsAndLog_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("fields"); // ip, port, user, password
    QTest::addColumn<QString>("log");

    // The values the four fields show when no option sets them. Rows that set nothing, or set a
    // field to its default, expect exactly these.
    const QStringList design = {"", "8443", "admin", ""};
    QTest::newRow("path only") << "/opt/pellix" << design << "";
    QTest::newRow("all four") << "pellix -ip=10.1.1.1 -prt=8443 -usr=ops -pwd=s3cret"
                              << QStringList{"10.1.1.1", "8443", "ops", "s3cret"}
                              << "Found IP 10.1.1.1 on command line... setting IP\n"
                                 "Found Port 8443 on command line... setting Port\n"
                                 "Found User ops on command line... setting User\n"
                                 "Found Password [hidden] on command line... setting Password\n";
    // The long names set the same four fields as the short ones.
    QTest::newRow("long names") << "pellix -ipaddress=ctl -port=9443 -user=u -password=p"
                                << QStringList{"ctl", "9443", "u", "p"}
                                << "Found IP ctl on command line... setting IP\n"
                                   "Found Port 9443 on command line... setting Port\n"
                                   "Found User u on command line... setting User\n"
                                   "Found Password [hidden] on command line... setting Password\n";
    // `-ip=` still counts as found and is logged with an empty value, hence the two blanks in the
    // text. The field ends up empty, which is also its default.
    QTest::newRow("empty value") << "pellix -ip=" << design << "Found IP  on command line... setting IP\n";
    // Only the first '=' splits name from value, so the password keeps `a=b=c` whole.
    QTest::newRow("password keeps its equals signs")
        << "pellix -pwd=a=b=c" << QStringList{"", "8443", "admin", "a=b=c"}
        << "Found Password [hidden] on command line... setting Password\n";
    // `-usr` and `-user` both set the user. Each one is logged as it is met, and the later value
    // is the one that stays.
    QTest::newRow("user twice, last wins")
        << "pellix -usr=one -user=two" << QStringList{"", "8443", "two", ""}
        << "Found User one on command line... setting User\n"
           "Found User two on command line... setting User\n";
    QTest::newRow("quotes stay, blank splits")
        << "pellix -usr=\"my user\"" << QStringList{"", "8443", "\"my", ""}
        << "Found User \"my on command line... setting User\n";
    // `-debug` has no '=' and `-host` is not a known name. The blanks make `-ip` and `=y` separate
    // tokens, and neither sets the IP.
    QTest::newRow("unknown names and bare words ignored") << "pellix -host=x -debug -ip  =y" << design << "";
    QTest::newRow("ipaddr") << "pellix -ipaddr=h" << QStringList{"h", "8443", "admin", ""}
                            << "Found IP h on command line... setting IP\n";
}

void TestCommandLine::fieldsAndLog()
{
    QFETCH(QString, commandLine);
    QFETCH(QStringList, fields);
    QFETCH(QString, log);

    // The window is built from the given command line, so the fields and the log reflect the
    // options as applied at start-up.
    GuiFixture f(commandLine);
    Pellix& w = f.window();
    // Read in the same order as the data column: ip, port, user, password.
    QCOMPARE((QStringList{w.txtCVIP->text(), w.txtCVPort->text(), w.txtCVUName->text(), w.txtCVPwd->text()}),
             fields);
    QCOMPARE(f.log(), log);
    // Without a `-debug=` value that turns it on, including the bare `-debug` row, the pane stays
    // hidden.
    QVERIFY(!w.txtDebug->isVisible());
}

void TestCommandLine::debugShowsLogUnderShorterPanel_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("shown");
    // Only yes, y and true show the pane; "1" does not count as true.
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("y") << "y" << true;
    QTest::newRow("true") << "true" << true;
    QTest::newRow("no") << "no" << false;
    QTest::newRow("1") << "1" << false;
}

void TestCommandLine::debugShowsLogUnderShorterPanel()
{
    QFETCH(QString, value);
    QFETCH(bool, shown);

    // `-usr=before` comes ahead of `-debug=` so the test can check lines logged before the pane
    // was turned on.
    GuiFixture f(QStringLiteral("pellix -usr=before -debug=") + value);
    Pellix& w = f.window();
    QCOMPARE(w.txtDebug->isVisible(), shown);
    // With the pane shown the tab panel is 83 pixels shorter: 325 instead of 408.
    QCOMPARE(f.geometryOf(w.tabMain).height(), shown ? 325 : 408);
    // Lines logged before the option are in the pane too.
    QVERIFY(f.log().startsWith(QStringLiteral("Found User before")));
    if (shown) {
        // The panel's contents are laid out against the shorter height, not just clipped.
        QCOMPARE(f.geometryOf(w.txtAbout), QRect(40, 143, 577, 244));
        QCOMPARE(f.geometryOf(w.btnCSVImport), QRect(40, 365, 109, 22));
        QCOMPARE(f.geometryOf(w.lblLoadCSVPrompt).height(), 233);
        QCOMPARE(f.geometryOf(w.listChan2).height(), 201);
        // The panel keeps following the window from its new height.
        f.resizeContent(650, 600);
        QCOMPARE(f.geometryOf(w.tabMain).height(), 425);
    }
}

// QTEST_MAIN sets up a full application object because the tests build widgets. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCommandLine)
#include "test_commandline.moc"
