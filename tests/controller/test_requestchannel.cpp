// The request channel against the simulator, with no window: what goes over the wire (each
// request once, exactly the channel's headers), replies in chunks, connections closed by either
// side, the time-out texts, and closing the tool during waits.
#include "app/appvars.h"
#include "controller/apiurl.h"
#include "controller/requestchannel.h"
#include "controller/sessionrequests.h"
#include "controllersim.h"
#include "rekeyingserver.h"
#include "simcertificate.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QSslServer>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Path prefix under which the simulator serves the API. Every fixture URL is its base URL plus
// this plus the request path.
const QByteArray Api = "/cgw/api/public/v7_0";
const QByteArray JsonType = "application/json;charset=UTF-8";

// A simulator and a channel set up as the tool sets it up, trusting the simulator's certificate.
class ChannelFixture
{
public:
    // Sets up a simulator with the credentials logIn sends. The certificate question approves only
    // a certificate whose SHA-256 matches the simulator's, and Content-Type is set once for every
    // request.
    ChannelFixture()
    {
        ControllerSim::Options options;
        options.user = QStringLiteral("admin");
        options.password = QStringLiteral("pw");
        sim = std::make_unique<ControllerSim>(options);
        sim->start();
        const QString trusted = sim->sha256();
        channel.setCertificateQuestion(
            [trusted](const QString&, const QString&, const QString& sha256) { return sha256 == trusted; });
        channel.setRequestHeader("Content-Type", JsonType);
    }

    // The full request URL: simulator base, then the API prefix, then the given path.
    QUrl url(const QByteArray& path) const { return QUrl(sim->baseUrl() + QString::fromLatin1(Api + path)); }

    // Sets the post content on every call, empty when no body is given, then sends and blocks
    // until the reply or failure arrives.
    ChannelReply send(const QByteArray& method, const QByteArray& path, const QByteArray& body = QByteArray())
    {
        channel.setPostContent(body, JsonType);
        return channel.sendRequest(method, url(path));
    }

    // Logs in and sends the reply's Set-Cookie back as the Cookie header on all later requests.
    ChannelReply logIn()
    {
        const ChannelReply reply = send("POST", "/session", R"({"username": "admin","password": "pw"})");
        channel.setRequestHeader("Cookie", reply.header("Set-Cookie"));
        return reply;
    }

    QString firstMac() const { return sim->aps().first().mac; }

    std::unique_ptr<ControllerSim> sim;
    RequestChannel channel;
};

// Used only to name the headers in a failure message.
QByteArrayList headerNames(const SimRequest& request)
{
    QByteArrayList names;
    for (const auto& h : request.headers)
        names.append(h.first);
    return names;
}

} // namespace

// Declared as metatypes so they can serve as test data columns.
Q_DECLARE_METATYPE(SimFault)
Q_DECLARE_METATYPE(RekeyingServer::Nudge)

class TestRequestChannel : public QObject
{
    Q_OBJECT
private slots:
    void droppedRequestIsSentOnce_data();
    void droppedRequestIsSentOnce();
    void exactHeaderSets();
    void chunkedReplies_data();
    void chunkedReplies();
    void closedConnectionsAreNotReused();
    void timeOutTexts_data();
    void timeOutTexts();
    void tlsTrafficIsNoProgress_data();
    void tlsTrafficIsNoProgress();
    void shutDownEndsEveryWait();
    void shutDownDuringTheCertificateQuestion();
    void hostileReplies_data();
    void hostileReplies();
    void trustIsGivenToTheAddressAskedAbout();
    void unsafeHeaderValuesAreNotSent_data();
    void unsafeHeaderValuesAreNotSent();
    void addressWithAZoneIsConnectedTo();
    void pathThatIsNotExactIsNotSent();
};

