/*
 * Turns one phase's measurements into a single tab-separated line and back again. write puts the
 * tag first and seven fields after it. read accepts only a line of exactly those eight fields
 * whose numbers all parse, and the floor and new-connection figures are not carried.
 */
#include "phaselines.h"

#include <QStringList>

namespace PhaseLines {

namespace {
const QString Tag = QStringLiteral("phase");
const QChar Separator = QLatin1Char('\t');
} // namespace

QString write(const PhaseResult& r)
{
    QString problem = r.problem;
    // A tab or newline would split the field or the line, so "a\tb" goes out as "a b".
    problem.replace(Separator, QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringList{Tag,
                       r.name,
                       QString::number(r.requests),
                       QString::number(r.wallMs, 'f', 3),
                       QString::number(r.worstGapMs, 'f', 3),
                       QString::number(r.worstGapStartMs, 'f', 3),
                       QString::number(r.peakKb),
                       problem}
        .join(Separator);
}

bool read(const QString& line, PhaseResult* result)
{
    const QStringList f = line.split(Separator);
    if (f.size() != 8 || f.at(0) != Tag)
        return false;
    bool ok[5] = {};
    PhaseResult r;
    r.name = f.at(1);
    r.requests = f.at(2).toInt(&ok[0]);
    r.wallMs = f.at(3).toDouble(&ok[1]);
    r.worstGapMs = f.at(4).toDouble(&ok[2]);
    r.worstGapStartMs = f.at(5).toDouble(&ok[3]);
    r.peakKb = f.at(6).toLong(&ok[4]);
    r.problem = f.at(7);
    for (bool b : ok) {
        if (!b)
            return false;
    }
    *result = r;
    return true;
}

} // namespace PhaseLines
