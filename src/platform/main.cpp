// The process entry point: arguments are ignored, the exit status is appMain's.
#include "app/app_main.h"

int main()
{
    return appMain();
}
