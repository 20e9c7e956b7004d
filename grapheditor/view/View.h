#pragma once

#include <functional>

#include "grapheditor/graph/GraphStore.h"
#include "platform/graphics/Graphics.h"
#include "platform/system/PictureOptions.h"

// What a program draws once graphics are open: it reads the store and draws
// on the screen, with what the options add to the picture. The run sequence
// guarantees 1 <= NodeCount and 1 <= origin <= NodeCount, and keeps the
// picture until a key is waiting.
using View = std::function<void(const GraphStore& store, Graphics& screen, int origin,
                                const PictureOptions& picture)>;

// True when a key is waiting; the key stays unread.
using KeyWaiting = std::function<bool()>;

// Told each origin a view shows after the first, so the window's title can
// follow it.
using OriginShown = std::function<void(int origin)>;

// A view that answers the mouse until a key is waiting, in place of the
// run sequence's closing wait (the probe programs).
using ProbingView =
    std::function<void(const GraphStore& store, Graphics& screen, const KeyWaiting& keyWaiting,
                       int origin, const PictureOptions& picture, const OriginShown& originShown)>;
