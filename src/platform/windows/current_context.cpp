// The current context through WGL.
#include "platform/current_context.h"

#include <windows.h>

const void* currentContext()
{
    return wglGetCurrentContext();
}
