/*
 * Renders the benchmark results as text: print writes one table per run, then a scale line
 * comparing the first and last runs, then the target verdicts. allPhasesSound reports whether any
 * phase recorded a problem. The anonymous-namespace helpers right-justify cells, print a dash
 * where a figure has no meaning, and look up a phase by name so the same phase can be matched
 * across two runs. Each target check finds the worst value across the runs, compares it with a
 * constant at the top and prints "held" or "MISSED".
 */
#include "benchreport.h"

#include <algorithm>

namespace {

// Targets.
const double FloorRatioLimit = 1.3;
// Highest allowed growth of a phase's ms per request between the first and last run; x1.25 would
// miss it.
const double FlatLimit = 1.2; // time per request from N to 5×N
// Row count the import target is stated for, and also the AP count a run must have to supply the
// memory figure.
const int ImportRows = 10000;
const double ImportLimitMs = 1000;
// Compared against peakKb / 1024, so it is in MiB of the whole process.
const double MemoryLimitMb = 200;
// Longest allowed stretch between two turns of the event loop during a phase that sends requests.
const double GapLimitMs = 50;

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString cell(const QString& text, int width)
{
    return text.rightJustified(width);
}

// Per-request columns of a phase with no requests, no floor or no new-connection sample print "-"
// instead of a value.
QString dash(double value, int decimals, bool shown)
{
    return shown ? number(value, decimals) : QStringLiteral("-");
}

// Linear search that returns the first phase with that name, or null when the run has none. The
// pointer points into run.phases and is valid only while that vector is unchanged.
const PhaseResult* phaseNamed(const BenchReport::Run& run, const QString& name)
{
    for (const PhaseResult& phase : run.phases) {
        if (phase.name == name)
            return &phase;
    }
    return nullptr;
}

// Both words are six characters wide, so the text after them lines up.
QString heldText(bool held)
{
    return held ? QStringLiteral("held  ") : QStringLiteral("MISSED");
}

} // namespace

// Runs print in the order they were added. The scale line compares the first and last added runs,
// not necessarily the smallest and largest, and is printed only when there are at least two.
void BenchReport::print(QTextStream& out) const
{
    for (const Run& run : m_runs)
        printTable(out, run);
    if (m_runs.size() >= 2)
        printScale(out, m_runs.first(), m_runs.last());
    printTargets(out);
    out.flush();
}

// Only recorded problems count; a missed timing target in printTargets does not make this false.
// An empty report gives true.
bool BenchReport::allPhasesSound() const
{
    for (const Run& run : m_runs) {
        for (const PhaseResult& phase : run.phases) {
            if (!phase.problem.isEmpty())
                return false;
        }
    }
    return true;
}

