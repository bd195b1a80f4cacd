// AP naming and static channels: the AP table import and the GO! batch.
#include "app/appvars.h"
#include "controller/apiurl.h"
#include "controller/sessionreplies.h"
#include "features/csvfile.h"
#include "features/naming/apnamingbatchguard.h"
#include "features/naming/apnamingbody.h"
#include "features/naming/aptablerows.h"
#include "features/replyreading.h"
#include "features/sessioncheck.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"
#include "ui/pellix.h"
#include "ui/progressstart.h"
#include "ui/wrapper_cv.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>

#include <exception>

namespace {

// Replaces every row of the table at once: one row count, no per-row insertion.
void fillTable(ListBox* table, const QList<QStringList>& rows)
{
    const QSignalBlocker blocker(table);
    table->setUpdatesEnabled(false);
    table->setRowCount(0);
    table->setRowCount(int(rows.size()));
    const int columns = table->columnCount();
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList& cells = rows.at(row);
        for (int column = 0; column < columns && column < cells.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    table->setUpdatesEnabled(true);
}

// Reads a whole file; on failure, error says why.
bool readWholeFile(const QString& path, QByteArray& content, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    return true;
}

// Sends one AP's row and logs the outcome; returns the text for its "Result" cell. The session
// check takes note of the reply.
QString nameOneAp(Pellix& window, const QStringList& cells, SessionCheck& session)
{
    const QString mac = cells.at(ApTable::MacAddress);
    const ApNamingBody body = apNamingBody(cells);
    if (!body.isValid()) {
        window.log(QStringLiteral("Not sent: ") + mac + QStringLiteral(" - ERROR\n") + body.error +
                   QLatin1Char('\n'));
        return QStringLiteral("ERROR! - ") + body.error;
    }
    window.log(QStringLiteral("Sending: ") + body.body);
    window.CV->setPostContent(body.body.toUtf8(), QByteArrayLiteral("application/json;charset=UTF-8"));
    const ChannelReply reply = sendApiRequest(*window.CV, QByteArrayLiteral("PATCH"),
                                              ApiPath(QStringLiteral("/v7_0/aps/")).segment(mac));
    session.endedBy(reply);
    if (reply.isSuccess()) {
        window.log(QStringLiteral("...OK!\n"));
        return QStringLiteral("OK!");
    }
    window.log(QStringLiteral(" - ERROR\n") + reply.failureText() + QLatin1Char('\n'));
    return QStringLiteral("ERROR! - ") + ReplyReading::failureCellText(reply);
}

} // namespace

void Pellix::btnCSVImport_Action()
{
    // The batch addresses the rows it was started with; a new import would pull them away.
    if (ApNamingBatchGuard::isRunning())
        return;
    try {
        const QString path = dialogs().getOpenFileName(
            QStringLiteral("Import CSV"), QStringLiteral("Text files (*.csv *.txt);;All files (*)"));
        if (path.isEmpty() || !QFileInfo::exists(path))
            return;

        QByteArray content;
        QString readError;
        if (!readWholeFile(path, content, readError)) {
            logLine(QStringLiteral("Error accessing file %1: %2").arg(QFileInfo(path).fileName(), readError));
            dialogs().showMessage(QStringLiteral("Error accessing file."));
            return;
        }

        const QString fileName = QFileInfo(path).fileName();
        const CsvFile csv = CsvFile::read(content);
        for (const QString& note : csv.notes(fileName))
            logLine(note);
        const QList<QStringList> rows = ApTable::rowsFromRecords(csv.records);
        lblCSVName->setText(fileName);
        fillTable(listAP, rows);
        lblAPListCnt->setText(QString::number(rows.size()) + QStringLiteral(" APs"));
        listAP->setVisible(true);
        btnGO->setFocus();
    } catch (const std::exception& e) {
        logLine(QStringLiteral("Import CSV failed: %1").arg(QString::fromLocal8Bit(e.what())));
        dialogs().showMessage(QStringLiteral("Error importing the CSV file."));
    }
}

void Pellix::btnGO_Action()
{
    // A log-off and log-in during a wait enable GO! again; a second batch must not start inside the first.
    if (ApNamingBatchGuard::isRunning())
        return;
    CV->setRequestHeader(QByteArrayLiteral("Cookie"), sessionCookieHeader(AppVars::CVCookie));
    if (listAP->rowCount() == 0) {
        logLine(QStringLiteral("No APs to import!  Please select a CSV file."));
        logLine(QStringLiteral("--"));
        btnGO->setEnabled(true);
        return;
    }
    const ApNamingBatchGuard guard(*this);
    try {
        // The work list is fixed here; each AP is found again by its row's first cell, so its
        // result lands on its own row even when the rows have been re-sorted meanwhile.
        QList<QTableWidgetItem*> work;
        work.reserve(listAP->rowCount());
        for (int row = 0; row < listAP->rowCount(); ++row) {
            if (!listAP->item(row, ApTable::MacAddress))
                listAP->setCell(row, ApTable::MacAddress, QString());
            work.append(listAP->item(row, ApTable::MacAddress));
        }

        startProgress(progBar, int(work.size()));

        SessionCheck session;
        for (int done = 0; done < work.size(); ++done) {
            if (session.ended()) {
                const QString text =
                    SessionCheck::stopText(QStringLiteral("AP naming"), int(work.size()) - done,
                                           int(work.size()), QStringLiteral("APs"), QStringLiteral("sent"));
                logLine(text);
                dialogs().showMessage(text);
                return;
            }
            QTableWidgetItem* const macItem = work.at(done);
            const int row = listAP->row(macItem);
            if (row < 0)
                continue;
            listAP->setCell(row, ApTable::Result, QStringLiteral("Sending..."));
            QStringList cells;
            cells.reserve(ApTable::Result);
            for (int column = 0; column < ApTable::Result; ++column)
                cells.append(listAP->cell(row, column));
            const QString result = nameOneAp(*this, cells, session);
            const int resultRow = listAP->row(macItem);
            if (resultRow >= 0)
                listAP->setCell(resultRow, ApTable::Result, result);
            progBar->setValue(done + 1);
        }
        log(QStringLiteral("All done!\n--\n"));
    } catch (const std::exception& e) {
        logLine(QStringLiteral("AP naming stopped: %1").arg(QString::fromLocal8Bit(e.what())));
        dialogs().showMessage(QStringLiteral("AP naming stopped: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}

void Pellix::listAP_Open()
{
    const int columns = listAP->columnCount();
    if (columns <= 0)
        return;
    // One width for every column, the last one included, so it must not stretch.
    const double width = double(listAP->width()) / columns + 20;
    listAP->horizontalHeader()->setStretchLastSection(false);
    for (int column = 0; column < columns; ++column)
        listAP->setColumnWidth(column, qRound(width));
}
