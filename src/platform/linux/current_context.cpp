// The current context through GLX.
#include "platform/current_context.h"

#include <GL/glx.h>

const void* currentContext()
{
    return glXGetCurrentContext();
}
