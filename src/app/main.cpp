// The process entry point on Linux: arguments are ignored, the exit status is appMain's.
#include "app/app_main.h"
#include "platform/process.h"

int main()
{
    prepareProcess();
    return appMain();
}
