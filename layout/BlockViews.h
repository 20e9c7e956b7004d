#pragma once

#include "grapheditor/graph/GraphStore.h"
#include "layout/WalkSink.h"
#include "platform/graphics/Graphics.h"
#include "platform/system/PictureOptions.h"

// treemap and treemap80: labelled blocks, children in the top or left part
// of their parent.
void PartitionView(const GraphStore& store, Graphics& screen, int origin,
                   const PictureOptions& picture = {});

// treemap_plain: blocks without names, children covering their parent.
void PlainPartitionView(const GraphStore& store, Graphics& screen, int origin,
                        const PictureOptions& picture = {});

// The view of treemap (plain: treemap_plain) as it draws, every step of
// its walk also handed to the watcher once drawn.
void DrawPartitionView(const GraphStore& store, Graphics& screen, int origin,
                       const PictureOptions& picture, bool plain, WalkSink& watcher);
