// How the C library's allocator treats the large, short-lived buffers of start-up.
#pragma once

// Start-up decodes pictures of tens of megabytes one after another, each freed once it is a
// texture. By default glibc raises its mmap threshold to the size of the largest block freed
// and keeps up to twice that in the heap, so freed pictures stay resident and add to the peak.
// Fixed thresholds hand every large block back to the system when it is freed. Call first in main.
void returnLargeBlocksPromptly();