void TestRequestChannel::droppedRequestIsSentOnce_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path"); // "{mac}": the first AP's
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("POST log-in") << QByteArray("POST") << QByteArray("/session")
                                 << QByteArray(R"({"username": "admin","password": "pw"})");
    QTest::newRow("PATCH") << QByteArray("PATCH") << QByteArray("/aps/{mac}")
                           << QByteArray(R"({"name": "x"})");
    QTest::newRow("GET") << QByteArray("GET") << QByteArray("/aps/{mac}/operational/summary") << QByteArray();
    QTest::newRow("DELETE") << QByteArray("DELETE") << QByteArray("/aps/{mac}/syslog") << QByteArray();
}

void TestRequestChannel::droppedRequestIsSentOnce()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, body);
    ChannelFixture f;
    QCOMPARE(f.logIn().status, 200);
    // The placeholder is replaced now, because the MAC is known only once the simulator is
    // running.
    path.replace("{mac}", f.firstMac().toLatin1());
    // Any number of matches: a resend would meet the drop again and show in the log.
    f.sim->addFault(SimFault::drop(method, QString::fromLatin1(path) + '$').always());
    // Clears the log so the log-in request is not counted.
    f.sim->clearRequests();

    const ChannelReply dropped = f.send(method, path, body);

    // The drop is reported and the request is not sent again.
    QCOMPARE(f.sim->requestCount(), 1);
    QCOMPARE(f.sim->requests().first().body, body);
    // Both codes are the remote-close error, and no status is set because no reply head arrived.
    QCOMPARE(dropped.errorCode, int(QNetworkReply::RemoteHostClosedError));
    QCOMPARE(dropped.networkError, int(QNetworkReply::RemoteHostClosedError));
    QCOMPARE(dropped.status, 0);
    QVERIFY(dropped.failureText().startsWith(QLatin1String("connection failed: the controller closed")));
    // The channel also keeps the last failure's code.
    QCOMPARE(f.channel.errorCode(), int(QNetworkReply::RemoteHostClosedError));

    // The next request goes out on a new connection and gets its reply.
    f.sim->clearFaults();
    const ChannelReply next = f.send("GET", "/session");
    QCOMPARE(next.status, 200);
    QCOMPARE(next.errorCode, 0);
    QCOMPARE(f.sim->requestCount(), 2);
    // The connection the controller closed is not reused; the next request opens a second one.
    QCOMPARE(f.sim->requests().last().connection, 2);
}

void TestRequestChannel::exactHeaderSets()
{
    ChannelFixture f;
    f.logIn();
    const QByteArray cookie = f.channel.requestHeader("Cookie");
    // Clears the log so that only the two requests below are checked.
    f.sim->clearRequests();
    f.send("GET", "/orvzones?listSize=1000");
    f.send("PATCH", "/aps/" + f.firstMac().toLatin1(), R"({"name": "Lobby"})");

    const QList<SimRequest> sent = f.sim->requests();
    QCOMPARE(sent.size(), 2);
    const QByteArray host = "127.0.0.1:" + QByteArray::number(f.sim->port());
    const QList<QPair<QByteArray, QByteArray>> get = {{"Host", host},
                                                      {"Accept", "*/*"},
                                                      {"Accept-Language", "en"},
                                                      {"Content-Type", JsonType},
                                                      {"Cookie", cookie},
                                                      {"Connection", "keep-alive"}};
    // For a GET the channel's Content-Type stays where it was set, between Accept-Language and
    // Cookie.
    QCOMPARE(sent[0].headers, get);
    // With a body, Content-Type moves after Connection and Content-Length follows. 17 is the byte
    // count of {"name": "Lobby"}.
    const QList<QPair<QByteArray, QByteArray>> patch = {{"Host", host},
                                                        {"Accept", "*/*"},
                                                        {"Accept-Language", "en"},
                                                        {"Cookie", cookie},
                                                        {"Connection", "keep-alive"},
                                                        {"Content-Type", JsonType},
                                                        {"Content-Length", "17"}};
    QCOMPARE(sent[1].headers, patch);
    for (const SimRequest& r : sent) {
        // Neither header is sent on either request.
        QVERIFY2(!r.hasHeader("User-Agent") && !r.hasHeader("Accept-Encoding"), headerNames(r).join(", "));
    }
}

