// The memory SQLite takes for its values, records and pages.
//
// The engine allocates and frees a small block for nearly every text value it copies (a sorted
// row read back, a compound select's row kept to compare with the next), and this build of it
// keeps no small blocks of its own. Several connections running side by side (a statement in
// parts) then meet at the process heap's lock for each of those blocks. The methods installed
// here keep the small blocks a thread frees for that thread's next ones: no lock, and the same
// few addresses over and over.
#pragma once

#include <cstddef>

namespace morvane::sqlitememory {

// Installs the methods; call before SQLite starts. The program's memory set-up does, at start
// (app/MemorySetUp.h); a process that does not (a test, a tool) keeps SQLite's own. False when
// SQLite refused them (it had started already): it then keeps its own, which work just as well,
// only slower.
bool InstallThreadBlocks();

// The methods SQLite calls (the tests call them too): a block of at least `bytes` bytes, aligned
// to 16, or none for 0 bytes or when memory runs out; a block given back (none: nothing); a block
// resized, its bytes kept as far as they fit (none when memory runs out: the block stays); the
// usable size of a block; the size a block of `bytes` bytes gets.
void* Take(int bytes);
void Give(void* block);
void* Resize(void* block, int bytes);
int SizeOf(void* block);
int RoundUp(int bytes);
// The bytes the calling thread keeps for its next blocks.
std::size_t KeptByThisThread();

} // namespace morvane::sqlitememory
