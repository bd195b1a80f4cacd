#pragma once

// Keeps the headless platform's routine warnings (a window feature the offscreen platform lacks,
// a machine without a runtime folder) out of the output, where they would bury the tests' and
// the benchmarks' own lines. Every other message goes on as before.
void installQuietMessageHandler();
