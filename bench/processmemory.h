#pragma once

// This process's memory, in KiB; 0 where the system does not tell.
// The peak resident size so far.
long peakMemoryKb();
// The resident size now.
long currentMemoryKb();
