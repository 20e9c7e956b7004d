#include "layout/BlockDrawingSink.h"

#include "layout/BlockDrawing.h"

void BlockDrawingSink::OriginStep(int origin) {
  screen_.ClearViewPort();
  SetNodeStyle(screen_, origin);
  DrawOriginSquare(screen_, store_.Names[static_cast<std::size_t>(origin)].Text(), withLabels_);
}

void BlockDrawingSink::BlockStep(int level, int node, const Rect& block) {
  DrawBlock(screen_, level, node, store_.Names[static_cast<std::size_t>(node)].Text(), block,
            withLabels_);
}
