/*
 * Describes two disc programs that differ in name, usage text and view, one nesting six deep and
 * one three. Neither keeps the order, and neither takes a picture option, so UsageOf gets only the
 * description.
 */
#pragma once

#include "apps/ProgramUsages.h"
#include "grapheditor/program/ProgramTraits.h"
#include "probe/ProbeView.h"

// The programs that draw discs and follow the mouse.

inline const ProgramTraits TreemapProbe6{
    .Name = "treemap_probe6",
    .Usage = UsageOf("Draws a graph as discs nested six deep; names the nodes under the mouse."),
    .MaxNodes = 20,
    .Prompts = Wording::Probe,
    .KeepsOrder = false,
    .StartsMouse = true,
    .MakeView = ProbeView6,
};

inline const ProgramTraits TreemapProbe3{
    .Name = "treemap_probe3",
    .Usage = UsageOf("Draws a graph as discs nested three deep; names the nodes under the mouse."),
    .MaxNodes = 20,
    .Prompts = Wording::Probe,
    .KeepsOrder = false,
    .StartsMouse = true,
    .MakeView = ProbeView3,
};
