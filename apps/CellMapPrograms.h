/*
 * Describes the two programs that picture where blocks begin, as a heat map or as reliefs. Both
 * start without the mouse and take the colour bar or scale option.
 */
#pragma once

#include "apps/ProgramUsages.h"
#include "cellmap/CellMapView.h"
#include "grapheditor/program/ProgramTraits.h"

// The programs that draw the cell map of the walk's blocks.

inline const ProgramTraits TreemapHeat{
    .Name = "treemap_heat",
    .Usage = UsageOf("Draws a heat map of where a graph's blocks lie, seen from one node.",
                     {.Key = true}, "add the heat map's colour bar"),
    .MaxNodes = 20,
    .Prompts = Wording::Treemap,
    .KeepsOrder = true,
    .StartsMouse = false,
    .MakeView = HeatView,
};

// Alone in taking Fit, which moves the summed panel from place 9 to the one after the last node.
inline const ProgramTraits TreemapRelief{
    .Name = "treemap_relief",
    .Usage = UsageOf("Draws a relief per node of where a graph's blocks lie, seen from one node.",
                     {.Key = true, .Fit = true}, "add a scale of the reliefs' heights"),
    .MaxNodes = 20,
    .Prompts = Wording::Treemap,
    .KeepsOrder = true,
    .StartsMouse = false,
    .ClosingLine = " termine pouet ",
    .MakeView = ReliefView,
};
