// The toolkit's painter threads, started with the program and kept.
#pragma once

namespace fw {

// Qt's raster painting and image conversions split large jobs over the
// threads of Qt's global thread pool and wait for all the parts. A pool
// thread that cannot start (the address space used up) never runs its part,
// and the wait never ends: the windows hang for good. So the pool's threads
// are started once, at start-up, with small stacks, and never expire; later
// painting finds them waiting and starts none. Call once the QApplication
// exists, before anything paints.
void _StartPainterThreads();

}  // namespace fw