void TestRequestChannel::chunkedReplies_data()
{
    QTest::addColumn<SimFault>("fault");
    // The first fault sends the reply chunked; the second also sends the chunks piece by piece.
    QTest::newRow("in two chunks") << SimFault::delay("GET", "/orvzones\\?", 0).inChunks();
    QTest::newRow("drip-fed chunks") << SimFault::drip("GET", "/orvzones\\?", 40, 5).inChunks();
}

void TestRequestChannel::chunkedReplies()
{
    QFETCH(SimFault, fault);
    ChannelFixture f;
    f.logIn();
    const ChannelReply plain = f.send("GET", "/orvzones?listSize=1000");
    // The unchunked reply gives the body that the chunked one must match byte for byte.
    QVERIFY(plain.hasHeader("Content-Length"));

    f.sim->addFault(fault);
    const ChannelReply chunked = f.send("GET", "/orvzones?listSize=1000");

    QCOMPARE(chunked.errorCode, 0);
    QCOMPARE(chunked.status, 200);
    QCOMPARE(chunked.header("Transfer-Encoding"), QByteArray("chunked"));
    QCOMPARE(chunked.body, plain.body);
    // The whole reply was read, trailer included: the connection carries on.
    QCOMPARE(f.send("GET", "/session").status, 200);
    // Log-in, the plain reply, the chunked reply and the last request all share one connection.
    QCOMPARE(f.sim->connectionCount(), 1);
}

void TestRequestChannel::closedConnectionsAreNotReused()
{
    ChannelFixture f;
    f.logIn();

    // A reply that says it closes the connection: the next request opens another.
    SimFault closing = SimFault::delay("GET", "/session$", 0);
    // The simulator's reply carries Connection: close, which the channel must honour.
    closing.headers.append({QByteArrayLiteral("Connection"), QByteArrayLiteral("close")});
    f.sim->addFault(closing);
    QCOMPARE(f.send("GET", "/session").status, 200);
    QCOMPARE(f.send("GET", "/session").status, 200);
    QCOMPARE(f.sim->connectionCount(), 2);

    // The controller closes the idle connection without saying so, and no event loop runs before
    // the next request: the closed connection is dropped unused, and the request goes out once.
    f.sim->addFault(SimFault::delay("GET", "/session$", 0).thenClose(30));
    QCOMPARE(f.send("GET", "/session").status, 200);
    QThread::msleep(100);
    f.sim->clearRequests();
    const ChannelReply next = f.send("GET", "/session");
    QCOMPARE(next.errorCode, 0);
    QCOMPARE(next.status, 200);
    // Sent once on a new, third connection, with no failed attempt on the closed one.
    QCOMPARE(f.sim->requestCount(), 1);
    QCOMPARE(f.sim->connectionCount(), 3);
}

void TestRequestChannel::timeOutTexts_data()
{
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("bodyBytes");
    QTest::addColumn<QString>("text");

    // Whole seconds are written in seconds ("1 second"); any other time-out is written in ms.
    QTest::newRow("no reply, whole second")
        << SimFault::stall("GET", "/session$") << 1000 << 0 << 0 << "no reply within 1 second";
    QTest::newRow("no reply, milliseconds")
        << SimFault::stall("GET", "/session$") << 250 << 0 << 0 << "no reply within 250 ms";
    // The head and 10 body bytes arrive and then nothing more, so the status is known and the text
    // counts the bytes received.
    QTest::newRow("cut reply")
        << SimFault::partialThenStall("GET", "/session$", 10) << 250 << 200 << 10
        << "reply cut off: nothing more arrived within 250 ms, after 10 bytes of the body";
}

