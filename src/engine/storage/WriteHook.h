#pragma once

namespace engine {

// Called after every completed whole-file write. In a browser the data folder is a copy in memory of
// the page's IndexedDB; this sends it there at once, so closing the tab right after a save keeps it.
// Nothing to do where files reach a disk.
void AfterCompletedWrite();

} // namespace engine
