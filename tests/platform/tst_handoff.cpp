/*
 * Sends texts over a local socket to a receiver in the same process and checks what arrives and
 * what the sender is told. The blocking sender runs on a second thread, while the QTRY macros on
 * the test thread turn the event loop that the receiver needs to accept, read and answer. Where
 * the normal sender would not produce the input, a bare QLocalSocket writes the bytes instead, and
 * a bare QLocalServer plays a receiver that never answers. A test must see the sender finished
 * before it calls get(), or it would block the loop the answer depends on.
 */
#include "platform/HandOff.h"
#include "platform/HandOffClient.h"
#include "platform/HandOffServer.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <future>

using platform::HandOffResult;
using platform::HandOffServer;
using platform::handoff::MaxMessageBytes;
using namespace std::chrono_literals;

namespace {

// The blocking client runs on a thread of its own while this thread serves.
std::future<HandOffResult> sendInBackground(const QString &name, const QString &text,
                                            int timeoutMs = platform::handoff::ReplyTimeoutMs)
{
    // The copies in the capture keep the arguments alive on the other thread. The future made by
    // std::async waits in its destructor, so a test that leaves early on a failed check still
    // joins its sender.
    return std::async(std::launch::async, [=] { return platform::sendHandOff(name, text, timeoutMs); });
}

bool isReady(const std::future<HandOffResult> &result)
{
    // A wait of zero only polls, so QTRY_VERIFY can call this again and again with events handled
    // in between.
    return result.wait_for(0s) == std::future_status::ready;
}

} // namespace

class TestHandOff : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each data row.
    void init();
    void deliversText_data();
    void deliversText();
    void staleSocketFileIsNoReceiver();
    void rawMessages_data();
    void rawMessages();
    void overTheLimitIsRefusedBySender_data();
    void overTheLimitIsRefusedBySender();
    void silentClientDoesNotBlockOthers();
    void hungReceiverLeavesSenderUnanswered();
    void senderIsAnsweredBeforeTheTextIsActedOn();

private:
    QString m_name;
    int m_serial = 0;
};

void TestHandOff::init()
{
    // Counting up gives every row a socket path of its own, so nothing left from one row can
    // answer or disturb the next.
    m_name = QStringLiteral("Pomelo.Test.HandOff.%1").arg(++m_serial);
}

void TestHandOff::deliversText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("address") << "http://example.com/?a=1&b=2";
    QTest::newRow("Chinese with blanks") << "/home/用户/我的 网页/a b.htm";
    QTest::newRow("quotes") << "\"/home/u/a b.htm\"";
    QTest::newRow("address beyond code page 936") << "http://127.0.0.1:8080/search?q=柚子&k=한국어&e=😀";
    QTest::newRow("path with a no-break space") << "/home/u/标题\u00A0한국-page.html";
    // An empty text is still a message: the list must hold one empty string, not stay empty.
    QTest::newRow("empty") << "";
    // One byte is left for the zero that ends a message, so this text fills the limit exactly.
    QTest::newRow("largest message") << QString(MaxMessageBytes - 1, u'x');
}

void TestHandOff::deliversText()
{
    QFETCH(QString, text);
    HandOffServer server;
    QVERIFY(server.listen(m_name));
    QStringList received;
    connect(&server, &HandOffServer::received, this, [&](const QString &message) { received << message; });

    auto result = sendInBackground(m_name, text);
    QTRY_VERIFY(isReady(result));
    QCOMPARE(result.get(), HandOffResult::Delivered);
    // There is no further wait here: the text must have been signalled by the time the test thread
    // sees the sender finished.
    QCOMPARE(received, QStringList{text});
}

void TestHandOff::staleSocketFileIsNoReceiver()
{
    // An ordinary file at the socket's path stands for what a receiver that died leaves behind.
    const QString path = platform::handoff::serverPath(m_name);
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();

    // This call may block the test thread, since no server here needs its event loop.
    QCOMPARE(platform::sendHandOff(m_name, "lost"), HandOffResult::NoReceiver);

    HandOffServer server;
    // Listening has to succeed although the leftover file still occupies the path.
    QVERIFY(server.listen(m_name));
    QSignalSpy received(&server, &HandOffServer::received);
    auto result = sendInBackground(m_name, "kept");
    QTRY_VERIFY(isReady(result));
    QCOMPARE(result.get(), HandOffResult::Delivered);
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), QString("kept"));
}