void TestRequestChannel::timeOutTexts()
{
    QFETCH(SimFault, fault);
    QFETCH(int, timeoutMs);
    QFETCH(int, status);
    QFETCH(int, bodyBytes);
    QFETCH(QString, text);
    ChannelFixture f;
    f.logIn();
    f.sim->addFault(fault);
    f.channel.setTimeoutMs(timeoutMs);
    QElapsedTimer clock;
    clock.start();

    const ChannelReply reply = f.send("GET", "/session");

    // A tenth of slack allows for coarse timers while still proving the channel waited.
    QVERIFY(clock.elapsed() >= timeoutMs * 0.9);
    QCOMPARE(reply.errorCode, ChannelReply::TimedOut);
    QCOMPARE(reply.networkError, int(QNetworkReply::OperationCanceledError));
    QCOMPARE(reply.timeoutMs, timeoutMs);
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.body.size(), bodyBytes);
    QCOMPARE(reply.failureText(), text);
    // The timed-out connection is closed; the next request opens another.
    QCOMPARE(f.send("GET", "/session").status, 200);
    // Log-in and the timed-out request used the first connection; the next request opens a second.
    QCOMPARE(f.sim->connectionCount(), 2);
}

void TestRequestChannel::tlsTrafficIsNoProgress_data()
{
    QTest::addColumn<RekeyingServer::Nudge>("nudge");
    QTest::newRow("TLS 1.3 key updates") << RekeyingServer::Nudge::KeyUpdate;
    QTest::newRow("TLS 1.2 renegotiation") << RekeyingServer::Nudge::Renegotiation;
}

