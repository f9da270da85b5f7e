// The three standard descriptors, kept taken for the whole run.
#pragma once

// Opens /dev/null on each of standard input, output and error that the process was started
// without. A closed descriptor 2 would otherwise go to the next file or connection opened, the
// X connection for one, and the failure line would be written into it. Call first in main.
void keepStandardStreamsTaken();
