// How many processors the process may run on (its affinity, not the machine's count): work
// split over threads is split no finer than this.
#pragma once

// At least 1.
int UsableProcessors();