void TestRequestChannel::tlsTrafficIsNoProgress()
{
    // The controller holds the request and sends no reply byte, only asking for TLS answers
    // more often than the time-out: what the tool writes back to it is no progress of the reply.
    QFETCH(RekeyingServer::Nudge, nudge);
    // The server sends TLS traffic more often than this time-out but never a reply byte, so only a
    // time-out that ignores that traffic can fire.
    constexpr int TimeoutMs = 600;
    RekeyingServer server(nudge, 150, 6000);
    QVERIFY(server.start());
    RequestChannel channel;
    const QString trusted = server.sha256();
    channel.setCertificateQuestion(
        [trusted](const QString&, const QString&, const QString& sha256) { return sha256 == trusted; });
    channel.setTimeoutMs(TimeoutMs);
    QElapsedTimer clock;
    clock.start();

    const ChannelReply reply =
        channel.sendRequest("GET", QUrl(QStringLiteral("https://127.0.0.1:%1/held").arg(server.port())));

    QCOMPARE(reply.errorCode, ChannelReply::TimedOut);
    // Far below the 6 seconds the server holds the request for.
    QVERIFY2(clock.elapsed() < 5 * TimeoutMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(server.requestsHeld(), 1);
    // Answers were sent, so the time-out fired even though TLS traffic kept flowing.
    QVERIFY(server.answers() > 0);
}

void TestRequestChannel::shutDownEndsEveryWait()
{
    ChannelFixture f;
    f.logIn();
    // always() stalls every matching request, so both requests below wait until shutDown.
    f.sim->addFault(SimFault::stall("GET", "/session$").always());
    f.sim->clearRequests();

    // A second request waits inside the first one's wait, and the tool closes inside the second's.
    ChannelReply inner;
    // Closed once both requests have reached the controller, however slow the machine is.
    QTimer closer;
    closer.setInterval(10);
    // Checks every 10 ms and shuts down only once both requests have been logged by the simulator.
    QObject::connect(&closer, &QTimer::timeout, &f.channel, [&f, &closer]() {
        if (f.sim->requestCount() < 2)
            return;
        closer.stop();
        f.channel.shutDown();
    });
    // Fires after 50 ms, inside the outer request's wait. It starts the poller and then sends the
    // inner request, whose own wait blocks here.
    QTimer::singleShot(50, &f.channel, [&f, &inner, &closer]() {
        closer.start();
        inner = f.send("GET", "/session");
    });
    QElapsedTimer clock;
    clock.start();
    const ChannelReply outer = f.send("GET", "/session");

    QVERIFY(clock.elapsed() < 2000); // the channel's time-out is 5 seconds
    for (const ChannelReply& reply : {inner, outer}) {
        QCOMPARE(reply.errorCode, ChannelReply::Cancelled);
        QCOMPARE(reply.networkError, int(QNetworkReply::OperationCanceledError));
        QCOMPARE(reply.errorText, QStringLiteral("cancelled: the tool is closing"));
        QCOMPARE(reply.failureText(), QStringLiteral("cancelled: the tool is closing"));
    }
    QVERIFY(f.channel.isShutDown());
    // No request is left in flight once both nested waits have returned.
    QCOMPARE(f.channel.requestsInFlight(), 0);
    QCOMPARE(f.sim->requestCount(), 2);

    // After shutDown a request fails at once as NotSent. The wait that follows shows it never
    // reaches the simulator.
    const ChannelReply later = f.send("DELETE", "/session");
    QCOMPARE(later.errorCode, ChannelReply::NotSent);
    QCOMPARE(later.errorText, QStringLiteral("the tool is closing"));
    QTest::qWait(100);
    QCOMPARE(f.sim->requestCount(), 2);
}

void TestRequestChannel::shutDownDuringTheCertificateQuestion()
{
    ChannelFixture f;
    // The question runs its own event loop, as a modal dialog does, and the tool closes in it.
    f.channel.setCertificateQuestion([&f](const QString&, const QString&, const QString&) {
        QEventLoop dialog;
        QTimer::singleShot(50, &dialog, [&f]() { f.channel.shutDown(); });
        QTimer::singleShot(150, &dialog, &QEventLoop::quit);
        dialog.exec();
        return true;
    });

    const ChannelReply reply = f.send("GET", "/session");

    QCOMPARE(reply.errorCode, ChannelReply::Cancelled);
    QCOMPARE(f.sim->requestCount(), 0);
    QTest::qWait(100); // whatever the closed socket still had queued runs without harm
    QCOMPARE(f.send("GET", "/session").errorCode, ChannelReply::NotSent);
}

void TestRequestChannel::hostileReplies_data()
{
    using Ending = SimFault::Ending;
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<QString>("failure"); // the failure text, or empty when the reply is read
    QTest::addColumn<QByteArray>("body"); // the body returned: what arrived, none past the ceiling
    QTest::addColumn<bool>("reused");     // the next request goes on the same connection

    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    const QByteArray block(16 * 1024, 'x');
    // endless repeats unit after head without end. raw sends the bytes as given and ends the
    // connection as told, staying open by default.
    const auto endless = [](const QByteArray& head, const QByteArray& unit) {
        return SimFault::endless("GET", "/session$", head, unit);
    };
    const auto raw = [](const QByteArray& bytes, Ending ending = Ending::KeepOpen) {
        return SimFault::raw("GET", "/session$", bytes, ending);
    };
    const QString tooLarge = QStringLiteral("connection failed: reply larger than 64 MiB");
    const QString cut =
        QStringLiteral("connection failed: the controller closed the connection in the middle "
                       "of its reply");
    const QString unreadable = QStringLiteral("connection failed: unreadable reply: ");

    // Memory has a bound.
    QTest::newRow("announces 2 GB and sends it")
        << endless(ok + "Content-Length: 2147483648\r\n\r\n", block) << tooLarge << QByteArray() << false;
    QTest::newRow("chunks without end")
        << endless(chunked, "4000\r\n" + block + "\r\n") << tooLarge << QByteArray() << false;
    QTest::newRow("a body to the close that never closes")
        << endless(ok + "\r\n", block) << tooLarge << QByteArray() << false;
    // The body "ok" was read before the trailers grew too large, so it is returned with the
    // failure.
    QTest::newRow("trailer lines without end")
        << endless(chunked + "2\r\nok\r\n0\r\n", "X-Trailer: 0123456789\r\n")
        << unreadable + "trailers too large" << QByteArray("ok") << false;
    // A body to the close is whole only after the TLS close_notify.
    QTest::newRow("body to the close, close_notify")
        << raw(ok + "\r\nwhole body", Ending::CloseNotify) << QString() << QByteArray("whole body") << false;
    QTest::newRow("body to the close, cut")
        << raw(ok + "\r\nwhole bo", Ending::Cut) << cut << QByteArray("whole bo") << false;
    QTest::newRow("body to the close, reset")
        << raw(ok + "\r\nwhole bo", Ending::Reset) << cut << QByteArray("whole bo") << false;
    // Nothing smuggled in a head line.
    QTest::newRow("bare CR in a header")
        << raw(ok + "Set-Cookie: JSESSIONID=abc\rX-Injected: 1\r\nContent-Length: 2\r\n\r\n{}")
        << unreadable + "malformed header line" << QByteArray() << false;
    QTest::newRow("NUL in a header") << raw(ok + "X-A: a" + QByteArray(1, '\0') +
                                            "b\r\nContent-Length: 2\r\n\r\n{}")
                                     << unreadable + "malformed header line" << QByteArray() << false;
    // Framing as RFC 9112 has it.
    QTest::newRow("last coding not chunked")
        << raw(ok + "Transfer-Encoding: chunked, gzip\r\n\r\n2\r\nok\r\n0\r\n\r\n", Ending::CloseNotify)
        << unreadable + "unsupported Transfer-Encoding" << QByteArray() << false;
    QTest::newRow("coding list with an empty element")
        << raw(ok + "Transfer-Encoding: chunked,\r\n\r\n2\r\nok\r\n0\r\n\r\n")
        << unreadable + "unsupported Transfer-Encoding" << QByteArray() << false;
    // Read as chunks, but the connection is not reused afterwards.
    QTest::newRow("chunked and a length")
        << raw(ok + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n"
                    "2\r\nok\r\n0\r\n\r\n")
        << QString() << QByteArray("ok") << false;
    QTest::newRow("chunked in HTTP/1.0")
        << raw("HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nTransfer-Encoding: "
               "chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n")
        << QString() << QByteArray("ok") << false;
    // A "0x" prefix is refused, while leading zeros are read as hex, and that connection is
    // reused.
    QTest::newRow("chunk size 0x5") << raw(chunked + "0x5\r\nhello\r\n0\r\n\r\n")
                                    << unreadable + "malformed chunk size" << QByteArray() << false;
    QTest::newRow("chunk size with leading zeros") << raw(chunked + "0000000000000005\r\nhello\r\n0\r\n\r\n")
                                                   << QString() << QByteArray("hello") << true;
    // Status 000 is refused as a malformed status line.
    QTest::newRow("status 000") << raw("HTTP/1.1 000 Zero\r\nContent-Length: 2\r\n\r\n{}")
                                << unreadable + "malformed status line" << QByteArray() << false;
    // Two lengths written differently but equal in value are accepted, and the connection stays
    // usable.
    QTest::newRow("equal lengths 02 and 2") << raw(ok + "Content-Length: 02\r\nContent-Length: 2\r\n\r\nok")
                                            << QString() << QByteArray("ok") << true;
}

void TestRequestChannel::hostileReplies()
{
    QFETCH(SimFault, fault);
    QFETCH(QString, failure);
    QFETCH(QByteArray, body);
    QFETCH(bool, reused);
    ChannelFixture f;
    f.sim->addFault(fault);

    const ChannelReply reply = f.send("GET", "/session");

    QCOMPARE(reply.body, body);
    if (failure.isEmpty()) {
        QCOMPARE(reply.errorCode, 0);
        QCOMPARE(reply.status, 200);
    } else {
        // Failed at once, not by the time-out.
        QCOMPARE(reply.failureText(), failure);
        QCOMPARE_NE(reply.errorCode, 0);
        // The failure came straight from the reply, not from the time-out.
        QVERIFY(!reply.timedOut());
    }
    // A failed or doubtful connection is closed, and the next request goes out on a new one.
    const ChannelReply next = f.send("GET", "/session");
    QCOMPARE(next.errorCode, 0);
    // Only a cleanly read reply on a healthy connection lets the next request reuse it; otherwise
    // a second connection is opened.
    QCOMPARE(f.sim->connectionCount(), reused ? 1 : 2);
    QCOMPARE(f.sim->requestCount(), 2);
}

void TestRequestChannel::trustIsGivenToTheAddressAskedAbout()
{
    ChannelFixture f;
    QStringList asked;
    f.channel.setCertificateQuestion([&asked](const QString& host, const QString&, const QString&) {
        asked.append(host);
        return true;
    });
    const QString port = QString::number(f.sim->port());
    // The host name in the URL is the one the question is asked about.
    const auto get = [&f, &port](const QString& host) {
        const QUrl url(QStringLiteral("https://%1:%2%3/session").arg(host, port, QString::fromLatin1(Api)));
        return f.channel.sendRequest("GET", url);
    };
    // Each request on a connection of its own, so each meets the certificate anew.
    f.sim->addFault(SimFault::delay("GET", "/session$", 0).thenClose().always());

    QCOMPARE(get(QStringLiteral("127.0.0.1")).errorCode, 0);
    QCOMPARE(get(QStringLiteral("127.0.0.1")).errorCode, 0);
    // Asked once for this host and port: the answer is remembered across connections. The host
    // string includes the port.
    QCOMPARE(asked, QStringList{"127.0.0.1:" + port});

    // The same certificate at another name of the same machine: asked again, and refused.
    f.channel.setCertificateQuestion([&asked](const QString& host, const QString&, const QString&) {
        asked.append(host);
        return false;
    });
    // Another name for the same machine is asked about again, and the refusal fails the handshake.
    const ChannelReply refused = get(QStringLiteral("localhost"));
    QCOMPARE(refused.errorCode, int(QNetworkReply::SslHandshakeFailedError));
    QCOMPARE(asked, (QStringList{"127.0.0.1:" + port, "localhost:" + port}));
    QCOMPARE(get(QStringLiteral("127.0.0.1")).errorCode, 0);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(f.sim->requestCount(), 3);
}

void TestRequestChannel::unsafeHeaderValuesAreNotSent_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");
    // Each value or name would break the head's line structure if it were sent.
    QTest::newRow("CR LF") << QByteArray("Cookie") << QByteArray("JSESSIONID=abc\r\nX-Injected: 1");
    QTest::newRow("bare CR") << QByteArray("Cookie") << QByteArray("JSESSIONID=abc\rX-Injected: 1");
    QTest::newRow("bare LF") << QByteArray("Cookie") << QByteArray("JSESSIONID=abc\nX-Injected: 1");
    QTest::newRow("NUL") << QByteArray("Cookie") << QByteArray("JSESSIONID=abc") + '\0' + "x";
    QTest::newRow("name with a blank") << QByteArray("X Injected") << QByteArray("1");
}

