#pragma once

#include "phaseresult.h"

#include <QString>
#include <QTextStream>
#include <QVector>

// The printed outcome of the benchmark: one table per run, the scale line between the runs and
// the targets, each held or missed.
class BenchReport
{
public:
    struct Run
    {
        int aps = 0;
        long simulatorKb = 0;
        QVector<PhaseResult> phases;
    };

    // conditions: how the runs were made, for the heading of each table.
    BenchReport(const QString& conditions, int latencyMs, int newConnectionSample)
        : m_conditions(conditions), m_latencyMs(latencyMs), m_newConnectionSample(newConnectionSample)
    {
    }

    void addRun(const Run& run) { m_runs.append(run); }
    void print(QTextStream& out) const;
    // True when every phase of every run did what it should.
    bool allPhasesSound() const;

private:
    void printTable(QTextStream& out, const Run& run) const;
    void printScale(QTextStream& out, const Run& small, const Run& large) const;
    void printTargets(QTextStream& out) const;

    QString m_conditions;
    int m_latencyMs;
    int m_newConnectionSample;
    QVector<Run> m_runs;
};
