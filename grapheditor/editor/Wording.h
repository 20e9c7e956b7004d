#pragma once

// Prompts are worded in three ways: treemap, treemap_plain, treemap_heat and
// treemap_relief share one wording; treemap80 and the probe programs have
// their own.
enum class Wording { Treemap, Treemap80, Probe };