void TestRequestChannel::unsafeHeaderValuesAreNotSent()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);
    ChannelFixture f;
    f.channel.setRequestHeader(name, value);

    const ChannelReply reply = f.send("GET", "/session");

    // Refused before any connection is made, with a failure text that names the header.
    QCOMPARE(reply.errorCode, ChannelReply::NotSent);
    QVERIFY2(reply.failureText().contains(QString::fromLatin1(name)), qPrintable(reply.failureText()));
    QCOMPARE(f.channel.errorCode(), ChannelReply::NotSent);
    // Gives any stray connection time to show up in the counts.
    QTest::qWait(50);
    QCOMPARE(f.sim->requestCount(), 0);
    QCOMPARE(f.sim->connectionCount(), 0);
}

void TestRequestChannel::addressWithAZoneIsConnectedTo()
{
    QString loopback;
    // The last loopback interface found names the zone.
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (i.flags().testFlag(QNetworkInterface::IsLoopBack))
            loopback = i.name();
    }
    const SimCertificate certificate = SimCertificate::generate();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate.certificate);
    tls.setPrivateKey(certificate.key);
    QSslServer server;
    server.setSslConfiguration(tls);
    // Skips when there is no loopback interface or no IPv6 loopback to listen on.
    if (loopback.isEmpty() || !server.listen(QHostAddress::LocalHostIPv6))
        QSKIP("no IPv6 loopback here");
    QByteArray head;
    // Collects the request head and sends an empty 200 once the blank line ends it.
    connect(&server, &QSslServer::pendingConnectionAvailable, &server, [&server, &head]() {
        QSslSocket* socket = qobject_cast<QSslSocket*>(server.nextPendingConnection());
        connect(socket, &QSslSocket::readyRead, socket, [socket, &head]() {
            head += socket->readAll();
            if (head.endsWith("\r\n\r\n"))
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
        });
    });

    const QString port = QString::number(server.serverPort());
    // controllerAddress is given the bracketed address with its zone. The global base is set only
    // to build the URL, then cleared.
    const ControllerAddress address = controllerAddress("[::1%" + loopback + ']', port);
    QVERIFY2(address.valid, qPrintable(address.problem));
    AppVars::CVURL = address.baseUrl;
    const QUrl url = apiUrl(QStringLiteral("/v7_0/session"));
    AppVars::CVURL.clear();

    RequestChannel channel;
    QStringList asked;
    channel.setCertificateQuestion([&asked](const QString& host, const QString&, const QString&) {
        asked.append(host);
        return true;
    });
    const ChannelReply reply = channel.sendRequest("GET", url);
    QCOMPARE(reply.errorCode, 0);
    QCOMPARE(reply.status, 200);
    // The zone picks the link on this machine; the controller is not told of it.
    QVERIFY2(head.startsWith("GET /cgw/api/public/v7_0/session HTTP/1.1\r\nHost: [::1]:" + port.toLatin1() +
                             "\r\n"),
             head.constData());
    // The question is asked with the zone kept, encoded as %25.
    QCOMPARE(asked, QStringList{"[::1%25" + loopback + "]:" + port});
}

