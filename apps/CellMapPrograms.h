#pragma once

#include "cellmap/CellMapView.h"
#include "grapheditor/program/ProgramTraits.h"

// The programs that draw the cell map of the walk's blocks.

inline const ProgramTraits TreemapHeat{
    .Name = "treemap_heat",
    .MaxNodes = 20,
    .Prompts = Wording::Treemap,
    .KeepsOrder = true,
    .StartsMouse = false,
    .MakeView = HeatView,
};

inline const ProgramTraits TreemapRelief{
    .Name = "treemap_relief",
    .MaxNodes = 20,
    .Prompts = Wording::Treemap,
    .KeepsOrder = true,
    .StartsMouse = false,
    .ClosingLine = " termine pouet ",
    .MakeView = ReliefView,
};
