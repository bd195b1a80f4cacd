/*
 * Fills a data-driven test's table with ids that cannot be used as a path segment: the two dot
 * segments, an empty id and an unpaired surrogate. Each row carries the id's JSON form and the
 * expected refusal text.
 */
#include "hostileids.h"

#include <QtTest>

void addIdsThatAreNoPathSegment(const char* idColumn)
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>(idColumn);
    QTest::addColumn<QString>("reason");
    const QString otherResource =
        QStringLiteral("not requested: the id \"%1\" would name another resource in the request path");
    QTest::newRow("two dots") << QByteArray(R"("..")") << ".." << otherResource.arg("..");
    QTest::newRow("dot") << QByteArray(R"(".")") << "." << otherResource.arg(".");
    // The empty id is a null QString, and its reason quotes no id.
    QTest::newRow("empty") << QByteArray(R"("")") << QString() << "not requested: the id is empty";
    QTest::newRow("lone surrogate") << QByteArray(R"("\ud800")") << QString(QChar(0xD800))
                                    << "not requested: the id is not valid Unicode text";
}
