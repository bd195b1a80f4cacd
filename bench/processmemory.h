#pragma once

// This process's memory, in KiB; 0 where the system does not tell.
// The peak resident size so far (getrusage's ru_maxrss, or the same figure from the kernel).
long peakMemoryKb();
// The resident size now.
long currentMemoryKb();
