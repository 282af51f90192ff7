#pragma once

// The program reads and writes whole files of a megabyte or more several times in a row.
// With glibc, each such buffer is mapped afresh and returned to the system when it is freed,
// so every read pays again for faulting in its pages, which costs more than the read. After
// this call, freed memory stays with the process for the next buffer. Elsewhere it does
// nothing.
void KeepFreedMemoryForReuse();