// The header and each row use the same widths: a 16-character left-justified name, then cells of
// 9, 10, 9, 13, 7, 16, 20 and 9 characters.
void BenchReport::printTable(QTextStream& out, const Run& run) const
{
    out << "\n" << run.aps << " APs in one zone, " << m_conditions << "\n";
    out << QStringLiteral("%1%2%3%4%5%6%7%8%9\n")
               .arg(QStringLiteral("phase").leftJustified(16), cell(QStringLiteral("requests"), 9),
                    cell(QStringLiteral("wall ms"), 10), cell(QStringLiteral("ms/req"), 9),
                    cell(QStringLiteral("floor ms/req"), 13), cell(QStringLiteral("ratio"), 7),
                    cell(QStringLiteral("new-conn ms/req"), 16),
                    cell(QStringLiteral("worst gap ms (at s)"), 20), cell(QStringLiteral("peak MB"), 9));
    for (const PhaseResult& p : run.phases) {
        // sent gates the per-request columns. The floor columns also need floorMs > 0, and the
        // new-connection column needs a nonzero sample.
        const bool sent = p.requests > 0;
        out << QStringLiteral("%1%2%3%4%5%6%7%8%9")
                   .arg(p.name.leftJustified(16), cell(QString::number(p.requests), 9),
                        cell(number(p.wallMs, 1), 10), cell(dash(p.msPerRequest(), 3, sent), 9),
                        cell(dash(p.floorMsPerRequest(), 3, sent && p.floorMs > 0), 13),
                        cell(dash(p.ratioToFloor(), 2, sent && p.floorMs > 0), 7),
                        cell(dash(p.newConnectionMsPerRequest(), 3, p.newConnectionSample > 0), 16),
                        cell(QStringLiteral("%1 (%2)").arg(number(p.worstGapMs, 1),
                                                           number(p.worstGapStartMs / 1000, 2)),
                             20),
                        cell(number(p.peakKb / 1024.0, 1), 9));
        // The failure goes on the same line as the row, after its last cell.
        if (!p.problem.isEmpty())
            out << "   FAILED: " << p.problem;
        out << "\n";
    }
    // Any phase with floor time selects the floor legend. Otherwise the tool-alone note is
    // printed, as for a run made with --no-floor.
    bool floorSent = false;
    for (const PhaseResult& p : run.phases)
        floorSent = floorSent || p.floorMs > 0;
    if (floorSent)
        out << "floor: the same requests through the tool's request channel without the window, on one"
               " kept-alive connection; new-conn: each on a new TLS connection (the first "
            << m_newConnectionSample << " of each phase)\n";
    else
        out << "(the tool alone: no floor at this size; peak MB of one pass, in a process of its own)\n";
}

// Matches each phase of the small run by name in the large run and skips phases the large run
// lacks. Phases with requests in both runs compare ms per request. CSV import is compared per row:
// wallMs * 1000 / aps gives microseconds per row, so 400 ms over 2000 APs is 200 us/row. Other
// phases without requests are left out.
void BenchReport::printScale(QTextStream& out, const Run& small, const Run& large) const
{
    out << "\nscale " << small.aps << " -> " << large.aps << " APs, ms per request:";
    QStringList parts;
    for (const PhaseResult& p : small.phases) {
        const PhaseResult* q = phaseNamed(large, p.name);
        if (!q)
            continue;
        if (p.requests > 0 && q->requests > 0) {
            parts << QStringLiteral(" %1 %2 -> %3 (x%4)")
                         .arg(p.name, number(p.msPerRequest(), 3), number(q->msPerRequest(), 3),
                              number(q->msPerRequest() / p.msPerRequest(), 2));
        } else if (p.name == QLatin1String("CSV import")) {
            const double perRowSmall = p.wallMs * 1000 / small.aps;
            const double perRowLarge = q->wallMs * 1000 / large.aps;
            parts << QStringLiteral(" CSV import us/row %1 -> %2 (x%3)")
                         .arg(number(perRowSmall, 1), number(perRowLarge, 1),
                              number(perRowLarge / perRowSmall, 2));
        }
    }
    // Each part begins with a space, so the joined parts read "...: a; b".
    out << parts.join(QLatin1Char(';')) << "\n";
}

