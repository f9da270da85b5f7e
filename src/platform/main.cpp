// The process entry point: arguments are ignored, the exit status is appMain's.
#include "app/app_main.h"
#include "platform/memory_tuning.h"
#include "platform/standard_streams.h"

int main()
{
    keepStandardStreamsTaken();
    returnLargeBlocksPromptly();
    return appMain();
}
