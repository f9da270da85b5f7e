// Filling the standard descriptors the process was started without.
#include "platform/linux/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

void keepStandardStreamsTaken()
{
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) == -1) {
            // open() takes the lowest free descriptor: this one, as those below it are taken by now.
            open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        }
    }
}