// Returning after the heading when there are no runs keeps max_element below from seeing an empty
// range.
void BenchReport::printTargets(QTextStream& out) const
{
    out << "\ntargets:\n";
    if (m_runs.isEmpty())
        return;

    // Within 1.3x the floor, every phase that sends requests, at every size.
    double worstRatio = 0;
    QString worstRatioWhere;
    // Only phases with both requests and a floor count. If none qualifies, worstRatio stays 0, the
    // verdict reads held and the location is empty.
    for (const Run& run : m_runs) {
        for (const PhaseResult& p : run.phases) {
            if (p.requests > 0 && p.floorMs > 0 && p.ratioToFloor() > worstRatio) {
                worstRatio = p.ratioToFloor();
                worstRatioWhere = QStringLiteral("%1 at %2 APs").arg(p.name).arg(run.aps);
            }
        }
    }
    // The latency note flags that the ratio was taken with a simulated delay on every reply.
    out << "  " << heldText(worstRatio <= FloorRatioLimit) << " every phase within " << FloorRatioLimit
        << "x the floor" << (m_latencyMs == 0 ? "" : " (simulated latency is not zero)") << ": worst "
        << number(worstRatio, 2) << "x (" << worstRatioWhere << ")\n";

    // Growth is last run over first run, skipping phases that are missing or sent nothing. For
    // example, 0.500 to 0.550 ms per request is x1.10, which holds against 1.2.
    if (m_runs.size() >= 2) {
        double worstGrowth = 0;
        QString where;
        for (const PhaseResult& p : m_runs.first().phases) {
            const PhaseResult* q = phaseNamed(m_runs.last(), p.name);
            if (!q || p.requests == 0 || q->requests == 0)
                continue;
            const double growth = q->msPerRequest() / p.msPerRequest();
            if (growth > worstGrowth) {
                worstGrowth = growth;
                where = p.name;
            }
        }
        out << "  " << heldText(worstGrowth <= FlatLimit) << " time per request flat from "
            << m_runs.first().aps << " to " << m_runs.last().aps << " APs (at most x" << FlatLimit
            << "): worst x" << number(worstGrowth, 2) << " (" << where << ")\n";
    }

    // The import and the memory at 10,000 APs: measured where a run had that size, else scaled.
    const Run* tenThousand = nullptr;
    // If several runs have exactly 10000 APs, the last one wins.
    for (const Run& run : m_runs) {
        if (run.aps == ImportRows)
            tenThousand = &run;
    }
    // Safe to dereference because m_runs was checked as non-empty above. This run is used only
    // when no run has 10000 APs.
    const Run& largest = *std::max_element(m_runs.begin(), m_runs.end(),
                                           [](const Run& a, const Run& b) { return a.aps < b.aps; });
    const Run& importRun = tenThousand ? *tenThousand : largest;
    if (const PhaseResult* import = phaseNamed(importRun, QStringLiteral("CSV import"))) {
        // Scales the import time linearly to 10000 rows. For example, 150 ms at 2000 APs gives 150
        // * 10000 / 2000 = 750 ms, which holds under 1000. At 10000 APs the factor is 1.
        const double ms = import->wallMs * ImportRows / importRun.aps;
        out << "  " << heldText(ms < ImportLimitMs) << " import of " << ImportRows << " CSV rows under "
            << ImportLimitMs << " ms: " << number(ms, 1) << " ms"
            << (tenThousand ? "" : QStringLiteral(" (scaled from %1 rows)").arg(importRun.aps)) << "\n";
    }
    // Memory is never scaled: only a run of exactly 10000 APs gives a verdict, taken as the
    // highest peakKb over its phases.
    if (tenThousand) {
        long peak = 0;
        for (const PhaseResult& p : tenThousand->phases)
            peak = std::max(peak, p.peakKb);
        out << "  " << heldText(peak / 1024.0 < MemoryLimitMb) << " peak memory for " << ImportRows
            << " APs under " << MemoryLimitMb << " MB: " << number(peak / 1024.0, 1)
            << " MB (the whole process; the simulator with its model took "
            << number(tenThousand->simulatorKb / 1024.0, 1) << " MB of it)\n";
    } else {
        out << "  (no run at " << ImportRows << " APs: peak memory for " << ImportRows
            << " APs not measured)\n";
    }

    // Looks across every run, counting only phases that sent requests.
    double worstGap = 0;
    QString gapWhere;
    for (const Run& run : m_runs) {
        for (const PhaseResult& p : run.phases) {
            if (p.requests > 0 && p.worstGapMs > worstGap) {
                worstGap = p.worstGapMs;
                gapWhere = QStringLiteral("%1 at %2 APs").arg(p.name).arg(run.aps);
            }
        }
    }
    out << "  " << heldText(worstGap <= GapLimitMs) << " event loop turns at least every " << GapLimitMs
        << " ms during a phase that sends requests: worst " << number(worstGap, 1) << " ms (" << gapWhere
        << ")\n";
}