// The request is declined on its own: the body set for it goes with it, and the channel goes on.
void TestRequestChannel::pathThatIsNotExactIsNotSent()
{
    ChannelFixture f;
    QCOMPARE(f.logIn().status, 200);
    // sendApiRequest builds on this global base.
    AppVars::CVURL = f.sim->baseUrl() + QStringLiteral("/cgw/api/public");
    f.sim->clearRequests();

    f.channel.setPostContent(R"({"name": "x"})", JsonType);
    // A ".." segment would climb out of its place in the path, so the request is refused before
    // sending.
    const ChannelReply declined = sendApiRequest(
        f.channel, "PATCH", ApiPath(QStringLiteral("/v7_0/orvzones/")).segment(QStringLiteral("..")));

    QCOMPARE(declined.errorCode, ChannelReply::NotRequested);
    QCOMPARE(declined.status, 0);
    QCOMPARE(declined.failureText(),
             QStringLiteral("not requested: the id \"..\" would name another resource in the request path"));
    QVERIFY(!declined.isSuccess());
    QCOMPARE(f.sim->requestCount(), 0);

    // The PATCH body was dropped along with the declined request: this GET goes out with no body
    // and no Content-Length.
    const ChannelReply next = sendApiRequest(f.channel, "GET", QStringLiteral("/v7_0/session"));
    QCOMPARE(next.status, 200);
    QCOMPARE(f.sim->requestCount(), 1);
    QVERIFY(f.sim->requests().first().body.isEmpty());
    QVERIFY(!f.sim->requests().first().hasHeader("Content-Length"));
}

QTEST_MAIN(TestRequestChannel)
#include "test_requestchannel.moc"
