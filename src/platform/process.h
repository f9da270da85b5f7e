// What the process needs from its system before anything else runs.
#pragma once

// Makes the process's standard streams and its allocator fit for the run. Call first in the
// entry point.
void prepareProcess();
