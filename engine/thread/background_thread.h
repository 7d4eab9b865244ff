// A worker whose work no frame waits for (a video's decoding ahead) is run
// as background work: woken, it waits for a free core or its turn rather
// than taking the core of the game's thread in the middle of a frame.
#pragma once

namespace eng {

// Makes the calling thread background work (on Linux the batch policy, which
// keeps its share of the cores but never preempts another thread on waking);
// false where the system offers nothing of the kind.
bool run_calling_thread_in_background();

}  // namespace eng
