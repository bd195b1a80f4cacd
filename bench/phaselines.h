#pragma once

#include "phaseresult.h"

#include <QString>

// Phase results as one text line each, for a run made in a child process: the larger run gets
// a process of its own, so its peak memory is its own.
namespace PhaseLines {

QString write(const PhaseResult& result);
// False when the line is not one that write() makes.
bool read(const QString& line, PhaseResult* result);

} // namespace PhaseLines