void TestHandOff::rawMessages_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("senderCloses");
    QTest::addColumn<QStringList>("received");

    QTest::newRow("over the limit, no zero") << QByteArray(MaxMessageBytes + 100, 'a') << false << QStringList{};
    // The zero is byte MaxMessageBytes + 1, so the message is too long by its terminator alone.
    QTest::newRow("zero just past the limit") << (QByteArray(MaxMessageBytes, 'a') + '\0') << false
                                              << QStringList{};
    QTest::newRow("closed before the zero") << QByteArray("http://a/") << true << QStringList{};
    // Length 4 takes in the literal's own closing zero, which makes the message complete before
    // the sender hangs up.
    QTest::newRow("closed right after the zero") << QByteArray("abc", 4) << true << QStringList{"abc"};
    QTest::newRow("bytes after the zero ignored") << QByteArray("abc\0def\0", 8) << false
                                                  << QStringList{"abc"};
    // Bytes that are not code page 936 arrive as U+FFFD, so that nothing the receiver writes
    // from the text carries them on.
    QTest::newRow("invalid bytes replaced")
        << QByteArray("a\xff b\x81 c\xaa\xa1 \x80\xd6\xd0\x81", 14) + '\0' << false
        << QStringList{QString::fromUtf16(u"a\uFFFD b\uFFFD c\uFFFD \u20AC\u4E2D\uFFFD")};
    // The literals are split because a hex escape runs on over following hex digits: "\x83" and
    // "6" written together would be read as one escape.
    QTest::newRow("GB18030 four-byte codes") << QByteArray("k=\x83" "6\x84" "3&e=\x94" "9\xFC" "6") + '\0' << false
                                            << QStringList{QStringLiteral("k=한&e=😀")};
}

void TestHandOff::rawMessages()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, senderCloses);
    QFETCH(QStringList, received);

    HandOffServer server;
    QVERIFY(server.listen(m_name));
    QStringList texts;
    connect(&server, &HandOffServer::received, this, [&](const QString &text) { texts << text; });

    QLocalSocket client;
    client.connectToServer(platform::handoff::serverPath(m_name));
    QVERIFY(client.waitForConnected(1000));
    client.write(bytes);
    if (senderCloses) {
        // Closing waits for bytes still queued, so the server gets the whole message and then the
        // end of the connection.
        client.disconnectFromServer();
    } else {
        // The server hangs up: with its one-byte answer when it took the message.
        QTRY_COMPARE(client.state(), QLocalSocket::UnconnectedState);
        // Bytes that arrived before the hang-up stay readable, so the answer can be counted after
        // the connection has ended.
        QCOMPARE(client.bytesAvailable(), received.isEmpty() ? 0 : 1);
    }

    // The server goes on serving.
    auto result = sendInBackground(m_name, "next");
    QTRY_VERIFY(isReady(result));
    QCOMPARE(result.get(), HandOffResult::Delivered);
    // A raw message that was taken must come before "next". Where the client closed at once, the
    // wait for this second delivery also gives the server its time to read the first.
    QCOMPARE(texts, received + QStringList{"next"});
}

void TestHandOff::overTheLimitIsRefusedBySender_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("delivered");

    QTest::newRow("one byte over") << QString(MaxMessageBytes, u'x') << false;
    QTest::newRow("100 000 characters") << QString(100000, u'x') << false;
    // Two bytes a character: with a limit of 65536 this is 32767 characters, 65534 bytes and the
    // zero, 65535 in all. One more character makes 65537.
    QTest::newRow("Chinese, largest") << QString(MaxMessageBytes / 2 - 1, u'中') << true;
    QTest::newRow("Chinese, one character over") << QString(MaxMessageBytes / 2, u'中') << false;
    // Four bytes each: 16 383 of them and three letters fill a message; 16 384 are one byte too many.
    QTest::newRow("emoji, largest") << QStringLiteral("😀").repeated(MaxMessageBytes / 4 - 1) + "abc" << true;
    QTest::newRow("emoji, one byte over") << QStringLiteral("😀").repeated(MaxMessageBytes / 4) << false;
}

