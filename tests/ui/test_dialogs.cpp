// The real dialogs of the seam: each belongs to the main window, from the start-up note on, and
// message boxes show plain text. Each dialog is handled from a zero-delay timer inside its own
// event loop, so no test waits on it.
#include "quietoutput.h"
#include "ui/dialogs.h"
#include "ui/pellix.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// What was seen of a dialog while it was open.
struct Seen
{
    QWidget* parent = nullptr;
    QString text;
    int textFormat = -1; // -1: not a message box
    QString selectedFile;
};

// Hands the next modal dialog to `close` as soon as it shows and records what it was like first.
// `close` must end the dialog, so a failed check never leaves the test waiting. The polling ends
// with `scope` at the latest.
void whenModal(QObject& scope, Seen& seen, std::function<void(QDialog*)> close)
{
    auto* poll = new QTimer(&scope);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, close] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        seen.parent = dialog->parentWidget();
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            seen.text = box->text();
            seen.textFormat = box->textFormat();
        }
        if (auto* files = qobject_cast<QFileDialog*>(dialog))
            seen.selectedFile = files->selectedFiles().value(0);
        close(dialog);
    });
    poll->start();
}

void clickButton(QDialog* dialog, QMessageBox::StandardButton which)
{
    static_cast<QMessageBox*>(dialog)->button(which)->click();
}

enum Kind { StartupNote, Question, Certificate, OpenFile, SaveFile };

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installQuietMessageHandler(); }
    void dialogsBelongToTheWindow_data();
    void dialogsBelongToTheWindow();
};

void TestDialogs::dialogsBelongToTheWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("start-up note") << int(StartupNote);
    QTest::newRow("Yes/No question") << int(Question);
    QTest::newRow("certificate question") << int(Certificate);
    QTest::newRow("open file") << int(OpenFile);
    QTest::newRow("save file") << int(SaveFile);
}

void TestDialogs::dialogsBelongToTheWindow()
{
    QFETCH(int, kind);

    QtDialogs dialogs;
    Seen note;
    Seen seen;
    QObject scope;
    whenModal(scope, note, [](QDialog* d) { clickButton(d, QMessageBox::Ok); });
    Pellix window(dialogs, QStringLiteral("pellix"));
    QCOMPARE(note.parent, &window);
    QCOMPARE(note.textFormat, int(Qt::PlainText));
    QCOMPARE(note.text,
             QStringLiteral("Note:  This version of Pellix only works with Corvella OS v5 and above."));
    if (kind == StartupNote)
        return;

    QTemporaryDir folder;
    const QString suggested = folder.filePath(QStringLiteral("Zone A.csv"));
    switch (kind) {
    case Question: {
        // Markup in a reply stays as it came.
        whenModal(scope, seen, [](QDialog* d) { clickButton(d, QMessageBox::Yes); });
        QVERIFY(dialogs.askYesNo(QStringLiteral("<html><b>Remove?</b></html>")));
        QCOMPARE(seen.text, QStringLiteral("<html><b>Remove?</b></html>"));
        break;
    }
    case Certificate:
        whenModal(scope, seen, [](QDialog* d) { clickButton(d, QMessageBox::No); });
        QVERIFY(!dialogs.askTrustCertificate(QStringLiteral("127.0.0.1"), QStringLiteral("self-signed"),
                                             QStringLiteral("AB:CD")));
        QVERIFY(seen.text.contains(QStringLiteral("AB:CD")));
        break;
    case OpenFile:
        whenModal(scope, seen, [](QDialog* d) { d->reject(); });
        QCOMPARE(dialogs.getOpenFileName(QStringLiteral("Open"), QStringLiteral("CSV (*.csv)")), QString());
        break;
    case SaveFile:
        whenModal(scope, seen, [](QDialog* d) { d->accept(); });
        QCOMPARE(dialogs.getSaveFileName(QStringLiteral("Text Output"), suggested), suggested);
        QCOMPARE(seen.selectedFile, suggested);
        break;
    }
    QCOMPARE(seen.parent, &window);
    if (kind == Question || kind == Certificate)
        QCOMPARE(seen.textFormat, int(Qt::PlainText));
}

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
