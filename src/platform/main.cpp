// The process entry point: arguments are ignored, the exit status is appMain's.
#include "app/app_main.h"
#include "platform/memory_tuning.h"

int main()
{
    returnLargeBlocksPromptly();
    return appMain();
}