void TestHandOff::overTheLimitIsRefusedBySender()
{
    QFETCH(QString, text);
    QFETCH(bool, delivered);

    HandOffServer server;
    QVERIFY(server.listen(m_name));
    QStringList texts;
    connect(&server, &HandOffServer::received, this, [&](const QString &message) { texts << message; });

    auto result = sendInBackground(m_name, text);
    QTRY_VERIFY(isReady(result));
    QCOMPARE(result.get(), delivered ? HandOffResult::Delivered : HandOffResult::TooLong);
    // A refused text never reached the server: the next one is all it gets.
    auto next = sendInBackground(m_name, "next");
    QTRY_VERIFY(isReady(next));
    QCOMPARE(next.get(), HandOffResult::Delivered);
    QCOMPARE(texts, (delivered ? QStringList{text} : QStringList{}) + QStringList{"next"});
}

void TestHandOff::silentClientDoesNotBlockOthers()
{
    HandOffServer server;
    QVERIFY(server.listen(m_name));
    QSignalSpy received(&server, &HandOffServer::received);

    QLocalSocket silent;
    silent.connectToServer(platform::handoff::serverPath(m_name));
    // The silent client is connected before the second sender starts, so the server has to serve
    // past an open connection that sends nothing.
    QVERIFY(silent.waitForConnected(1000));

    auto result = sendInBackground(m_name, "served");
    QTRY_VERIFY(isReady(result));
    QCOMPARE(result.get(), HandOffResult::Delivered);

    // The server must drop the silent client by itself. The longer limit leaves room beyond its
    // own message timeout.
    QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState,
                              platform::handoff::MessageTimeoutMs * 3);
    QCOMPARE(silent.bytesAvailable(), 0);
    QCOMPARE(received.count(), 1);
}

void TestHandOff::hungReceiverLeavesSenderUnanswered()
{
    QLocalServer hung;
    QVERIFY(hung.listen(platform::handoff::serverPath(m_name)));
    QByteArray arrived;
    connect(&hung, &QLocalServer::newConnection, this, [&] {
        QLocalSocket *socket = hung.nextPendingConnection();
        // The socket pointer is captured by value because it is a local of the outer lambda, which
        // has returned when data arrives.
        connect(socket, &QLocalSocket::readyRead, this, [&, socket] { arrived += socket->readAll(); });
    });

    auto result = sendInBackground(m_name, "x", 300);
    QTRY_VERIFY(isReady(result));
    // A receiver that took the connection but gave no answer in 300 ms is told apart from no
    // receiver at all.
    QCOMPARE(result.get(), HandOffResult::Unanswered);
    // The explicit length keeps the ending zero in the comparison: the full message did arrive.
    QCOMPARE(arrived, QByteArray("x\0", 2));
}

void TestHandOff::senderIsAnsweredBeforeTheTextIsActedOn()
{
    HandOffServer server;
    QVERIFY(server.listen(m_name));
    // Sending may start before the slot is connected: the server cannot handle the message until
    // QTRY_VERIFY runs the event loop.
    auto result = sendInBackground(m_name, "http://slow.test/");
    // Building the page takes the receiver a while; the sender's wait ends before that.
    bool answeredFirst = false;
    // The slot blocks the server's own thread for up to two seconds. The sender can finish in that
    // time only if its answer went out before the signal; an answer sent afterwards would leave
    // the flag false.
    connect(&server, &HandOffServer::received, this,
            [&] { answeredFirst = result.wait_for(2s) == std::future_status::ready; });
    QTRY_VERIFY(isReady(result));
    QCOMPARE(result.get(), HandOffResult::Delivered);
    QVERIFY(answeredFirst);
}

// A QCoreApplication is enough for the event loop, so no display is needed.
QTEST_GUILESS_MAIN(TestHandOff)
#include "tst_handoff.moc"
