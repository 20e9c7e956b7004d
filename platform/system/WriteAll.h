#pragma once

#include <cstddef>

#include "platform/system/Result.h"

// Writes all size bytes to the descriptor, going on after partial writes and
// interrupted calls. A write that takes nothing counts as a full disk. The
// failure's code is the errno, its reason the host's words for it.
Result<void> WriteAll(int fd, const void* data, std::size_t size);
