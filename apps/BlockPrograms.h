#pragma once

#include "grapheditor/program/ProgramTraits.h"
#include "layout/BlockView.h"

// The programs that draw the layout walk's blocks.

inline const ProgramTraits Treemap{
    .Name = "treemap",
    .MaxNodes = 20,
    .Prompts = Wording::Treemap,
    .KeepsOrder = true,
    .StartsMouse = true,
    .MakeView = PartitionView,
};

inline const ProgramTraits Treemap80{
    .Name = "treemap80",
    .MaxNodes = 80,
    .Prompts = Wording::Treemap80,
    .KeepsOrder = true,
    .StartsMouse = true,
    .MakeView = PartitionView,
};

inline const ProgramTraits TreemapPlain{
    .Name = "treemap_plain",
    .MaxNodes = 20,
    .Prompts = Wording::Treemap,
    .KeepsOrder = true,
    .StartsMouse = true,
    .MakeView = PlainPartitionView,
};
