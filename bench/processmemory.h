#pragma once

// The peak resident memory of this process so far, in KiB; 0 where the system does not tell.
long peakMemoryKb();
