// Replacing a file without ever leaving it half-written: the bytes go to a temporary file
// created exclusively in the target's folder, which is flushed to disk and renamed over the
// target. A failure removes the temporary file and leaves the old file as it was. A target
// that is a symbolic link is resolved first, so the link stays; the new file keeps the old
// file's permissions, or gets 0666 less the umask when it is new. A target that is not a regular
// file (a device, FIFO, socket or folder, or a link to one) is refused before anything is
// written. Temporary files of ours older than a day, left in the folder by a killed run, are
// removed on the way. Messages name the target, never the temporary file.
#pragma once

#include "ByteBuffer.h"

#include <functional>
#include <string>

namespace morvane::xls {

// produce writes the file's bytes into the sink it is given.
void ReplaceFile(const std::string& path, const std::function<void(TByteSink&)>& produce);

} // namespace morvane::xls
