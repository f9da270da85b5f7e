// The process's start on Windows.
#include "platform/process.h"

// Nothing to prepare. A GUI program starts without standard handles, and writing to a missing one
// fails without harm, so no descriptor can stand in for another; and the system heap gives every
// large block back when it is freed, so the decoded pictures of start-up do not stay resident.
void prepareProcess()
{
}
