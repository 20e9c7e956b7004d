/*
 * Describes the three block-drawing programs as constant traits, which a main function hands to
 * the program runner. They share ordering and mouse settings and differ in node limit, wording and
 * view. Being inline, each is one object however many sources include it.
 */
#pragma once

#include "apps/ProgramUsages.h"
#include "grapheditor/program/ProgramTraits.h"
#include "layout/BlockView.h"

// The programs that draw the layout walk's blocks.

inline const ProgramTraits Treemap{
    .Name = "treemap",
    .Usage = UsageOf("Draws a weighted directed graph as nested blocks, seen from one node.",
                     {.Labels = true}),
    .MaxNodes = 20,
    .Prompts = Wording::Treemap,
    .KeepsOrder = true,
    .StartsMouse = true,
    .MakeView = PartitionView,
};

// Same view as Treemap; the higher node limit comes with its own prompts.
inline const ProgramTraits Treemap80{
    .Name = "treemap80",
    .Usage = UsageOf("Draws a weighted directed graph of up to 80 nodes as nested blocks.",
                     {.Labels = true}),
    .MaxNodes = 80,
    .Prompts = Wording::Treemap80,
    .KeepsOrder = true,
    .StartsMouse = true,
    .MakeView = PartitionView,
};

// Only the view and the usage differ from Treemap.
inline const ProgramTraits TreemapPlain{
    .Name = "treemap_plain",
    .Usage = UsageOf("Draws a weighted directed graph as nested blocks without names.",
                     {.Labels = true}),
    .MaxNodes = 20,
    .Prompts = Wording::Treemap,
    .KeepsOrder = true,
    .StartsMouse = true,
    .MakeView = PlainPartitionView,
};
