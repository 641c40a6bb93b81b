/*
 * Counts the CPUs in the process's affinity mask, and gives 1 when the mask cannot be read.
 */
#include "platform/Processors.h"

#include <sched.h>

int UsableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? count : 1;
}
